#include "ui_language/language_setting.h"

#include "common/ini_file.h"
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

} // namespace velx
