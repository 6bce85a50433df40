#include "ui_language/language_setting.h"

#include "common/ini_file.h"
#include "ui_language/interface_language.h"

namespace velx {

int startUpLanguageSetting(const QString& iniPath, Failure* failure)
{
    const StartUpLanguage result = startUpInterfaceLanguage(iniPath);
    if (failure)
        *failure = result.failure;
    return result.language;
}

Failure writeLanguageSetting(const QString& iniPath, int language)
{
    IniFile ini = IniFile::load(iniPath);
    // A file that cannot be read is not replaced: it may hold the test console's settings.
    if (ini.failure())
        return ini.failure();
    return writeInterfaceLanguage(ini, language);
}

} // namespace velx
