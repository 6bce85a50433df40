// velx-cli's display-text commands: transfers behind the service password, texts files,
// the .txt listing and the JSON form.

#include "cli_support.h"
#include "common/windows1250.h"
#include "session/admin_login.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace velx;
using namespace velx::testing;

namespace {

// The password whose hash TextsWorkspace writes to velx.ini; runs that give it pass the service
// check.
const QString kServicePassword = QStringLiteral("Serwis-42");

// A workspace whose velx.ini holds the service password's hash (few iterations: fast).
struct TextsWorkspace : CliWorkspace {
    TextsWorkspace()
    {
        // Only the Service role gets a hash here, under the key that adminHashKey names for it.
        writeAll(path("velx.ini"), "[VELX]\nJezyk=1\n[Admin]\n" + adminHashKey(AdminRole::Service).toUtf8() + '='
                                       + hashPassword(kServicePassword, 10000).toUtf8() + '\n');
    }
    CliRun run(QStringList args, const QByteArray& input = {}) const
    {
        // Every run is pointed at this workspace's ini, so callers pass only the command and its
        // options.
        args.prepend("--ini=" + path("velx.ini"));
        // input becomes the child's standard input, which is where a "--service-password -" run
        // reads its password.
        return runCli(args, QProcessEnvironment::systemEnvironment(), input);
    }
    // Six bytes per address from offset 1024 of unit.bin: address 105 is read from 1024 + 6 × 105
    // = 1654 up to 1659.
    QByteArray unitText(int address) const { return readAll(path("unit.bin")).mid(1024 + 6 * address, 6); }
};

// Both languages get exactly 84 entries. An index absent from a map becomes an empty string, since
// QMap::value returns a default QString.
QByteArray textsJson(int version, const QMap<int, QString>& standard, const QMap<int, QString>& additional)
{
    QJsonArray s, a;
    for (int n = 0; n < 84; ++n) {
        s.append(standard.value(n));
        a.append(additional.value(n));
    }
    return QJsonDocument(QJsonObject{{"format", "velx-texts"}, {"format_version", 1}, {"device", 1},
                                     {"central_version", version}, {"standard", s}, {"additional", a}})
        .toJson();
}

TEST(CliTexts, TransfersNeedTheServicePassword)
{
    TextsWorkspace w;
    writeAll(w.path("in.json"), textsJson(161, {{0, "AB"}}, {}));
    ASSERT_EQ(w.run({"import-texts-json", w.path("in.json"), w.path("in.vej")}).exitCode, 0);
    // Refused runs go through a simulator that logs frames to frames.log, so the log's absence
    // afterwards shows that no frame was sent before the password check.
    const QStringList log{"--simulator=log=" + w.path("frames.log")};
    // No password, a wrong one, and a wrong one on a write all end with exit code 1 and the same
    // message.
    const QList<QStringList> refused = {
        {"read-texts", w.path("out.vej")},
        {"read-texts", w.path("out.vej"), "--service-password", "wrong"},
        {"write-texts", w.path("in.vej"), "--yes", "--service-password", "t842"},
    };
    for (const QStringList& args : refused) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = w.run(log + args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("Wrong password!")) << run.err.toStdString();
    }
    // A refused read leaves no output file behind.
    EXPECT_FALSE(QFile::exists(w.path("out.vej")));
    EXPECT_FALSE(QFile::exists(w.path("frames.log"))); // the unit heard nothing
    // From standard input ("-"), which keeps it off the process list.
    const CliRun fromInput = w.run({w.sim(), "read-texts", w.path("out.vej"), "--service-password", "-"},
                                   kServicePassword.toUtf8() + "\n");
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err.toStdString();
    // 1188 bytes is the 12-byte header plus 168 texts of 7 bytes each (12 + 1176).
    EXPECT_EQ(readAll(w.path("out.vej")).size(), 1188);
}

TEST(CliTexts, WriteThenReadThroughTheUnit)
{
    TextsWorkspace w;
    // The file carries central_version 60, while the simulated unit reports 161, as the read-back
    // shows.
    writeAll(w.path("in.json"), textsJson(60, {{0, "AB"}, {83, "ŚŻĆŃ"}}, {{41, "ŁÓDŹ"}}));
    ASSERT_EQ(w.run({"import-texts-json", w.path("in.json"), w.path("in.vej")}).exitCode, 0);
    const CliRun write = w.run({w.sim(), "write-texts", w.path("in.vej"), "--yes", "--service-password", kServicePassword});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    // Texts are right-aligned in the unit's 6 bytes: "AB" gets four leading spaces.
    EXPECT_EQ(w.unitText(0), QByteArray("    AB"));
    // Standard text 83 lands at address 105, with its accented capitals stored as the plain
    // letters S, Z, C, N.
    EXPECT_EQ(w.unitText(105), QByteArray("  SZCN"));
    // Additional text 41 lands at address 169 and is not folded to plain letters: it holds two
    // spaces, then four bytes that are not the plain letters.
    EXPECT_EQ(w.unitText(169), QByteArray::fromHex("202005034404"));

    // --language 1 with --range 41-41 limits the read to additional text 41; every other text in
    // back.vej is left empty.
    const CliRun read = w.run({w.sim(), "read-texts", w.path("back.vej"), "--language", "1", "--range", "41-41",
                               "--service-password", kServicePassword});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const CliRun json = w.run({"texts-json", w.path("back.vej")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject back = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(back.value("central_version").toInt(), 161); // the unit's, not the file's
    // The read keeps the unit's padding spaces and turns the stored bytes back into the accented
    // letters.
    EXPECT_EQ(back.value("additional").toArray()[41].toString(), QStringLiteral("  ŁÓDŹ"));
    EXPECT_EQ(back.value("additional").toArray()[40].toString(), QString()); // not in the range
    EXPECT_EQ(back.value("standard").toArray()[0].toString(), QString());    // not in the language
}

// write-texts lists the texts it will change as the unit will show them; --dry-run stops
// there, and texts the unit already holds are not sent again.
TEST(CliTexts, WriteListsTheTextsItChangesAndDryRunWritesNothing)
{
    TextsWorkspace w;
    writeAll(w.path("in.json"), textsJson(161, {{3, "AB"}}, {{83, "XYZ"}}));
    ASSERT_EQ(w.run({"import-texts-json", w.path("in.json"), w.path("in.vej")}).exitCode, 0);
    // A snapshot of the unit image, so the test can show that the dry run changes nothing.
    const QByteArray before = readAll(w.path("unit.bin"));

    const CliRun dry = w.run({w.sim(), "write-texts", w.path("in.vej"), "--dry-run", "--service-password", kServicePassword});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    // The list goes to standard error with one line per changed text, old and new values each
    // padded to the unit's 6 characters.
    EXPECT_TRUE(dry.err.contains("Languages\n  Standard language - Texts, text 3: \"      \" → \"    AB\"\n"
                                 "  Additional language - Texts, text 83: \"      \" → \"   XYZ\"\n"))
        << dry.err.toStdString();
    EXPECT_EQ(readAll(w.path("unit.bin")), before);

    ASSERT_EQ(w.run({w.sim(), "write-texts", w.path("in.vej"), "--yes", "--service-password", kServicePassword}).exitCode, 0);
    EXPECT_EQ(w.unitText(3), QByteArray("    AB"));
    // A second, identical write is compared against the unit's texts first, and the image must
    // stay byte for byte the same.
    const QByteArray written = readAll(w.path("unit.bin"));
    const CliRun again = w.run({w.sim(), "write-texts", w.path("in.vej"), "--yes", "--service-password", kServicePassword});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains("The unit already holds these texts.")) << again.err.toStdString();
    EXPECT_EQ(readAll(w.path("unit.bin")), written);
}

TEST(CliTexts, WriteFailingPartWayIsToldAndFails)
{
    TextsWorkspace w;
    writeAll(w.path("in.json"), textsJson(161, {{0, "AB"}}, {}));
    ASSERT_EQ(w.run({"import-texts-json", w.path("in.json"), w.path("in.vej")}).exitCode, 0);
    // Silent after the unit's 168 texts were read for the list of changes, during the write.
    const CliRun write = w.run({w.sim("silent-after=350"), "write-texts", w.path("in.vej"), "--language", "0", "--yes",
                                "--no-backup", "--service-password", kServicePassword});
    EXPECT_EQ(write.exitCode, 1);
    for (const char* line : {"Transmission error occurred!", "Data were not saved in 100% to VELX.",
                             "It is recommended to repeat the operation"})
        EXPECT_TRUE(write.err.contains(line)) << write.err.toStdString();
}

TEST(CliTexts, ListingJsonAndRefusedFiles)
{
    TextsWorkspace w;
    writeAll(w.path("in.json"), textsJson(53, {{2, "ŁÓDŹ"}}, {{83, "Z"}}));
    ASSERT_EQ(w.run({"import-texts-json", w.path("in.json"), w.path("in.vej")}).exitCode, 0);
    // The listing is written in Windows-1250 with CR LF endings; with --language 0 its headings
    // are the Polish ones.
    ASSERT_EQ(w.run({"export-texts", w.path("in.vej"), w.path("out.txt"), "--language", "0"}).exitCode, 0);
    const QByteArray listing = readAll(w.path("out.txt"));
    EXPECT_TRUE(listing.startsWith("Jezyk podstawowy:\r\n0: \r\n1: \r\n2: " + encodeWindows1250(u"ŁÓDŹ") + "\r\n"));
    EXPECT_TRUE(listing.endsWith("\r\n83: Z\r\n"));
    // Both languages are listed: two headings plus 84 lines each make 170 CR LF endings, and the
    // last line is additional text 83.
    EXPECT_EQ(listing.count("\r\n"), 170);
    // Without an output path, the listing goes to standard output as UTF-8 with LF endings, here
    // with English headings.
    const CliRun shown = w.run({"export-texts", w.path("in.vej")});
    EXPECT_TRUE(shown.out.startsWith("Standard language\n0: \n1: \n2: ŁÓDŹ\n")) << shown.out.toStdString();

    // A text too long, or outside the code page, is refused with its place in the document.
    writeAll(w.path("long.json"), textsJson(161, {{3, "ABCDEFG"}}, {}));
    // "ABCDEFG" has 7 characters, one more than the 6 a text can hold. Refused input exits with 3,
    // and the message names the array and the index.
    const CliRun tooLong = w.run({"import-texts-json", w.path("long.json"), w.path("x.vej")});
    EXPECT_EQ(tooLong.exitCode, 3);
    EXPECT_TRUE(tooLong.err.contains("standard[3]")) << tooLong.err.toStdString();
    writeAll(w.path("cyr.json"), textsJson(161, {}, {{9, "Жук"}}));
    // Cyrillic letters have no Windows-1250 byte, so additional[9] is refused the same way.
    const CliRun cyrillic = w.run({"import-texts-json", w.path("cyr.json"), w.path("x.vej")});
    EXPECT_EQ(cyrillic.exitCode, 3);
    EXPECT_TRUE(cyrillic.err.contains("additional[9]")) << cyrillic.err.toStdString();
    // Neither refused import leaves x.vej behind.
    EXPECT_FALSE(QFile::exists(w.path("x.vej")));

    // Another version, and a file shorter than its header: message 700.
    QByteArray other = readAll(w.path("in.vej"));
    // Byte 8 of the header is rewritten to 52, making the file claim another version; tiny.vej is
    // 11 bytes, one short of the 12-byte header.
    other[8] = 52;
    writeAll(w.path("v52.vej"), other);
    writeAll(w.path("tiny.vej"), other.left(11));
    for (const char* name : {"v52.vej", "tiny.vej"}) {
        const CliRun run = w.run({"texts-json", w.path(name)});
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_TRUE(run.err.contains("This language file can not be open")) << run.err.toStdString();
    }
    // A short file with a good header: what it holds, and the user is told.
    writeAll(w.path("short.vej"), readAll(w.path("in.vej")).left(12 + 7 * 3));
    // The header plus three whole 7-byte texts gives 21 of the 1176 text bytes, enough for
    // standard text 2. The run warns about this and still exits with 0.
    const CliRun shortRun = w.run({"texts-json", w.path("short.vej")});
    EXPECT_EQ(shortRun.exitCode, 0);
    EXPECT_TRUE(shortRun.err.contains("holds 21 of the 1176")) << shortRun.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(shortRun.out.toUtf8()).object().value("standard").toArray()[2].toString(),
              QStringLiteral("ŁÓDŹ"));
}

} // namespace
