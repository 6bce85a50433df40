/*
 * Checks how the interface language is chosen, kept and written back. InterfaceLanguage remembers
 * the language in use before the last switch, and startUpInterfaceLanguage reads the Jezyk key of
 * the VELX section of velx.ini, falls back to the system locale when no usable key is there, and
 * writes the chosen number back. Each fixture test works on a velx.ini in its own temporary folder
 * and compares whole files byte for byte, so a write must change only the language line and keep
 * line ends, other sections and the file's own code page. A folder in the file's place, or a plain
 * file where a folder is needed, gives a reported failure instead of a replaced file.
 */
#include "ui_language/interface_language.h"

#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velx;

namespace {

// On a failed open this returns a marker that matches no expected ini, so a missing file fails the
// comparison instead of passing as empty.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// ASSERT_TRUE in a void helper returns only from this helper, so the calling test goes on and
// fails later, at its checks.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A velx.ini as the program and its other parts leave it: the test console's section with a
// Polish caption, the driver choice, the code source table, Windows line ends.
const QByteArray kSharedIni =
    "; velx settings\r\n"
    "[USB Test]\r\n"
    "8r_1=31\r\n"
    "8a_1=1\r\n"
    "8c_1=Przycisk wy\xc5\x9blij\r\n"
    "8c_2=Wy\xc5\x9blij\r\n"
    "\r\n"
    "[USB]\r\n"
    "Driver=libftdi\r\n"
    "\r\n"
    "[VELX]\r\n"
    "InstallerField=94637310\r\n"
    "Jezyk=7\r\n"
    "\r\n"
    "[Codes]\r\n"
    "SourceTable=builtin\r\n";

// Builds the expected file after a write by swapping only the language line of the shared ini. For
// example, "Jezyk=0" gives the same bytes with that one line changed and its CRLF kept.
QByteArray withLanguageLine(const QByteArray& line)
{
    QByteArray bytes = kSharedIni;
    bytes.replace("Jezyk=7", line);
    return bytes;
}

// QTemporaryDir gives each test an empty folder of its own and removes it afterwards.
class LanguageIniTest : public testing::Test {
protected:
    QString iniPath() const { return m_dir.filePath(QStringLiteral("velx.ini")); }
    QTemporaryDir m_dir;
};

} // namespace

// start sets both current and previous; each switchTo moves the current language into previous
// first.
TEST(InterfaceLanguage, SwitchKeepsThePreviousLanguage)
{
    InterfaceLanguage language;
    language.start(kPolish);
    EXPECT_EQ(language.previous(), kPolish);

    language.switchTo(kEnglish);
    EXPECT_EQ(language.previous(), kPolish);
    EXPECT_EQ(language.current(), kEnglish);

    language.switchTo(kGerman);
    EXPECT_EQ(language.previous(), kEnglish);
    EXPECT_EQ(language.current(), kGerman);
}

TEST_F(LanguageIniTest, StartUpReadsTheKeyAndWritesItBack)
{
    // A value counts only if it is a whole decimal number in range, so 7, -1, "abc", "" and "2x"
    // all give 0. Section and key names match in any case, blanks around key and value are
    // dropped, and the key in another section is ignored.
    const struct { const char* name; const char* content; int expected; } cases[] = {
        {"missing file", nullptr, 0},
        {"empty file", "", 0},
        {"no VELX section", "[USB]\nDriver=d2xx\n", 0},
        {"no key", "[VELX]\nInstallerField=1\n", 0},
        {"too large", "[VELX]\nJezyk=7\n", 0},
        {"negative", "[VELX]\nJezyk=-1\n", 0},
        {"not a number", "[VELX]\nJezyk=abc\n", 0},
        {"empty value", "[VELX]\nJezyk=\n", 0},
        {"trailing letters", "[VELX]\nJezyk=2x\n", 0},
        {"key elsewhere", "[USB Test]\nJezyk=2\n", 0},
        {"English", "[VELX]\nJezyk=1\n", 1},
        {"Slovak, blanks", "[VELX]\n Jezyk = 5 \n", 5},
        {"other case", "[velx]\njezyk=3\n", 3},
        {"test", "[VELX]\r\nJezyk=4\r\n", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first keeps the "missing file" case from reading what the previous
        // case wrote.
        QFile::remove(iniPath());
        if (c.content)
            writeBytes(iniPath(), c.content);

        // On a Polish system: a file without the key starts in Polish as well.
        const StartUpLanguage result = startUpInterfaceLanguage(iniPath(), QLocale(QLocale::Polish, QLocale::Poland));
        EXPECT_EQ(result.language, c.expected);
        // Every case writes: a missing file is created and a bad value is replaced, so "Jezyk=2x"
        // becomes "Jezyk=0".
        EXPECT_TRUE(result.written) << qPrintable(failureText(kEnglish, result.failure));
        const IniFile written = IniFile::load(iniPath());
        EXPECT_EQ(written.value(QStringLiteral("VELX"), QStringLiteral("Jezyk")),
                  QString::number(c.expected));
    }
}

TEST_F(LanguageIniTest, WritingTheLanguageLeavesEveryOtherByteAlone)
{
    writeBytes(iniPath(), kSharedIni);

    // The shared ini holds Jezyk=7, which is out of range, so the start falls to Polish and writes
    // 0 in its place.
    const StartUpLanguage result = startUpInterfaceLanguage(iniPath());
    EXPECT_EQ(result.language, kPolish);
    EXPECT_EQ(readBytes(iniPath()), withLanguageLine("Jezyk=0"));

    IniFile ini = IniFile::load(iniPath());
    // writeInterfaceLanguage returns a Failure that tests false on success.
    ASSERT_FALSE(writeInterfaceLanguage(ini, kGerman));
    EXPECT_EQ(readBytes(iniPath()), withLanguageLine("Jezyk=2"));
    EXPECT_EQ(IniFile::load(iniPath()).value(QStringLiteral("USB Test"), QStringLiteral("8c_1")),
              QString::fromUtf8("Przycisk wy\xc5\x9blij"));
}

TEST_F(LanguageIniTest, KeyIsAddedToTheExistingSection)
{
    QByteArray withoutKey = kSharedIni;
    // The key and its line end are taken out. The expected bytes show the key put back in the VELX
    // section, in its old place.
    withoutKey.replace("Jezyk=7\r\n", "");
    writeBytes(iniPath(), withoutKey);

    EXPECT_EQ(startUpInterfaceLanguage(iniPath(), QLocale(QLocale::Polish)).language, kPolish);
    EXPECT_EQ(readBytes(iniPath()), withLanguageLine("Jezyk=0"));
}

// A missing file, section or key, or an empty value, follows the locale: German or Polish systems
// get their own language, all others English. A key that is present but out of range gives Polish
// whatever the locale.
TEST_F(LanguageIniTest, AFirstStartSpeaksTheLanguageOfTheSystemAndAKeptChoiceHolds)
{
    const struct {
        const char* name;
        const char* content; // nullptr: no file
        QLocale locale;
        int expected;
    } cases[] = {
        {"no file, German", nullptr, QLocale(QLocale::German, QLocale::Austria), kGerman},
        {"no file, Polish", nullptr, QLocale(QLocale::Polish), kPolish},
        {"no file, English", nullptr, QLocale(QLocale::English, QLocale::UnitedKingdom), kEnglish},
        {"no file, French", nullptr, QLocale(QLocale::French), kEnglish},
        {"no file, C", nullptr, QLocale::c(), kEnglish},
        {"no key, German", "[USB Test]\n8c_1=x\n", QLocale(QLocale::German), kGerman},
        {"empty key, German", "[VELX]\nJezyk=\n", QLocale(QLocale::German), kGerman},
        {"kept Polish, German system", "[VELX]\nJezyk=0\n", QLocale(QLocale::German), kPolish},
        {"kept English, Polish system", "[VELX]\nJezyk=1\n", QLocale(QLocale::Polish), kEnglish},
        {"bad key, German system", "[VELX]\nJezyk=7\n", QLocale(QLocale::German), kPolish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniPath());
        if (c.content)
            writeBytes(iniPath(), c.content);
        const StartUpLanguage result = startUpInterfaceLanguage(iniPath(), c.locale);
        EXPECT_EQ(result.language, c.expected);
        // Kept from now on: the next start reads it, whatever the system says then.
        EXPECT_EQ(startUpInterfaceLanguage(iniPath(), QLocale(QLocale::French)).language, c.expected);
    }
}

TEST_F(LanguageIniTest, Windows1250FileIsReadAndKeptAsText)
{
    // The caption bytes are not UTF-8. The file must still be read, and written back with those
    // bytes unchanged.
    writeBytes(iniPath(), "[USB Test]\r\n8c_1=Przycisk wy\x9clij \xbf\xf3\xb3w\r\n"
                          "[VELX]\r\nJezyk=2\r\n");

    const StartUpLanguage result = startUpInterfaceLanguage(iniPath());
    EXPECT_EQ(result.language, kGerman);
    EXPECT_TRUE(result.written);
    // Written back in its own code page: the caption keeps its bytes.
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("[USB Test]\r\n8c_1=Przycisk wy\x9clij \xbf\xf3\xb3w\r\n"
                         "[VELX]\r\nJezyk=2\r\n"));
}

TEST_F(LanguageIniTest, AFileThatCannotBeReadIsNotReplaced)
{
    // With a folder at the ini's path, the start reports IsFolder, writes nothing and falls back
    // to Polish.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("velx.ini")));  // a folder in the way

    const StartUpLanguage result = startUpInterfaceLanguage(iniPath());
    EXPECT_EQ(result.language, kPolish);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.failure.kind, FailureKind::IsFolder);
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
}

TEST_F(LanguageIniTest, FailedWriteIsReported)
{
    writeBytes(m_dir.filePath(QStringLiteral("plain-file")), "x");
    // The ini's parent path is a plain file, so its folder cannot be made and the write reports
    // FolderNotMade.
    IniFile ini(m_dir.filePath(QStringLiteral("plain-file/velx.ini")));
    EXPECT_EQ(writeInterfaceLanguage(ini, kEnglish).kind, FailureKind::FolderNotMade);
}
