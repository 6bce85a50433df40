#pragma once
// The cable driver of a window, brought up at start-up: the driver named on the command line,
// else the one velx.ini names, else the automatic choice; a real cable is claimed for this
// program alone (a second program may go on with files only); the simulated unit needs no claim.
// What went wrong has been told to the user when this returns.

#include "link/driver_selection.h"

#include <QString>

#include <functional>
#include <optional>

namespace velx {

class DeviceSession;

struct DriverStartOptions {
    std::optional<device::DriverChoice> choice; // from the command line
    std::function<device::DriverLoad(const device::DriverChoice&)> load; // empty: the real loader
    QString cableLockPath; // empty: one in the system's temporary folder
};

struct DriverStart {
    enum class Outcome {
        Attached,     // the device session has its driver
        WithoutCable, // the cable is another program's: files only
        Failed,       // no driver: the program ends without running
    };
    Outcome outcome = Outcome::Failed;
    bool simulated = false; // the built-in simulated unit stands in for a cable
    QString simulatorStatePath; // its memory file, when it has one
};

DriverStart startCableDriver(DeviceSession& device, const DriverStartOptions& options, const QString& driverSetting,
                             const QString& iniPath, int language);

} // namespace velx
