// The page-rendering commands as velx-cli loads them (see pages_module.h).

#include "cli/pages_module.h"
#include "common/ini_file.h"
#include "print/rendering_application.h"

#include <cstring>

using namespace velx::cli;

extern "C" Q_DECL_EXPORT QCoreApplication* velxPagesCreateApplication(int* argc, char** argv)
{
    return velx::createApplication(*argc, argv, true).release();
}

extern "C" Q_DECL_EXPORT int velxPagesRunCommand(const char* name, CliContext* context, const QString* iniPathOverride)
{
    // This copy of the core reads the same velx.ini as the program's.
    if (iniPathOverride && !iniPathOverride->isEmpty())
        velx::setIniFilePathOverride(*iniPathOverride);
    const struct {
        const char* name;
        CommandFunction run;
    } commands[] = {{"cards", runCards}, {"code-sheet", runCodeSheet}, {"report", runReport}};
    for (const auto& command : commands)
        if (std::strcmp(name, command.name) == 0)
            return command.run(*context);
    return -1;
}
