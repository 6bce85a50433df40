/*
 * Turns a driver setting into a DriverChoice and a choice into a loaded backend. When no driver
 * results, the DriverLoad also carries the reason why.
 */
#include "link/driver_selection.h"

#include "common/file_access.h"

#include <QDir>

#include "link/d2xx_driver.h"
#include "link/libftdi_driver.h"
#include "sim/simulated_unit.h"

namespace velx::device {

std::optional<DriverChoice> DriverChoice::fromSetting(const QString& value)
{
    // Trimmed so stray spaces around an INI value still match; the comparison stays
    // case-sensitive.
    const QString v = value.trimmed();
    DriverChoice choice;
    if (v == QLatin1String("auto"))
        choice.kind = Kind::Auto;
    else if (v == QLatin1String("d2xx"))
        choice.kind = Kind::D2xx;
    else if (v == QLatin1String("libftdi"))
        choice.kind = Kind::Libftdi;
    else if (v == QLatin1String("simulator"))
        choice.kind = Kind::Simulator;
    else if (v.startsWith(QLatin1String("simulator="))) {
        choice.kind = Kind::Simulator;
        // mid(10) drops "simulator=": "simulator=x" gives "x", and "simulator=" gives empty
        // options.
        choice.simulatorOptions = v.mid(10);
    } else
        return std::nullopt;
    return choice;
}

DriverLoad loadDriver(const DriverChoice& choice)
{
    DriverLoad load;
    switch (choice.kind) {
    case DriverChoice::Kind::Simulator: {
        auto options = SimulatorOptions::parse(choice.simulatorOptions, load.failure);
        if (!options) {
            load.error = DriverError::BadSimulatorOptions;
        } else {
            load.driver = std::make_unique<SimulatedCentralUnit>(*options);
        }
        return load;
    }
    case DriverChoice::Kind::D2xx:
    case DriverChoice::Kind::Auto:
        load.driver = D2xxDriver::load(load.failure);
        // An explicit D2xx choice stops here even when loading failed, keeping the loader's
        // failure.
        if (load.driver || choice.kind == DriverChoice::Kind::D2xx)
            break;
        // Only Auto reaches libftdi after the vendor library failed to load.
        [[fallthrough]];
    case DriverChoice::Kind::Libftdi:
        load.driver = LibftdiDriver::create();
        // NoLibftdi is set only when no earlier failure was recorded, so an Auto fallback keeps
        // the D2XX loader's reason.
        if (!load.driver && !load.failure)
            load.failure = failureOf(FailureKind::NoLibftdi, QString());
        break;
    }
    if (!load.driver)
        load.error = DriverError::NoDriver;
    return load;
}

} // namespace velx::device
