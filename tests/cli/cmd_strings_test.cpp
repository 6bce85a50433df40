/*
 * Calls runStringsCommand in-process, with QTextStreams over strings standing in for the terminal.
 * It checks the table of interface texts the command lists, one row per line as number, tab and
 * escaped text. The tests cover the listed rows, how the language argument and --language choose
 * the column, and which inputs are usage errors with exit code 2.
 */
#include "cli/cmd_strings.h"

#include "ui_language/interface_strings.h"

#include <gtest/gtest.h>

using namespace velx;

namespace {

struct CommandResult {
    int code;
    QString out;
    QString err;
};

CommandResult runStrings(int language, const QStringList& args)
{
    CommandResult run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = runStringsCommand(language, args, out, err);
    // Flushing both streams before returning moves any buffered text into run.out and run.err;
    // without it the strings can come back incomplete.
    out.flush();
    err.flush();
    return run;
}

} // namespace

TEST(StringsCommand, ListsEveryFilledRowOneLineEach)
{
    const CommandResult run = runStrings(kEnglish, {});
    ASSERT_EQ(run.code, 0);
    EXPECT_TRUE(run.err.isEmpty());

    QStringList lines = run.out.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.takeLast(), QString());  // output ends with a line break
    EXPECT_EQ(lines.size(), 407 + 12 + 7 + 3 + 9 + 1 + 16 + 15 + 5 + 50 + 1 + 2 + 4 + 1 + 25 + 27 + 1 + 13 + 56 + 38 + 32 + 22 + 1); // the unit program's rows and the ones this program added
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool isNumber = false;
        const int row = line.left(tab).toInt(&isNumber);
        ASSERT_TRUE(isNumber) << qPrintable(line);
        EXPECT_TRUE(isFilledRow(row)) << row;
        // Each listed text, once unescaped, must equal what uiText gives for that row, so the
        // escaping loses nothing. Row 139 below shows line breaks written as \n.
        EXPECT_EQ(unescapeTableText(line.mid(tab + 1)), uiText(kEnglish, row)) << row;
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("751\tInstall the USB driver!")));
    // A filled row whose English text is empty is still listed, as its number followed by the tab
    // alone.
    EXPECT_TRUE(lines.contains(QStringLiteral("65\t")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "139\t\\n         To activate Hotel settings\\n         set bit \"Hotel system\""
        "\\n          in \"Central parameters - part 1\"")));
}

TEST(StringsCommand, LanguageOptionSelectsTheColumn)
{
    // --language 4 overrides the English argument; that column gives each row as ? followed by its
    // number.
    const CommandResult test = runStrings(kEnglish, {QStringLiteral("--language"), QStringLiteral("4")});
    ASSERT_EQ(test.code, 0);
    EXPECT_TRUE(test.out.startsWith(QStringLiteral("0\t?0\n1\t?1\n")));

    const CommandResult polish = runStrings(kPolish, {});
    ASSERT_EQ(polish.code, 0);
    EXPECT_TRUE(polish.out.contains(QStringLiteral("\n214\tbrak\n")));
}

TEST(StringsCommand, BadLanguageOrArgumentIsAUsageError)
{
    // Languages 6, -1 and 7 are out of range, x is no number, the bare --language lacks its value
    // and --rows is unknown. Each must give exit code 2 with nothing on stdout.
    const struct { int language; QStringList args; } cases[] = {
        {6, {}},
        {-1, {}},
        {kEnglish, {QStringLiteral("--language"), QStringLiteral("7")}},
        {kEnglish, {QStringLiteral("--language"), QStringLiteral("x")}},
        {kEnglish, {QStringLiteral("--language")}},
        {kEnglish, {QStringLiteral("--rows")}},
    };
    for (const auto& c : cases) {
        const CommandResult run = runStrings(c.language, c.args);
        EXPECT_EQ(run.code, 2) << c.language << " " << qPrintable(c.args.join(QLatin1Char(' ')));
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}
