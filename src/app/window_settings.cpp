/*
 * Gives the main window its few INI values. Each function loads the file afresh, reads or writes
 * one key and returns at once. A missing key falls back to a default, and the language read and
 * write go through the interface-language helpers.
 */
#include "app/window_settings.h"

#include "app/ini_file.h"
#include "ui_language/interface_language.h"

namespace velx {

int startUpLanguageSetting(const QString& iniPath)
{
    return startUpInterfaceLanguage(iniPath).language;
}

void writeLanguageSetting(const QString& iniPath, int language)
{
    QString error;
    IniFile ini = IniFile::load(iniPath, &error);
    // A file that cannot be read is not replaced: it may hold the test console's settings.
    if (error.isEmpty())
        writeInterfaceLanguage(ini, language);
}

QString readInstallerFieldSetting(const QString& iniPath)
{
    const IniFile ini = IniFile::load(iniPath);
    // Only a missing key gets the default; a key that is present but empty comes back empty.
    if (!ini.contains(QStringLiteral("VELX"), QStringLiteral("InstallerField")))
        return QString::fromLatin1(kDefaultInstallerField);
    return ini.value(QStringLiteral("VELX"), QStringLiteral("InstallerField"));
}

QString readDriverSetting(const QString& iniPath)
{
    return IniFile::load(iniPath).value(QStringLiteral("USB"), QStringLiteral("Driver"));
}

} // namespace velx
