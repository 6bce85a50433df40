#include "ui_language/interface_strings.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>

using namespace velx;

namespace {

// The rows of the unit's own program, kept word for word in english_quoted.tsv, and the rows
// this program added after them (from row 776 on) for what it offers beyond them, in blocks.
constexpr int kQuotedRows = 407;
constexpr int kFirstAddedRow = 776;
struct AddedRows {
    int first;
    int count;
};
constexpr AddedRows kAddedBlocks[] = {
    {776, 12}, // files, transfers, recent files, the cable of another program
    {790, 7},  // the update-check page
    {830, 3},  // name cards: PDF export and printing
    {870, 9},  // backup before and check after a write
    {900, 1},  // display texts: a short texts file
    {901, 16}, // nothing lost: failed writes, text backups and checks, refused files and names
    {917, 15}, // the window: go to apartment, texts questions, simulated unit, service mode, notes
    {932, 5},  // a cable that is there but cannot be opened, and why
    {940, 50}, // codes as CSV, the configuration report, the help's quick reference
    {1030, 1}, // a texts file whose text holds a line break
    {1080, 2}, // bounded waits and encodings: a password not in the terminal's, a page too large
    {1130, 4}, // the step of a device job named beside its progress bar
    {1200, 1}, // a password on the command line in another encoding than the terminal's
    {1300, 25}, // what is wrong with a file read or a value of a settings or texts document
    {1325, 1}, // printing: the print module is missing
    {1340, 27}, // a failed cable-driver call by its status, the simulated unit's files, the command lines' option texts
    {1370, 1}, // velx-cli: the module of the page-rendering commands is missing
    {1371, 13}, // the simulator's options in the usage
    {1400, 56}, // failures as data and velx-cli's own messages: files written and refused, velx.ini, tables, the cable library, simulator options, backups
    {1460, 38}, // what a write will change: the change list, its preview, the dry run, the compare and backups windows
    {1498, 32}, // undo and redo: the Edit menu, the history window and the words of each step; no backups yet
    {1560, 22}, // what each velx-cli command does, in its usage
};
constexpr int addedRowCount()
{
    int count = 0;
    for (const AddedRows& block : kAddedBlocks)
        count += block.count;
    return count;
}
constexpr int kAddedRows = addedRowCount();
constexpr int kFilledRows = kQuotedRows + kAddedRows;

bool isAddedRow(int row)
{
    for (const AddedRows& block : kAddedBlocks)
        if (row >= block.first && row < block.first + block.count)
            return true;
    return false;
}

// The English texts kept apart from the table: row -> text.
std::map<int, QString> quotedEnglish()
{
    std::map<int, QString> rows;
    QFile file(QStringLiteral(VELX_ENGLISH_QUOTED_TSV));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        if (raw.isEmpty() || raw.startsWith('#'))
            continue;
        const QString line = QString::fromUtf8(raw);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        rows[line.left(tab).toInt()] = unescapeTableText(line.mid(tab + 1)).value_or(QString());
    }
    return rows;
}

qsizetype leadingBlanks(const QString& s)
{
    qsizetype n = 0;
    while (n < s.size() && s.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

qsizetype trailingBlanks(const QString& s)
{
    qsizetype n = 0;
    while (n < s.size() && s.at(s.size() - 1 - n) == QLatin1Char(' '))
        ++n;
    return n;
}

} // namespace

TEST(InterfaceStrings, EnglishRowsAreExactlyTheQuotedTexts)
{
    const std::map<int, QString> quoted = quotedEnglish();
    ASSERT_EQ(quoted.size(), std::size_t(kQuotedRows)) << "test data unreadable or incomplete";

    for (const auto& [row, text] : quoted)
        EXPECT_EQ(uiText(kEnglish, row), text) << "row " << row;
    for (int row = 0; row < kFirstAddedRow; ++row)
        EXPECT_EQ(isFilledRow(row), quoted.count(row) == 1) << "row " << row;
    for (int row = kFirstAddedRow; row < kStringRowCount; ++row)
        EXPECT_EQ(isFilledRow(row), isAddedRow(row)) << "row " << row;

    // The few that are easy to get wrong: empty rows, trailing blanks, line breaks.
    EXPECT_EQ(uiText(kEnglish, 510), QString());
    EXPECT_TRUE(uiText(kEnglish, 773).endsWith(QStringLiteral("v6.10          ")));
    EXPECT_EQ(uiText(kEnglish, 139).count(QLatin1Char('\n')), 3);
    EXPECT_EQ(uiText(kEnglish, 472), QStringLiteral("Anuluj"));
}

TEST(InterfaceStrings, PlaceholderRowsPerLanguage)
{
    const int expectedPlaceholders[kLanguageCount] = {0, 0, 3, kFilledRows, kFilledRows, 18};

    int filled = 0;
    for (int row = 0; row < kStringRowCount; ++row)
        filled += isFilledRow(row) ? 1 : 0;
    EXPECT_EQ(filled, kFilledRows);

    for (int language = 0; language < kLanguageCount; ++language) {
        int placeholders = 0;
        for (int row = 0; row < kStringRowCount; ++row) {
            const QString text = uiText(language, row);
            if (!isFilledRow(row)) {
                EXPECT_TRUE(text.isEmpty()) << "language " << language << " row " << row;
                continue;
            }
            if (text == placeholder(row)) {
                ++placeholders;
            } else {
                EXPECT_FALSE(text.startsWith(QLatin1Char('?')))
                    << "mistyped placeholder in language " << language << " row " << row;
            }
        }
        EXPECT_EQ(placeholders, expectedPlaceholders[language]) << "language " << language;
    }
}

TEST(InterfaceStrings, TranslationsKeepTheShapeOfTheEnglishRow)
{
    for (const int language : {kPolish, kGerman, kSlovak}) {
        for (int row = 0; row < kStringRowCount; ++row) {
            const QString english = uiText(kEnglish, row);
            const QString text = uiText(language, row);
            if (!isFilledRow(row) || english.isEmpty() || text == placeholder(row))
                continue;
            SCOPED_TRACE(testing::Message() << "language " << language << " row " << row);
            EXPECT_FALSE(text.isEmpty());
            EXPECT_EQ(leadingBlanks(text), leadingBlanks(english));
            EXPECT_EQ(trailingBlanks(text), trailingBlanks(english));
            EXPECT_EQ(text.count(QLatin1Char('\n')), english.count(QLatin1Char('\n')));
            const qsizetype bar = english.indexOf(QLatin1Char('|'));
            if (bar >= 0) {  // file dialog filters: the pattern part must stay as it is
                EXPECT_TRUE(text.endsWith(english.mid(bar))) << qPrintable(text);
            }
        }
    }
}

TEST(InterfaceStrings, PolishTextsTheProgramQuotes)
{
    const struct { int row; const char* text; } cases[] = {
        {214, "brak"},
        {701, "Jezyk podstawowy:"},
        {702, "Jezyk dodatkowy:"},
        {472, "Anuluj"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uiText(kPolish, c.row), QString::fromUtf8(c.text)) << "row " << c.row;
}

TEST(InterfaceStrings, LookupHasNoFallback)
{
    EXPECT_EQ(uiText(kTestLanguage, 0), QStringLiteral("?0"));
    EXPECT_EQ(uiText(kTestLanguage, 751), QStringLiteral("?751"));
    EXPECT_EQ(uiText(kUnnamedLanguage, 65), QStringLiteral("?65"));
    EXPECT_EQ(uiText(kGerman, 751), QStringLiteral("Installieren Sie den USB-Treiber!"));
    EXPECT_EQ(uiText(kEnglish, 6), QString());   // a row the table does not fill
    EXPECT_EQ(uiText(-1, 0), QString());
    EXPECT_EQ(uiText(kLanguageCount, 0), QString());
    EXPECT_EQ(uiText(kEnglish, -1), QString());
    EXPECT_EQ(uiText(kEnglish, kStringRowCount), QString());
    EXPECT_FALSE(isFilledRow(kStringRowCount));
}

TEST(InterfaceStringTableParser, ReadsEscapesCommentsAndWindowsLineEnds)
{
    const QByteArray source =
        "# comment\r\n"
        "\r\n"
        "7\tzwei\\nZeilen\tback\\\\slash\ttab\\there\t?7\t?7\t \xc5\xbe \r\n"
        "800\ta\tb\tc\td\te\tf";
    Failure failure;
    const std::optional<InterfaceStringTable> table = parseInterfaceStringTable(source, failure);
    ASSERT_TRUE(table) << qPrintable(stringTableFailureText(failure));
    EXPECT_TRUE(table->filled[7]);
    EXPECT_TRUE(table->filled[800]);
    EXPECT_FALSE(table->filled[0]);
    EXPECT_EQ(table->text[0][7], QStringLiteral("zwei\nZeilen"));
    EXPECT_EQ(table->text[1][7], QStringLiteral("back\\slash"));
    EXPECT_EQ(table->text[2][7], QStringLiteral("tab\there"));
    EXPECT_EQ(table->text[5][7], QString::fromUtf8(" \xc5\xbe "));
    EXPECT_EQ(table->text[5][800], QStringLiteral("f"));
}

TEST(InterfaceStringTableParser, RejectsMalformedLines)
{
    const struct { const char* second; const char* why; } cases[] = {
        {"5\ta\tb\tc\td\te", "columns"},                 // one language missing
        {"5\ta\tb\tc\td\te\tf\tg", "columns"},           // one too many
        {"1600\ta\tb\tc\td\te\tf", "row number"}, // one past the last row
        {"x\ta\tb\tc\td\te\tf", "row number"},
        {"1\ta\tb\tc\td\te\tf", "twice"},
        {"5\ta\\q\tb\tc\td\te\tf", "escape"},
        {"5\ta\tb\tc\td\te\tf\\", "escape"},
    };
    for (const auto& c : cases) {
        const QByteArray source = QByteArray("1\ta\tb\tc\td\te\tf\n") + c.second + '\n';
        Failure failure;
        EXPECT_FALSE(parseInterfaceStringTable(source, failure)) << c.second;
        const QString error = stringTableFailureText(failure);
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 2"))) << qPrintable(error);
        EXPECT_TRUE(error.contains(QLatin1String(c.why))) << qPrintable(error);
    }
}

TEST(TableTextEscapes, EscapeAndUnescapeAreInverse)
{
    const struct { QString plain; QString escaped; } cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("\nA\nB"), QStringLiteral("\\nA\\nB")},
        {QStringLiteral("a\tb"), QStringLiteral("a\\tb")},
        {QStringLiteral("C:\\n"), QStringLiteral("C:\\\\n")},
        {QStringLiteral("cr\r\n"), QStringLiteral("cr\\r\\n")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeTableText(c.plain), c.escaped);
        EXPECT_EQ(unescapeTableText(c.escaped), c.plain);
    }
    EXPECT_FALSE(unescapeTableText(QStringLiteral("ends with \\")));
    EXPECT_FALSE(unescapeTableText(QStringLiteral("\\x41")));
}
