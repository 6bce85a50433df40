#include "ui_language/language_setting.h"

#include "common/ini_file.h"
#include "ui_language/interface_language.h"

namespace velx {

namespace {

QString notKeptText(const QString& iniPath, const QString& why)
{
    return QStringLiteral("The interface language could not be kept in %1 (%2).").arg(iniPath, why);
}

} // namespace

int startUpLanguageSetting(const QString& iniPath, QString* error)
{
    const StartUpLanguage result = startUpInterfaceLanguage(iniPath);
    if (!result.error.isEmpty() && error)
        *error = notKeptText(iniPath, result.error);
    return result.language;
}

bool writeLanguageSetting(const QString& iniPath, int language, QString* error)
{
    QString why;
    IniFile ini = IniFile::load(iniPath, &why);
    // A file that cannot be read is not replaced: it may hold the test console's settings.
    if (why.isEmpty() && writeInterfaceLanguage(ini, language, &why))
        return true;
    if (error)
        *error = notKeptText(iniPath, why);
    return false;
}

} // namespace velx
