#pragma once
// How a velx-cli command ends: its exit status.

namespace velx::cli {

enum ExitCode { ExitOk = 0, ExitDevice = 1, ExitUsage = 2, ExitFile = 3 };

} // namespace velx::cli
