#pragma once
// The interface string table: every caption and message the program shows, by language
// and row. Languages: 0 Polish, 1 English, 2 German, 3 unnamed, 4 test, 5 Slovak.
//
// The texts live in strings.tsv next to this file (one line per filled row, six language
// columns), compiled into the program as a resource and parsed once, at the first lookup.

#include "common/failure.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace velx {

inline constexpr int kLanguageCount = 6;
inline constexpr int kStringRowCount = 1600;
inline constexpr int kPolish = 0;
inline constexpr int kEnglish = 1;
inline constexpr int kGerman = 2;
inline constexpr int kUnnamedLanguage = 3;
inline constexpr int kTestLanguage = 4;
inline constexpr int kSlovak = 5;

// table[language][row]; a language or row outside the table gives an empty text. There is
// no fallback to another language: an empty row is empty, a placeholder is shown as it is.
QString uiText(int language, int row);

// True for the rows the table fills (in every language, though the English text of a few
// of them is empty); all other rows are empty in every language.
bool isFilledRow(int row);

// The text a language holds in a filled row it has no translation for: "?" and the row
// number, so that the test language shows each caption as its row ("?751").
QString placeholder(int row);

bool isValidLanguage(int language);

// One line of the table's text form and of listings: backslash, line break, carriage return
// and tab written as \\, \n, \r and \t.
QString escapeTableText(const QString& text);
// The reverse; nullopt for a lone backslash or an unknown escape.
std::optional<QString> unescapeTableText(const QString& text);

struct InterfaceStringTable {
    std::array<bool, kStringRowCount> filled{};
    std::array<std::array<QString, kStringRowCount>, kLanguageCount> text;
};

// Parses the text form (UTF-8): lines "row<TAB>text0<TAB>...<TAB>text5", lines starting
// with '#' and empty lines skipped, CR before LF tolerated. Fails on a wrong column count,
// a row number outside the table or given twice, or a bad escape (TableColumns, TableRow,
// TableRowTwice, TableEscape); `failure` names the line.
std::optional<InterfaceStringTable> parseInterfaceStringTable(const QByteArray& source,
                                                               Failure& failure);
// A failure of the table's own text form in the words of the log line that reports a broken
// build ("line 4: row 12 given twice"): the table that would word it is the one that failed.
QString stringTableFailureText(const Failure& failure);

// Reads the table compiled into the program ahead of its first lookup (which reads it
// otherwise); each text is still decoded at its own first lookup. Safe from any thread: a
// lookup meanwhile waits for the read.
void readInterfaceStringTable();

} // namespace velx
