#include "cli/cli_context.h"

#include "ui_language/interface_strings.h"

namespace velx::cli {

QString CliContext::text(int row) const
{
    return uiText(language, row);
}

void CliContext::error(const QString& message) const
{
    errorTold = true;
    err << message << Qt::endl;
}

std::unique_ptr<device::Driver> CliContext::loadDriver() const
{
    device::DriverLoad load = device::loadDriver(driverChoice.value_or(device::DriverChoice{}));
    switch (load.error) {
    case device::DriverError::None:
        // The simulated unit's state file or log that cannot be used: told on stderr.
        load.driver->reportProblem = [this](const QString& message) { error(message); };
        return std::move(load.driver);
    case device::DriverError::NoDriver:
        error(text(751)); // "Install the USB driver!"
        if (!load.detail.isEmpty())
            error(load.detail);
        break;
    case device::DriverError::BadSimulatorOptions:
        error(load.detail);
        break;
    }
    return nullptr;
}

} // namespace velx::cli
