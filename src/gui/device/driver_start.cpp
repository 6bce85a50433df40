/*
 * Brings up the window's cable driver and returns how far it got. The driver choice comes from the
 * options, else from the setting, else a default-constructed choice is used. Loading goes through
 * the options' loader when one is set. A failed load or a cable held elsewhere returns early,
 * after a message box. Only the last path attaches the driver and marks the result Attached,
 * noting whether it is the simulator and where its state file is.
 */
#include "device/driver_start.h"

#include "device/device_session.h"
#include "shell/message_box.h"
#include "sim/simulated_unit.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <QDir>

namespace velx {

DriverStart startCableDriver(DeviceSession& device, const DriverStartOptions& options, const QString& driverSetting,
                             const QString& iniPath, int language)
{
    DriverStart start;
    device::DriverChoice choice;
    if (options.choice) {
        choice = *options.choice;
    } else if (auto fromIni = device::DriverChoice::fromSetting(driverSetting)) {
        choice = *fromIni;
    } else if (!driverSetting.isEmpty()) {
        // A non-empty setting that cannot be read only brings a warning: the default choice is
        // still loaded.
        MessageBox(unknownDriverSettingText(language, iniPath, driverSetting), QString(), MbWarning);
    }
    device::DriverLoad load = options.load ? options.load(choice) : device::loadDriver(choice);
    if (load.error != device::DriverError::None || !load.driver) {
        // The outcome stays Failed.
        device.stopPolling();
        if (load.error == device::DriverError::BadSimulatorOptions)
            MessageBox(failureText(language, load.failure), QString(), MbError);
        else
            MessageBox(uiText(language, 751)); // "Install the USB driver!"
        return start;
    }
    // A real cable opens for one program at a time: a second velx says so and offers to go on
    // with files only. The simulated unit needs no such care.
    if (load.driver->name() != QLatin1String("simulator")) {
        const QString lockPath = options.cableLockPath.isEmpty()
            ? QDir::temp().filePath(QStringLiteral("velx-cable.lock"))
            : options.cableLockPath;
        // When the lock is held elsewhere, Yes gives WithoutCable and any other answer leaves
        // Failed; in both cases the driver is never attached.
        if (!device.claimCable(lockPath)) {
            if (MessageBox(uiText(language, 787), QString(), MbWarningYesNo) == IdYes)
                start.outcome = DriverStart::Outcome::WithoutCable;
            return start;
        }
    }
    device.attach(std::move(load.driver));
    start.outcome = DriverStart::Outcome::Attached;
    if (device.driver()->name() == QLatin1String("simulator")) {
        start.simulated = true;
        // The cast yields null for a driver that is named "simulator" but is of another class;
        // then the state path stays empty.
        const auto* unit = dynamic_cast<const device::SimulatedCentralUnit*>(device.driver());
        start.simulatorStatePath = unit ? unit->options().statePath : QString();
    }
    return start;
}

} // namespace velx
