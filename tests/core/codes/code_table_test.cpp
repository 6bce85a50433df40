#include "codes/code_table.h"
#include "ui_language/result_words.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace velx;

namespace {

// A source table whose position p yields the value p mod 100 (the key at p is (p + 7) mod 256),
// except position 52, which yields 150 and so spoils the code that reads it.
CodeSourceTable handTable()
{
    CodeSourceTable t{};
    for (int p = 0; p < kCodeSourceTableSize; ++p) {
        const int value = p == 52 ? 150 : p % 100;
        t[p] = static_cast<quint8>(value ^ ((p + 7) % 256));
    }
    return t;
}

QByteArray tableText(const CodeSourceTable& t)
{
    QByteArray text = "# test table\n";
    for (int p = 0; p < kCodeSourceTableSize; ++p)
        text += QByteArray::number(t[p]) + (p % 16 == 15 ? "\n" : ", ");
    return text;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

} // namespace

TEST(CodeTable, CodesWorkedOutByHand)
{
    // Each entry reads two positions p, p + 1: "tens units" of the first value, then
    // "units tens" of the second.
    struct Case { int table; int entry; const char* code; };
    const Case cases[] = {
        // table 0: s = 0, start 0 is replaced by 2: values 2, 3 -> "02" "30".
        {0, 0, "0230"}, {0, 1, "0450"}, {0, 254, "1011"},
        {0, 255, "0230"},   // the read runs past 511 and starts again at 2
        // table 7: s = 49, start 49.
        {7, 0, "4905"}, {7, 1, "0000"} /* position 52 yields 150 */, {7, 2, "5345"},
        // table 9999: s = 1287 = 0x507; bits 8 and 10 are dropped, start 7.
        {9999, 0, "0780"}, {9999, 1, "0901"},
        // table 1795: s = 767 = 0x2FF; bit 9 gives bit 8: start 511, the second value wraps to 1.
        {1795, 0, "1110"}, {1795, 1, "0230"},
        // table 1894: s = 766 = 0x2FE: start 510; the next entry starts again at 2.
        {1894, 0, "1011"}, {1894, 1, "0230"},
    };
    const CodeSourceTable table = handTable();
    for (const auto& c : cases) {
        const CodeList codes = SetCodeTable(c.table, table);
        EXPECT_EQ(codes[c.entry], QString::fromLatin1(c.code)) << "table " << c.table << " entry " << c.entry;
    }
}

TEST(CodeTable, SameNumberSameCodes)
{
    const CodeList a = SetCodeTable(4321, defaultCodeSourceTable());
    EXPECT_EQ(a, SetCodeTable(4321, defaultCodeSourceTable()));
    EXPECT_NE(a, SetCodeTable(4322, defaultCodeSourceTable()));
    EXPECT_EQ(codeTableNumberText(7), QStringLiteral("0007"));
    EXPECT_EQ(codeTableNumberText(9999), QStringLiteral("9999"));
}

TEST(CodeTable, DefaultTableNeverGivesCode0000)
{
    const CodeSourceTable& table = defaultCodeSourceTable();
    int distinctFirstCodes = 0;
    QString previousFirst;
    for (int n = 0; n <= kHighestCodeTableNumber; ++n) {
        const CodeList codes = SetCodeTable(n, table);
        for (int i = 0; i < kCodeListSize; ++i) {
            ASSERT_EQ(codes[i].size(), 4) << "table " << n;
            ASSERT_NE(codes[i], QStringLiteral("0000")) << "table " << n << " entry " << i;
        }
        if (codes[0] != previousFirst)
            ++distinctFirstCodes;
        previousFirst = codes[0];
    }
    EXPECT_GT(distinctFirstCodes, 1000) << "the default table must not be degenerate";
}

TEST(CodeSourceTableFile, TextFormAndItsErrors)
{
    const CodeSourceTable hand = handTable();
    Failure error;
    const auto parsed = parseCodeSourceTable(tableText(hand), QStringLiteral("t.txt"), error);
    ASSERT_TRUE(parsed.has_value()) << failureText(kEnglish, error).toStdString();
    EXPECT_EQ(*parsed, hand);

    // The forms a hand-edited file may hold: tabs, Windows line ends, commas without spaces,
    // indented comments, blank lines, leading zeros and a plus sign.
    QByteArray loose = "\r\n   # indented comment 1 2 3\r\n\t\n";
    for (int p = 0; p < kCodeSourceTableSize; ++p) {
        const QByteArray number = QByteArray::number(hand[p]);
        loose += p % 3 == 0 ? "+" + number : p % 3 == 1 ? "00" + number : number;
        loose += p % 16 == 15 ? ",\r\n" : p % 2 ? "," : " \t, ";
    }
    error = {};
    const auto looseParsed = parseCodeSourceTable(loose, QStringLiteral("t.txt"), error);
    ASSERT_TRUE(looseParsed.has_value()) << failureText(kEnglish, error).toStdString();
    EXPECT_EQ(*looseParsed, hand);

    struct Bad { QByteArray text; const char* says; };
    QByteArray tooShort = tableText(hand);
    tooShort.chop(tooShort.size() - tooShort.lastIndexOf(','));  // drops the last value
    const Bad bad[] = {
        {tooShort, "511 values found, 512 needed"},
        {tableText(hand) + "7\n", "more than 512 values"},
        {QByteArray("256 ") + tableText(hand), "\"256\" on line 1 is not a number from 0 to 255"},
        {QByteArray("# x\n1 2 x3\n"), "\"x3\" on line 2 is not a number from 0 to 255"},
        {QByteArray("1\n\n 2,-1\n"), "\"-1\" on line 3 is not a number from 0 to 255"},
        {QByteArray("1 99999999999\n"), "\"99999999999\" on line 1 is not a number from 0 to 255"},
        {QByteArray("1 + 2\n"), "\"+\" on line 1 is not a number from 0 to 255"},
        {QByteArray("1 2#3\n"), "\"2#3\" on line 1 is not a number from 0 to 255"},
        {QByteArray(), "0 values found"},
    };
    for (const auto& b : bad) {
        error = {};
        EXPECT_FALSE(parseCodeSourceTable(b.text, QStringLiteral("codes.txt"), error).has_value()) << b.says;
        EXPECT_TRUE(failureText(kEnglish, error).contains(QLatin1String(b.says))) << failureText(kEnglish, error).toStdString();
        EXPECT_TRUE(failureText(kEnglish, error).contains(QLatin1String("codes.txt: "))) << failureText(kEnglish, error).toStdString();
    }
}

TEST(CodeSourceTableFile, ReplacementIsUsedAndBadOnesFallBackToTheDefault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("company.txt"));
    const QString malformed = dir.filePath(QStringLiteral("broken.txt"));
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    ASSERT_TRUE(writeFile(good, tableText(handTable())));
    ASSERT_TRUE(writeFile(malformed, "1 2 3\n"));

    Failure error = failureOf(FailureKind::CannotOpen, QStringLiteral("stale"));
    EXPECT_EQ(loadCodeSourceTable(good, error), handTable());
    EXPECT_TRUE(!error);
    EXPECT_EQ(SetCodeTable(0, loadCodeSourceTable(good, error))[0], QStringLiteral("0230"));

    EXPECT_EQ(loadCodeSourceTable(malformed, error), defaultCodeSourceTable());
    EXPECT_TRUE(failureText(kEnglish, error).contains(malformed)) << failureText(kEnglish, error).toStdString();
    EXPECT_TRUE(failureText(kEnglish, error).contains(QLatin1String("3 values found, 512 needed"))) << failureText(kEnglish, error).toStdString();

    EXPECT_EQ(loadCodeSourceTable(missing, error), defaultCodeSourceTable());
    EXPECT_TRUE(failureText(kEnglish, error).contains(missing)) << failureText(kEnglish, error).toStdString();
    EXPECT_TRUE(failureText(kEnglish, error).contains(QLatin1String("cannot be opened"))) << failureText(kEnglish, error).toStdString();

    EXPECT_EQ(loadCodeSourceTable(QString(), error), defaultCodeSourceTable());
    EXPECT_TRUE(!error) << "no replacement configured is not an error";
}
