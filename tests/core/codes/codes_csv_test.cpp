// Apartment codes as CSV: the file written, and a table of files as spreadsheets write them
// (each accepted form) and as they must be refused (each refusal with its line).

#include "codes/codes_csv.h"
#include "common/windows1250.h"
#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"

#include <gtest/gtest.h>

using namespace velx;

namespace {

using Kind = CodesCsvRefusal::Kind;

// A German model limited to addresses 3 to 6 yields a UTF-8 file with a BOM. It holds a header
// made of interface strings 940 and 941 joined by ';', then one row per apartment, each ending in
// CR LF.
TEST(CodesCsv, WritesOneRowPerSupportedApartmentWithAHeaderInTheLanguage)
{
    SettingsModel model(kGerman);
    model.setParameter(ParameterRow::AddressFrom, QStringLiteral("3"));
    model.setParameter(ParameterRow::AddressTo, QStringLiteral("6"));
    model.setCode(4, QStringLiteral("0042"));
    const QByteArray file = codesCsv(model, kGerman);
    ASSERT_TRUE(file.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(file.mid(3));
    const QStringList rows = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 6); // header, apartments 3..6, nothing after the last CR LF
    EXPECT_EQ(rows[0], uiText(kGerman, 940) + QLatin1Char(';') + uiText(kGerman, 941));
    // Apartments without a hand-set code carry the model's current code; only apartment 4 was set
    // by hand.
    EXPECT_EQ(rows[1], QStringLiteral("3;") + model.code(3));
    EXPECT_EQ(rows[2], QStringLiteral("4;0042"));
    EXPECT_EQ(rows[4], QStringLiteral("6;") + model.code(6));
    EXPECT_EQ(rows[5], QString());
    EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n"))); // every row ends in CR LF
}

TEST(CodesCsv, WhatItWritesReadsBackIntoAFreshModel)
{
    SettingsModel source(kPolish);
    source.applyCodeTable(4711);
    source.setCode(255, QStringLiteral("0007"));
    // The whole range 1..255 is both the unit's range and the chosen one, so every row written
    // must be taken back.
    const CodesCsvRead read = readCodesCsv(codesCsv(source, kPolish), {1, 255}, 1, 255);
    ASSERT_TRUE(read.ok()) << codesCsvRefusalText(read.refusal, kEnglish).toStdString();
    SettingsModel fresh(kEnglish);
    // applyCodes returns how many codes it applied: all 255, including the override 0007 on
    // apartment 255.
    EXPECT_EQ(applyCodes(read.codes, fresh), 255);
    for (int apartment = 1; apartment <= 255; ++apartment)
        EXPECT_EQ(fresh.code(apartment), source.code(apartment)) << apartment;
}

// One accepted file and the apartment-to-code map it must yield. A std::map compares in apartment
// order, so the order of rows in the file does not matter.
struct Accepted {
    const char* what;
    QByteArray file;
    std::map<int, QString> codes;
};

TEST(CodesCsv, AcceptsWhatSpreadsheetsWrite)
{
    const auto c = [](const char* s) { return QString::fromLatin1(s); };
    // Codes shorter than four digits gain leading zeros ("7" becomes "0007", "12" becomes "0012").
    // A first row that is not a number is taken as a header, and cells after the second are
    // ignored.
    const Accepted cases[] = {
        {"a spreadsheet's save: BOM, ';', codes without their leading zeros, CR LF",
         "\xEF\xBB\xBFLokal;Kod\r\n1;7\r\n2;427\r\n3;9999\r\n", {{1, c("0007")}, {2, c("0427")}, {3, c("9999")}}},
        {"',' and no header, LF", "5,0001\n6,12\n", {{5, c("0001")}, {6, c("0012")}}},
        {"tab, quoted fields, blanks around", "Apartment\tCode\n\"10\"\t \"0042\" \n", {{10, c("0042")}}},
        {"Windows-1250 header", QByteArray("Mieszkanie;Kod \xB9\xEA\r\n8;1234\r\n"), {{8, c("1234")}}},
        {"blank rows, empty cells, any order", "\r\n;\r\n20;5555\r\n\r\n3;0300;;\r\n", {{3, c("0300")}, {20, c("5555")}}},
        {"a quoted header holding the separator, doubled quotes", "\"Lokal; \"\"nr\"\"\";Kod\n9;0009\n", {{9, c("0009")}}},
        {"further columns after the code", "Lokal;Kod;Nazwisko\n4;4444;Kowalski, Jan\n", {{4, c("4444")}}},
        {"a one-word title row", "Codes\n7;0777\n", {{7, c("0777")}}},
        {"a lone CR ends a row", "1;1111\r2;2222\r", {{1, c("1111")}, {2, c("2222")}}},
    };
    for (const Accepted& a : cases) {
        SCOPED_TRACE(a.what);
        const CodesCsvRead read = readCodesCsv(a.file, {1, 255}, 1, 255);
        EXPECT_TRUE(read.ok()) << codesCsvRefusalText(read.refusal, kEnglish).toStdString();
        EXPECT_EQ(read.codes, a.codes);
    }
}

// The kind, the 1-based line in the file and the offending cell's text are all checked.
struct Refused {
    const char* what;
    QByteArray file;
    Kind kind;
    int line;
    QString value;
};

TEST(CodesCsv, RefusesARowByItsLineAndTakesNothing)
{
    const Refused cases[] = {
        {"five digits", "Lokal;Kod\n1;0001\n2;12345\n", Kind::BadCode, 3, QStringLiteral("12345")},
        {"letters in the code", "1;12a4\n", Kind::BadCode, 1, QStringLiteral("12a4")},
        {"an empty code", "1;1111\n\n2;\n", Kind::BadCode, 3, QString()},
        {"apartment 0", "0;1234\n", Kind::BadApartment, 1, QStringLiteral("0")},
        {"apartment 256", "Lokal;Kod\n256;1234\n", Kind::BadApartment, 2, QStringLiteral("256")},
        {"a word where an apartment belongs, after the first row", "1;1111\nabc;2222\n", Kind::BadApartment, 2,
         QStringLiteral("abc")},
        {"a negative apartment", "-3;1234\n", Kind::BadApartment, 1, QStringLiteral("-3")},
        {"the same apartment twice", "5;1111\n6;2222\r\n5;3333\n", Kind::SameApartmentTwice, 3, QStringLiteral("5")},
        {"a row with one column", "1;1111\n2\n", Kind::NotTwoColumns, 2, QStringLiteral("2")},
        {"an unclosed quote", "1;1111\n2;\"2222\n3;3333\n", Kind::UnclosedQuote, 2, QString()},
        {"a header and nothing else", "\xEF\xBB\xBFLokal;Kod\r\n\r\n", Kind::NoCodes, 0, QString()},
        {"outside the unit's apartments", "Lokal;Kod\n10;1111\n101;2222\n", Kind::OutsideUnitRange, 3,
         QStringLiteral("101")},
    };
    for (const Refused& r : cases) {
        SCOPED_TRACE(r.what);
        const CodesCsvRead read = readCodesCsv(r.file, {1, 100}, 1, 255);
        EXPECT_EQ(read.refusal.kind, r.kind);
        EXPECT_EQ(read.refusal.line, r.line);
        EXPECT_EQ(read.refusal.value, r.value);
        // A refused file yields no codes, even when earlier rows were good.
        EXPECT_TRUE(read.codes.empty());
        const QString message = codesCsvRefusalText(read.refusal, kEnglish);
        // Only refusals tied to a line are checked for the "Line n:" prefix.
        if (r.line > 0) {
            EXPECT_TRUE(message.startsWith(QStringLiteral("Line %1:").arg(r.line))) << message.toStdString();
        }
        // Every refusal message ends with interface string 952, which in English reads "Nothing
        // was imported.", as the test below shows.
        EXPECT_TRUE(message.endsWith(uiText(kEnglish, 952))) << message.toStdString();
    }
}

TEST(CodesCsv, TheChosenRangeTakesOnlyItsApartmentsButEveryRowIsChecked)
{
    const QByteArray file = "1;1111\n50;5050\n150;1500\n";
    // Apartment 150 lies outside the unit's 1..100, but outside the chosen 1..60 too: skipped.
    CodesCsvRead read = readCodesCsv(file, {1, 100}, 1, 60);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.codes, (std::map<int, QString>{{1, QStringLiteral("1111")}, {50, QStringLiteral("5050")}}));
    read = readCodesCsv(file, {1, 100}, 40, 255);
    EXPECT_EQ(read.refusal.kind, Kind::OutsideUnitRange);
    EXPECT_EQ(read.refusal.line, 3);
    EXPECT_EQ(codesCsvRefusalText(read.refusal, kEnglish),
              QStringLiteral("Line 3: apartment 150 lies outside the apartments of the central unit (1 to 100). "
                             "Nothing was imported."));
    // A bad code outside the chosen range still refuses the file.
    read = readCodesCsv("1;1111\n200;12345\n", {1, 255}, 1, 10);
    EXPECT_EQ(read.refusal.kind, Kind::BadCode);
}

TEST(CodesCsv, SupportedApartmentsFollowTheAddressRange)
{
    SettingsModel model(kEnglish);
    model.setParameter(ParameterRow::AddressFrom, QStringLiteral("20"));
    model.setParameter(ParameterRow::AddressTo, QStringLiteral("120"));
    // supportedApartments takes its first and last apartments from the AddressFrom and AddressTo
    // parameters.
    const ApartmentRange range = supportedApartments(model);
    EXPECT_EQ(range.first, 20);
    EXPECT_EQ(range.last, 120);
}

} // namespace
