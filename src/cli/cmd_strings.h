#pragma once
// velx-cli strings [--language N]: lists the interface string table of one language.

#include <QStringList>
#include <QTextStream>

namespace velx {

// Prints every filled row of `language` as "row<TAB>text", one per line, with line breaks,
// tabs and backslashes inside a text written as \n, \t and \\. A "--language N" among
// `args` overrides `language`. Returns 0, or 2 for a language outside 0..5 or a bad
// argument (message on `err`).
int runStringsCommand(int language, const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace velx
