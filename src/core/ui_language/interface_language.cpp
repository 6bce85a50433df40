/*
 * Reads and writes the interface language number in the INI file's VELX section, replacing any
 * number outside the valid range with Polish. It also keeps the current and previous language
 * across switches. At start-up the locale's language is used only when the file was read and the
 * key is blank, and the result is written back only when the file could be read.
 */
#include "ui_language/interface_language.h"
#include "ui_language/interface_strings.h"


namespace velx {

namespace {

int validOrPolish(int language)
{
    return isValidLanguage(language) ? language : kPolish;
}

} // namespace

int readInterfaceLanguage(const IniFile& ini)
{
    const QString text = ini.value(QString::fromLatin1(kIniSectionVelx),
                                   QString::fromLatin1(kIniKeyLanguage));
    bool isNumber = false;
    // Text that is not an integer, including an empty value, falls back to Polish.
    const int language = text.toInt(&isNumber);
    return isNumber ? validOrPolish(language) : kPolish;
}

Failure writeInterfaceLanguage(IniFile& ini, int language)
{
    ini.setValue(QString::fromLatin1(kIniSectionVelx), QString::fromLatin1(kIniKeyLanguage),
                 QString::number(validOrPolish(language)));
    return ini.save();
}

void InterfaceLanguage::start(int language)
{
    m_current = validOrPolish(language);
    // Previous starts equal to current, so before any switch the two do not differ.
    m_previous = m_current;
}

void InterfaceLanguage::switchTo(int language)
{
    // The old current must be saved before it is overwritten, or previous would receive the new
    // language.
    m_previous = m_current;
    m_current = validOrPolish(language);
}

int languageForLocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Polish: return kPolish;
    case QLocale::German: return kGerman;
    default: return kEnglish;
    }
}

StartUpLanguage startUpInterfaceLanguage(const QString& iniPath, const QLocale& locale)
{
    StartUpLanguage result;
    IniFile ini = IniFile::load(iniPath);
    result.failure = ini.failure();
    // A file that cannot be read is not "without a language": the old rule (Polish) holds.
    const bool keyMissing = !result.failure && ini.value(QString::fromLatin1(kIniSectionVelx), QString::fromLatin1(kIniKeyLanguage))
                                .trimmed()
                                .isEmpty();
    // A key that is present but invalid goes through readInterfaceLanguage and becomes Polish, not
    // the locale's language. An unreadable file takes the same path.
    result.language = keyMissing ? languageForLocale(locale) : readInterfaceLanguage(ini);
    // An unreadable file is not overwritten: it may hold the test console's settings.
    if (!result.failure) {
        result.failure = writeInterfaceLanguage(ini, result.language);
        // Written is true only when the save succeeded; otherwise failure carries the save's
        // reason.
        result.written = !result.failure;
    }
    return result;
}

} // namespace velx
