#pragma once
// The interface-language key of velx.ini as the main window reads and writes it (the other
// keys the window uses are read with program_settings.h).

#include <QString>

namespace velx {

// Start-up: section "VELX", key "Jezyk" read (0 when missing, not a number or outside 0..5)
// and written back at once, so that the file always holds the key. *error (naming the file)
// when the file could not be read or the key could not be written.
int startUpLanguageSetting(const QString& iniPath, QString* error = nullptr);
// After a switch of the interface language. False and *error (naming the file) when the
// language could not be kept.
bool writeLanguageSetting(const QString& iniPath, int language, QString* error = nullptr);

} // namespace velx
