/*
 * Reads the strings command's arguments, where a "--language N" pair may replace the given
 * language and "--help" or "-h" prints the usage at once, then prints each filled row of that
 * language's string table as its number, a tab and the escaped text.
 */
#include "cli/cmd_strings.h"

#include "cli/command_usage.h"
#include "cli/exit_codes.h"
#include "ui_language/interface_strings.h"

namespace velx {

using cli::ExitOk;
using cli::ExitUsage;

int runStringsCommand(int language, const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Messages and help stay in the caller's language even after --language changes `language`,
    // which from then on only picks the rows printed.
    const int interfaceLanguage = language; // the messages' language; --language picks the rows
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--help") || args.at(i) == QLatin1String("-h")) {
            out << uiText(interfaceLanguage, cli::kUsageRow) << cli::commandSynopsis("strings") << "\n  "
                << cli::commandDescription("strings", interfaceLanguage) << '\n';
            out.flush();
            return ExitOk;
        }
        if (args.at(i) != QLatin1String("--language")) {
            err << uiText(interfaceLanguage, 1447).arg(args.at(i)) << '\n';
            return ExitUsage;
        }
        bool isNumber = false;
        // A trailing --language with no value leaves isNumber false, so it is refused like a
        // non-number.
        language = i + 1 < args.size() ? args.at(i + 1).toInt(&isNumber) : -1;
        if (!isNumber) {
            err << uiText(interfaceLanguage, 1448) << '\n';
            return ExitUsage;
        }
        // Skips the value just taken; with several --language options the last one wins.
        ++i;
    }
    // Checked only after all arguments, so the given language is checked too when no --language
    // appears.
    if (!isValidLanguage(language)) {
        err << uiText(interfaceLanguage, 1449).arg(language) << '\n';
        return ExitUsage;
    }

    for (int row = 0; row < kStringRowCount; ++row) {
        if (isFilledRow(row))
            out << row << '\t' << escapeTableText(uiText(language, row)) << '\n';
    }
    out.flush();
    return ExitOk;
}

} // namespace velx
