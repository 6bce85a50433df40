#pragma once
// The interface string table: every caption and message the program shows, by language
// and row. Languages: 0 Polish, 1 English, 2 German, 3 unnamed, 4 test, 5 Slovak.

#include <QString>

namespace velx {

inline constexpr int kLanguageCount = 6;
inline constexpr int kStringRowCount = 801;
inline constexpr int kEnglish = 1;

// table[language][row]; a language or row outside the table gives an empty text.
QString uiText(int language, int row);

} // namespace velx
