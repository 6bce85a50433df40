#include "cli/cmd_strings.h"

#include "ui_language/interface_strings.h"

namespace velx {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;

} // namespace

int runStringsCommand(int language, const QStringList& args, QTextStream& out, QTextStream& err)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--help") || args.at(i) == QLatin1String("-h")) {
            out << "Usage: velx-cli strings [--language N]\n";
            out.flush();
            return kExitOk;
        }
        if (args.at(i) != QLatin1String("--language")) {
            err << "velx-cli strings: unknown argument \"" << args.at(i) << "\"\n";
            return kExitUsage;
        }
        bool isNumber = false;
        language = i + 1 < args.size() ? args.at(i + 1).toInt(&isNumber) : -1;
        if (!isNumber) {
            err << "velx-cli strings: --language needs a number 0..5\n";
            return kExitUsage;
        }
        ++i;
    }
    if (!isValidLanguage(language)) {
        err << "velx-cli strings: no language " << language << " (languages are 0..5)\n";
        return kExitUsage;
    }

    for (int row = 0; row < kStringRowCount; ++row) {
        if (isFilledRow(row))
            out << row << '\t' << escapeTableText(uiText(language, row)) << '\n';
    }
    out.flush();
    return kExitOk;
}

} // namespace velx
