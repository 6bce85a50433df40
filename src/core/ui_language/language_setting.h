#pragma once
// The interface-language key of velx.ini as the main window reads and writes it (the other
// keys the window uses are read with program_settings.h).

#include "common/failure.h"

#include <QString>

namespace velx {

// Start-up: section "VELX", key "Jezyk" read (0 when missing, not a number or outside 0..5)
// and written back at once, so that the file always holds the key. *failure (naming the
// file) when the file could not be read or the key could not be written; the words for it
// are languageNotKeptText's.
int startUpLanguageSetting(const QString& iniPath, Failure* failure = nullptr);
// After a switch of the interface language. The failure (naming the file) when the language
// could not be kept.
Failure writeLanguageSetting(const QString& iniPath, int language);

} // namespace velx
