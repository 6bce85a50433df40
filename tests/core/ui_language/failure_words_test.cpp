#include "common/file_access.h"
#include "ui_language/result_words.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace velx;

namespace {

// What a failure's words must show of it.
enum Shows : unsigned { ShowsFile = 1, ShowsReason = 2, ShowsField = 4, ShowsFirst = 8, ShowsSecond = 16 };

struct KindCase {
    FailureKind kind;
    unsigned shows;
};

// Every kind the core reports to a user. (The string table's own kinds are worded for the
// log of a broken build and are left out.)
constexpr KindCase kKinds[] = {
    {FailureKind::NoFileName, 0},
    {FailureKind::CannotOpen, ShowsFile | ShowsReason},
    {FailureKind::ReadFailed, ShowsFile | ShowsReason},
    {FailureKind::IsFolder, ShowsFile},
    {FailureKind::NotRegularFile, ShowsFile},
    {FailureKind::TooLarge, ShowsFile | ShowsFirst},
    {FailureKind::FolderNotReplaced, ShowsFile},
    {FailureKind::SpecialNotReplaced, ShowsFile},
    {FailureKind::WriteFailed, ShowsFile | ShowsReason},
    {FailureKind::FolderNotMade, ShowsFile},
    {FailureKind::PdfNotStarted, ShowsFile},
    {FailureKind::NotText, ShowsFile},
    {FailureKind::MixedEncodings, ShowsFile | ShowsFirst | ShowsSecond},
    {FailureKind::NotAByte, ShowsFile | ShowsField | ShowsFirst},
    {FailureKind::TooManyValues, ShowsFile | ShowsFirst | ShowsSecond},
    {FailureKind::TooFewValues, ShowsFile | ShowsFirst | ShowsSecond},
    {FailureKind::LibraryNotLoaded, ShowsFile | ShowsReason},
    {FailureKind::LibraryIncomplete, ShowsFile},
    {FailureKind::NoLibftdi, 0},
    {FailureKind::UnknownOption, ShowsField},
    {FailureKind::OptionWithoutValue, ShowsField},
    {FailureKind::OptionBadValue, ShowsField | ShowsReason},
    {FailureKind::BackupDiffers, ShowsFile},
    {FailureKind::LanguageNeedsNumber, 0},
    {FailureKind::IniNeedsName, 0},
    {FailureKind::OptionNeedsValue, 0}, // "--rts", not "rts" in quotes
    {FailureKind::UnknownArgument, ShowsField},
    {FailureKind::UnknownDriver, ShowsField},
    {FailureKind::DriverCallFailed, ShowsFirst}, // a status without a name of its own; the call unquoted (below)
    {FailureKind::SimulatorStateNotRead, ShowsFile | ShowsReason},
    {FailureKind::SimulatorStateNotWritten, ShowsFile | ShowsReason},
    {FailureKind::SimulatorLogNotWritten, ShowsFile | ShowsReason},
};

Failure sample(FailureKind kind)
{
    Failure failure;
    failure.kind = kind;
    // A name with a tab (shown escaped) and a "%2" that must stay as it is.
    failure.file = QStringLiteral("/data/odd\tname%2.vel");
    failure.reason = QStringLiteral("Disk quota exceeded");
    failure.field = QStringLiteral("rts");
    failure.first = 4711;
    failure.second = 815;
    return failure;
}

} // namespace

TEST(FailureWords, EveryKindIsToldInPolishEnglishAndGermanWithWhatItConcerns)
{
    const QString shownFile = shownPath(sample(FailureKind::CannotOpen).file);
    ASSERT_TRUE(shownFile.contains(QStringLiteral("\\t")));
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const Failure failure = sample(c.kind);
        QStringList texts;
        for (const int language : {kPolish, kEnglish, kGerman}) {
            SCOPED_TRACE(language);
            const QString text = failureText(language, failure);
            EXPECT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("%\\d(?!\\.vel)"))))
                << "a placeholder left in: " << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1Char('\t'))) << "the raw name reached the text";
            EXPECT_EQ(text.contains(shownFile), (c.shows & ShowsFile) != 0) << text.toStdString();
            EXPECT_EQ(text.contains(failure.reason), (c.shows & ShowsReason) != 0) << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("\"rts\"")), (c.shows & ShowsField) != 0) << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("4711")), (c.shows & ShowsFirst) != 0) << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("815")), (c.shows & ShowsSecond) != 0) << text.toStdString();
            texts << text;
        }
        // Three languages, three wordings (the English one is no stand-in for the others).
        EXPECT_NE(texts[0], texts[1]);
        EXPECT_NE(texts[2], texts[1]);
    }
}

TEST(FailureWords, NoFailureHasNoWordsAndStandardInputIsNamedInTheLanguage)
{
    EXPECT_TRUE(failureText(kGerman, Failure{}).isEmpty());
    const Failure fromInput = failureOf(FailureKind::ReadFailed, QString::fromLatin1(kStandardInputName), "EIO");
    EXPECT_EQ(failureText(kEnglish, fromInput), QStringLiteral("standard input: could not be read: EIO"));
    EXPECT_EQ(failureText(kPolish, fromInput), QStringLiteral("standardowe wejście: nie można odczytać: EIO"));
    EXPECT_EQ(failureText(kGerman, fromInput), QStringLiteral("Standardeingabe: kann nicht gelesen werden: EIO"));
}

TEST(FailureWords, FailuresOfTheFileFunctionsReachTheWords)
{
    // A refused output, from the function that refuses it to the words a user reads.
    const Failure refused = outputRefusal(QStringLiteral("/"));
    EXPECT_EQ(failureText(kEnglish, refused), QStringLiteral("/: is a folder, not a file; it is not replaced"));
    EXPECT_EQ(failureText(kGerman, refused), QStringLiteral("/: ist ein Ordner, keine Datei; er wird nicht ersetzt"));
    const Failure device = readBoundedFile(QStringLiteral("/dev/null"), 1).failure;
    EXPECT_EQ(failureText(kPolish, device),
              QStringLiteral("/dev/null: to nie jest zwykły plik (urządzenie, potok lub gniazdo)"));
}

// A failed call of the cable's driver is told by the call's name and its status's name, as
// the USB test log and the status line show it; Polish and German have words of their own.
TEST(FailureWords, DriverCallsAreToldByTheirStatus)
{
    const std::pair<qint64, const char*> english[] = {
        {1, "FT_SetRTS - Invalid Handle..."},
        {2, "FT_SetRTS - Device Not Found...."},
        {3, "FT_SetRTS - Device Not Opened..."},
        {4, "FT_SetRTS - General IO Error..."},
        {5, "FT_SetRTS - Insufficient Resources..."},
        {6, "FT_SetRTS - Invalid Parameter ..."},
        {7, "FT_SetRTS - Invalid Baud Rate..."},
        {8, "FT_SetRTS - Device Not Opened For Writing..."},
        {10, "FT_SetRTS - Failed To Write Device..."},
        {12, "FT_SetRTS - EEPROM Error (status 12)..."},
        {16, "FT_SetRTS - Invalid Arguments..."},
        {17, "FT_SetRTS - Not Supported..."},
        {18, "FT_SetRTS - Driver Error (status 18)..."},
    };
    for (const auto& [status, words] : english) {
        SCOPED_TRACE(status);
        const Failure failure = driverCallFailure("FT_SetRTS", status);
        EXPECT_EQ(failureText(kEnglish, failure), QString::fromLatin1(words));
        for (const int language : {kPolish, kGerman}) {
            const QString text = failureText(language, failure);
            EXPECT_TRUE(text.startsWith(QStringLiteral("FT_SetRTS - "))) << text.toStdString();
            EXPECT_NE(text, failureText(kEnglish, failure));
        }
    }
    EXPECT_EQ(failureText(kPolish, driverCallFailure("FT_Write", 4)), "FT_Write - Ogólny błąd wejścia/wyjścia...");
    EXPECT_EQ(failureText(kGerman, driverCallFailure("FT_Close", 13)), "FT_Close - EEPROM-Fehler (Status 13)...");
}
