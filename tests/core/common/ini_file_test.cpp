/*
 * Covers IniFile, which is built from bytes or loaded from a path, read with value and contains,
 * changed with setValue, and written with toBytes or save. The tests fix how keys are found and
 * require that an edit rewrites only the line it concerns while keeping line ends and the
 * byte-order mark. They also fix encoding: UTF-8 first, Windows-1250 when the bytes are not valid
 * UTF-8. A file mixing both encodings, holding binary data or too large is reported through
 * failure() and never saved. chooseIniFilePath and iniFilePath decide where the file lives.
 */
#include "common/ini_file.h"
#include "ui_language/result_words.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velx;

namespace {

// Builds a QString from a UTF-8 literal so non-ASCII keys and values compare as text.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Section and key names match without regard to case, and blanks around the key and the value are
// trimmed. A line starting with ; is a comment, and a value runs from the first = to the end of
// its line. A key before any section is not found under any section, and of two sections with the
// same name only the first is read.
TEST(IniFile, ValuesAreFoundLikeThePlatformFindsThem)
{
    const IniFile ini = IniFile::fromBytes(
        "Jezyk=4\n"                    // before any section: belongs to none
        "[USB Test]\n"
        "  8r_1 =  31 \n"
        ";8a_1=9\n"                    // a comment, not a key
        "8c_1=Przycisk wy\xc5\x9blij\n"
        "[Codes]\n"
        "SourceTable=a=b\n"
        "[VELX]\n"
        "Jezyk=1\n"
        "[velx]\n"
        "Jezyk=2\n");                  // a second section of the same name is not read

    EXPECT_EQ(ini.value(text("usb test"), text("8R_1")), text("31"));
    EXPECT_EQ(ini.value(text("USB Test"), text("8c_1")), text("Przycisk wy\xc5\x9blij"));
    EXPECT_FALSE(ini.contains(text("USB Test"), text("8a_1")));
    EXPECT_EQ(ini.value(text("USB Test"), text("8a_1"), text("0")), text("0"));
    EXPECT_EQ(ini.value(text("Codes"), text("SourceTable")), text("a=b"));
    EXPECT_EQ(ini.value(text("VELX"), text("Jezyk")), text("1"));
    EXPECT_FALSE(ini.contains(text("USB"), text("Driver")));
    // The bytes are valid UTF-8 throughout, so the fallback is not used.
    EXPECT_FALSE(ini.readAsWindows1250());
}

// Each case applies one setValue and compares the exact bytes. A replaced value loses its trailing
// blanks while the blanks around = stay, and the existing key and section spellings are kept. A
// new key goes after the section's last entry, before blank lines, and additions reuse the file's
// CRLF when it has them. An empty file gets a new section with LF. A key appended to a last
// section that lacks a final line break gets none either. Each CR or LF inside a value becomes a
// space, so "one\r\ntwo" is stored as "one  two".
TEST(IniFile, SettingAValueChangesNothingElse)
{
    const struct {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    } cases[] = {
        {"value replaced, blanks around = kept", "[VELX]\r\nJezyk = 7   \r\n[USB]\r\nDriver=d2xx\r\n",
         "VELX", "Jezyk", "1", "[VELX]\r\nJezyk = 1\r\n[USB]\r\nDriver=d2xx\r\n"},
        {"key spelling kept", "[velx]\nJEZYK=3\n", "VELX", "Jezyk", "0", "[velx]\nJEZYK=0\n"},
        {"key added before the blank line", "[VELX]\nInstallerField=1\n\n[USB]\nDriver=x\n",
         "VELX", "Jezyk", "2", "[VELX]\nInstallerField=1\nJezyk=2\n\n[USB]\nDriver=x\n"},
        {"key added to a last section without final line break", "[A]\nx=1\n[VELX]\nInstallerField=1",
         "VELX", "Jezyk", "2", "[A]\nx=1\n[VELX]\nInstallerField=1\nJezyk=2"},
        {"section added, line ends of the file used", "[USB]\r\nDriver=x",
         "VELX", "Jezyk", "5", "[USB]\r\nDriver=x\r\n[VELX]\r\nJezyk=5\r\n"},
        {"empty file", "", "VELX", "Jezyk", "0", "[VELX]\nJezyk=0\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[VELX]\nJezyk=1\n", "VELX", "Jezyk", "2",
         "\xEF\xBB\xBF[VELX]\nJezyk=2\n"},
        {"line break in a value", "[USB Test]\n8c_1=a\n", "USB Test", "8c_1", "one\r\ntwo",
         "[USB Test]\n8c_1=one  two\n"},
        {"Polish caption", "[USB Test]\n8c_1=Wy\xc5\x9blij\n", "USB Test", "8c_2", "Zapisz \xc5\xbc",
         "[USB Test]\n8c_1=Wy\xc5\x9blij\n8c_2=Zapisz \xc5\xbc\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = IniFile::fromBytes(c.before);
        ini.setValue(text(c.section), text(c.key), text(c.value));
        EXPECT_EQ(ini.toBytes(), c.after);
        // Reading back gives the stored form, with every CR and LF of the value already turned
        // into a space.
        EXPECT_EQ(ini.value(text(c.section), text(c.key)),
                  text(c.value).replace(QLatin1Char('\r'), QLatin1Char(' '))
                      .replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
}

TEST(IniFile, UnchangedDocumentIsWrittenBackByteForByte)
{
    const QByteArray original =
        "; comment\r\n[USB Test]\r\n8c_1=Przycisk wy\xc5\x9blij\r\n\r\n  [VELX] \n"
        "Jezyk=1\r\nodd line without equals\n\t\n[Codes]\nSourceTable=x";
    // Comments, a blank line, an indented section header with a trailing space, a line without =,
    // mixed CRLF and LF, and a missing final break all survive unchanged.
    EXPECT_EQ(IniFile::fromBytes(original).toBytes(), original);
    // A second byte-order mark after the first is part of the text (found by fuzzing).
    const QByteArray twoMarks = "\xEF\xBB\xBF\xEF\xBB\xBF;\n[VELX]\nJezyk=1\n";
    EXPECT_EQ(IniFile::fromBytes(twoMarks).toBytes(), twoMarks);
}

// These bytes are not valid UTF-8, so the whole file is decoded as Windows-1250, and the value
// reads as the same text as its UTF-8 literal below.
TEST(IniFile, Windows1250IsTheFallbackForInvalidUtf8)
{
    const IniFile ini = IniFile::fromBytes("[USB Test]\n8c_1=Wy\x9clij \xa3\xf3\x64\x9f\n");
    EXPECT_TRUE(ini.readAsWindows1250());
    EXPECT_EQ(ini.value(text("USB Test"), text("8c_1")), text("Wy\xc5\x9blij \xc5\x81\xc3\xb3" "d\xc5\xba"));
}

// After two edits, only the changed line and the appended section differ. Both are encoded back to
// Windows-1250 and use the file's CRLF, while the comment line keeps its original bytes.
TEST(IniFile, WindowsCodePageFileKeepsItsBytesWhereNothingChanged)
{
    const QByteArray original("; Uwagi: \x9cwieca \xb3\xf3\x64\x9f\r\n[VELX]\r\nJezyk=1\r\n");
    IniFile ini = IniFile::fromBytes(original);
    ASSERT_TRUE(ini.readAsWindows1250());
    EXPECT_EQ(ini.toBytes(), original);
    ini.setValue(text("VELX"), text("Jezyk"), text("2"));
    ini.setValue(text("USB Test"), text("8c_1"), QString::fromUtf8("Wyślij"));
    EXPECT_EQ(ini.toBytes(), QByteArray("; Uwagi: \x9cwieca \xb3\xf3\x64\x9f\r\n[VELX]\r\nJezyk=2\r\n"
                                        "[USB Test]\r\n8c_1=Wy\x9clij\r\n"));
}

// A file edited in two encodings: each line is read in its own, the lines are named, and the
// file is never written back (one encoding for all would change the other lines' bytes).
TEST(IniFile, FileMixingEncodingsIsReadLineByLineReportedAndNotWrittenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velx.ini"));
    const QByteArray bytes("[VELX]\r\nJezyk=2\r\n"
                           "[USB Test]\r\n8c_1=Wy\xc5\x9blij\r\n"  // line 4: UTF-8
                           "8c_2=\xa3\xf3\x64\x9f\r\n");             // line 5: Windows-1250
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    IniFile ini = IniFile::load(path);
    const QString error = failureText(kEnglish, ini.failure());
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("line 5 is not UTF-8"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("line 4 is UTF-8"))) << error.toStdString();
    EXPECT_EQ(ini.value(text("VELX"), text("Jezyk")), text("2"));
    EXPECT_EQ(ini.value(text("USB Test"), text("8c_1")), text("Wy\xc5\x9blij"));
    EXPECT_EQ(ini.value(text("USB Test"), text("8c_2")), text("\xc5\x81\xc3\xb3" "d\xc5\xba"));

    ini.setValue(text("VELX"), text("Jezyk"), text("1"));
    // save hands back the failure stored at load time instead of writing, so the bytes on disk
    // stay as they were.
    EXPECT_EQ(ini.save(), ini.failure());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);

    // Lines outside ASCII in one encoding only are no mixture.
    for (const QByteArray& one : {QByteArray("[a]\nk=\xa3\xf3\x64\x9f\nj=\x9c\n"), QByteArray("[a]\nk=\xc5\x81\nj=x\n")}) {
        QFile g(path);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(one);
        g.close();
        const Failure none = IniFile::load(path).failure();
        EXPECT_FALSE(none) << failureText(kEnglish, none).toStdString();
    }
}

// The first file holds NUL bytes, given by an explicit length of 18 so they are not cut off; the
// second is one byte over 1 MiB. Both fail at load with the path named, read no values and refuse
// to save, and the binary file keeps its bytes.
TEST(IniFile, FileThatIsNotTextOrTooLargeIsNeitherReadNorWrittenOver)
{
    QTemporaryDir dir;
    const QString binary = dir.filePath(QStringLiteral("velx.ini"));
    const QByteArray bytes("[VELX]\nJezyk=2\n\0\x01\x02", 18);
    {
        QFile f(binary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QString huge = dir.filePath(QStringLiteral("huge.ini"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1024 * 1024 + 1, ';'));
    }
    for (const QString& path : {binary, huge}) {
        SCOPED_TRACE(path.toStdString());
        IniFile ini = IniFile::load(path);
        const QString error = failureText(kEnglish, ini.failure());
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_FALSE(ini.contains(text("VELX"), text("Jezyk")));
        ini.setValue(text("VELX"), text("Jezyk"), text("1"));
        const QString saveError = failureText(kEnglish, ini.save());
        EXPECT_TRUE(saveError.contains(path)) << saveError.toStdString();
    }
    QFile f(binary);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

// save makes the missing folders config/velx before writing, and the file then holds exactly
// toBytes().
TEST(IniFile, SaveWritesTheFileAndCreatesItsFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/velx/velx.ini"));
    IniFile ini(path);
    ini.setValue(text("VELX"), text("Jezyk"), text("2"));
    const Failure failed = ini.save();
    ASSERT_FALSE(failed) << qPrintable(failureText(kEnglish, failed));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ini.toBytes());
    EXPECT_EQ(IniFile::load(path).value(text("VELX"), text("Jezyk")), text("2"));
}

// A regular file stands where a folder is needed, so the folder cannot be made. An IniFile with no
// path refuses to save with NoFileName.
TEST(IniFile, FailedSaveIsReportedAndLeavesNoFile)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    IniFile ini(dir.filePath(QStringLiteral("not-a-folder/velx.ini")));
    ini.setValue(text("VELX"), text("Jezyk"), text("1"));
    EXPECT_EQ(ini.save().kind, FailureKind::FolderNotMade);
    EXPECT_EQ(IniFile(QString()).save().kind, FailureKind::NoFileName);
}

// A writable program folder is chosen and the write probe is removed. A missing one falls back to
// the user folder, as do the listed install locations, without any probe.
TEST(IniFilePath, ProgramFolderWhenWritableElseUserFolder)
{
    QTemporaryDir programFolder;
    QTemporaryDir userFolder;
    EXPECT_EQ(chooseIniFilePath(programFolder.path(), userFolder.path()),
              programFolder.filePath(QStringLiteral("velx.ini")));
    // No leftovers from the write probe.
    EXPECT_TRUE(QDir(programFolder.path()).isEmpty());

    const QString missing = programFolder.filePath(QStringLiteral("gone"));
    EXPECT_EQ(chooseIniFilePath(missing, userFolder.path()),
              userFolder.filePath(QStringLiteral("velx.ini")));

    // An installed program never writes beside itself, not even as root (no probe is made there).
    for (const char* installed : {"/usr/bin", "/usr/local/bin", "/opt/velx/bin"})
        EXPECT_EQ(chooseIniFilePath(QString::fromLatin1(installed), userFolder.path()),
                  userFolder.filePath(QStringLiteral("velx.ini")))
            << installed;
}

// applicationDirPath needs a QCoreApplication to exist. An empty override restores the default
// beside the program.
TEST(IniFilePath, OverrideAndDefault)
{
    int argc = 1;
    char name[] = "test_ini_file";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    EXPECT_EQ(iniFilePath(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velx.ini")));
    setIniFilePathOverride(QStringLiteral("/tmp/elsewhere/velx.ini"));
    EXPECT_EQ(iniFilePath(), QStringLiteral("/tmp/elsewhere/velx.ini"));
    setIniFilePathOverride(QString());
    EXPECT_EQ(iniFilePath(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velx.ini")));
}
