/*
 * Keeps a fixed table of velx-cli's commands, each with its name, its synopsis and the
 * interface-text row that describes it, and answers every lookup by command name from that table.
 * commandSynopsis and commandDescription both find their entry through the same linear name
 * search. commandDescription fills a placeholder in two of the descriptions with values taken from
 * elsewhere. commandListText walks the table in its own order and sets each synopsis and
 * description side by side, so the table's order is the order of the printed list.
 */
#include "cli/command_usage.h"

#include "codes/name_card_sheets.h"
#include "common/central_versions.h"
#include "ui_language/interface_strings.h"

#include <cstring>

namespace velx::cli {

namespace {

// find returns the first entry whose name matches, so each name must appear only once.
constexpr CommandUsage kUsages[] = {
    {"info", "info [--json]", 1560},
    {"new", "new OUT.vel [--central V]", 1561},
    {"read-settings", "read-settings OUT.vel [--password P]", 1562},
    {"write-settings",
     "write-settings IN.vel [--password P] [--yes] [--dry-run] [--accept-short] [--no-backup] [--no-verify]", 1563},
    {"restore-backup", "restore-backup [BACKUP.vel] [--password P] [--yes] [--no-backup] [--no-verify]", 1564},
    {"export-json", "export-json IN.vel [OUT.json]", 1565},
    {"import-json", "import-json IN.json OUT.vel", 1566},
    {"diff", "diff A.vel B.vel [--json-paths]", 1567},
    {"strings", "strings [--language N]", 1568},
    {"import-codes", "import-codes FROM.vel INTO.vel --range FIRST-LAST", 1569},
    {"export-codes", "export-codes IN.vel OUT.csv [--language N]", 1570},
    {"import-codes-csv", "import-codes-csv IN.csv INTO.vel [--range FIRST-LAST]", 1571},
    {"read-texts", "read-texts OUT.vej [--language 0|1|both] [--range F-T] --service-password P|-", 1572},
    {"write-texts",
     "write-texts IN.vej [--language 0|1|both] [--range F-T] [--yes] [--dry-run] [--accept-short] [--no-backup] "
     "[--no-verify] --service-password P|-",
     1573},
    {"restore-texts", "restore-texts [BACKUP.vej] [--yes] [--accept-short] [--no-backup] [--no-verify] --service-password P|-",
     1574},
    {"export-texts", "export-texts IN.vej [OUT.txt] [--language N]", 1575},
    {"texts-json", "texts-json IN.vej [OUT.json]", 1576},
    {"import-texts-json", "import-texts-json IN.json OUT.vej", 1577},
    {"hash-password", "hash-password ROLE", 1578},
    {"cards", "cards IN.vel --from N [--address TEXT] [--language N] --pdf OUT.pdf", 1579},
    {"code-sheet", "code-sheet IN.vel [--address TEXT] [--language N] --pdf OUT.pdf", 1580},
    {"report", "report IN.vel [--language N] [--no-codes] --pdf OUT.pdf", 1581},
};

// Where the descriptions begin in the list, counted from the line's start.
constexpr int kDescriptionColumn = 37;

// Searches by exact, case-sensitive string comparison and returns a pointer into the static table,
// which stays valid for the whole run; an unknown name gives nullptr.
const CommandUsage* find(const char* name)
{
    for (const CommandUsage& usage : kUsages)
        if (std::strcmp(usage.name, name) == 0)
            return &usage;
    return nullptr;
}

} // namespace

std::span<const CommandUsage> commandUsages() { return kUsages; }

QString commandSynopsis(const char* name)
{
    const CommandUsage* usage = find(name);
    // The synopsis is Latin-1 text that is the same in every language.
    return usage ? QString::fromLatin1(usage->synopsis) : QString();
}

QString commandDescription(const char* name, int language)
{
    const CommandUsage* usage = find(name);
    // An unknown name gives an empty string.
    if (!usage)
        return {};
    QString words = uiText(language, usage->descriptionRow);
    // Only these two descriptions carry a placeholder; every other description is returned as
    // uiText gives it.
    if (std::strcmp(name, "new") == 0) // "V: 53, 60, 155, 161"
        words = words.arg(centralVersionCodesText(QStringLiteral(", "), QStringLiteral(", ")));
    else if (std::strcmp(name, "cards") == 0) // "N: 1..246"
        words = words.arg(kHighestCardStart);
    return words;
}

QString commandListText(int language)
{
    QString text;
    for (const CommandUsage& usage : kUsages) {
        const QString line = QStringLiteral("  ") + QString::fromLatin1(usage.synopsis);
        // The +2 keeps at least two spaces before the description. "  info [--json]" is 15
        // characters, and 17 ≤ 37, so it is padded to column 37. A synopsis line of 36 characters
        // would need 38, so its description moves to the next line, indented by 37 spaces.
        if (line.size() + 2 <= kDescriptionColumn)
            text += line.leftJustified(kDescriptionColumn, QLatin1Char(' '));
        else
            text += line + QLatin1Char('\n') + QString(kDescriptionColumn, QLatin1Char(' '));
        text += commandDescription(usage.name, language) + QLatin1Char('\n');
    }
    return text;
}

} // namespace velx::cli
