#include "common/program_settings.h"

namespace velx {

ProgramSettings readProgramSettings(const IniFile& ini)
{
    ProgramSettings settings;
    settings.driver = ini.value(QStringLiteral("USB"), QStringLiteral("Driver"));
    settings.installerField = ini.value(QStringLiteral("VELX"), QStringLiteral("InstallerField"), settings.installerField);
    settings.accessPrefix = ini.value(QStringLiteral("VELX"), QStringLiteral("AccessPrefix"), settings.accessPrefix);
    settings.codeSourceTablePath = ini.value(QStringLiteral("Codes"), QStringLiteral("SourceTable"));
    settings.updateUrl = ini.value(QStringLiteral("Update"), QStringLiteral("Url"));
    return settings;
}

} // namespace velx
