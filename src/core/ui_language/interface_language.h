#pragma once
// The current interface language: its INI key, the start-up and switch rules, and the
// translation of grid cells that hold interface strings as data.

#include "common/ini_file.h"

#include <QLocale>
#include <QString>

namespace velx {

inline constexpr char kIniSectionVelx[] = "VELX";
inline constexpr char kIniKeyLanguage[] = "Jezyk";

// The language number in section "VELX", key "Jezyk": 0 (Polish) when the key is missing,
// is not an integer, or lies outside 0..5.
int readInterfaceLanguage(const IniFile& ini);

// Puts the number into the document and saves it; a number outside 0..5 is stored as 0.
// The failure when the file could not be written.
Failure writeInterfaceLanguage(IniFile& ini, int language);

// Current and previous language. After start-up both are the language read; every switch
// moves the current one into previous.
class InterfaceLanguage {
public:
    int current() const { return m_current; }
    int previous() const { return m_previous; }

    void start(int language);
    void switchTo(int language);

private:
    int m_current = 0;
    int m_previous = 0;
};

struct StartUpLanguage {
    int language = 0;
    bool written = false;  // the key was written back
    Failure failure;       // why it was not, or why the file could not be read
};

// The interface language that speaks the user's language: Polish, German or English for
// those locales, English for every other.
int languageForLocale(const QLocale& locale);

// Start-up: read the number from the INI file at `iniPath` and write it back at once, so
// that the file always holds a valid key. A file without the key (a first start) takes the
// language of `locale`.
StartUpLanguage startUpInterfaceLanguage(const QString& iniPath, const QLocale& locale = QLocale());

} // namespace velx
