#pragma once
// Numbered tables of entry codes. A table number 0..9999 always gives the same 256 codes,
// derived from the code source table (512 bytes); apartment n gets entry n - 1.
//
// The code source table decides every building's codes, so it is a key: the program ships
// a default one (code_source_table.txt, built in as a resource), and an installer's company
// may replace it with a file of the same form (INI section "Codes", key "SourceTable"; the
// caller reads the INI and passes the path).
//
// Usage:
//   Failure failure;
//   const CodeSourceTable source = loadCodeSourceTable(pathFromIni, failure); // default on failure
//   if (failure) { /* show codeTableRefusedText(language, failure); the default is in use */ }
//   const CodeList codes = SetCodeTable(1234, source);   // codes[n - 1] is apartment n's code

#include "common/failure.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

namespace velx {

inline constexpr int kCodeSourceTableSize = 512;
inline constexpr int kCodeListSize = 256;
inline constexpr int kHighestCodeTableNumber = 9999;

using CodeSourceTable = std::array<quint8, kCodeSourceTableSize>;
using CodeList = std::array<QString, kCodeListSize>;

// The table built into the program.
const CodeSourceTable& defaultCodeSourceTable();

// The text form: 512 decimal values 0..255, separated by white space or commas; a line whose
// first non-blank character is "#" is a comment. Anything else is refused with `failure`
// saying what is wrong and where (NotAByte, TooManyValues, TooFewValues; `source` is its file).
std::optional<CodeSourceTable> parseCodeSourceTable(QByteArrayView text, const QString& source,
                                                    Failure& failure);

// Reads an installer's replacement table. An empty path means "no replacement" and gives the
// default without a failure. A file that is missing, unreadable or malformed gives the default
// and sets `failure` to what is wrong, naming the file (None otherwise).
CodeSourceTable loadCodeSourceTable(const QString& path, Failure& failure);

// The code list of a table number (clamped to 0..9999). Every entry is 4 digits; a derived
// value that is not a digit pair makes its entry "0000".
CodeList SetCodeTable(int tableNumber, const CodeSourceTable& source);

// "0007" for 7: the four-digit form of a table number.
QString codeTableNumberText(int tableNumber);

} // namespace velx
