#pragma once
// The interface-language key of velx.ini as the main window reads and writes it (the other
// keys the window uses are read with program_settings.h).

#include <QString>

namespace velx {

// Start-up: section "VELX", key "Jezyk" read (0 when missing, not a number or outside 0..5)
// and written back at once, so that the file always holds the key.
int startUpLanguageSetting(const QString& iniPath);
// After a switch of the interface language.
void writeLanguageSetting(const QString& iniPath, int language);

} // namespace velx
