#pragma once
// Which cable driver the program uses: chosen on the command line (--driver=auto|d2xx|libftdi,
// --simulator[=OPTIONS], read by link/command_line.h) or in the INI file (section "USB", key "Driver", same values, with
// "simulator" or "simulator=OPTIONS" for the simulated unit).

#include "common/failure.h"
#include "link/driver.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace velx::device {

struct DriverChoice {
    enum class Kind { Auto, D2xx, Libftdi, Simulator };
    Kind kind = Kind::Auto;
    QString simulatorOptions;

    // "auto", "d2xx", "libftdi", "simulator", "simulator=OPTIONS"; nothing for anything else.
    static std::optional<DriverChoice> fromSetting(const QString& value);
};

enum class DriverError { None, NoDriver, BadSimulatorOptions };

struct DriverLoad {
    std::unique_ptr<Driver> driver;
    DriverError error = DriverError::None;
    Failure failure; // why no driver: the loader's or the option parser's failure
};

// Loads the chosen backend. Auto takes the vendor library when it loads, else libftdi1 when
// built in. NoDriver means no usable driver: the program tells the user to install one.
DriverLoad loadDriver(const DriverChoice& choice);

} // namespace velx::device
