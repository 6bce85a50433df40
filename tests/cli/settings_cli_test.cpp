/*
 * Runs velx-cli through runCli as a separate process and checks its exit codes, standard output,
 * standard error and the bytes of the files it leaves behind. Each test chains commands: new
 * creates a 2111-byte .vel file whose 1024-byte settings image starts at file offset 63, and
 * export-json turns it into JSON for the test to edit. import-json or import-codes then writes it
 * back, and diff or a second export compares the results. The simulated unit selected by w.sim()
 * keeps its memory in unit.bin, which read-settings and write-settings go through. The exit codes
 * checked are 0 for success, 1 for a unit or transfer failure (and for diff, for files that
 * differ), 2 for a usage error and 3 for a file or content error.
 */
#include "cli/cli_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using velx::testing::readAll;
using velx::testing::runCli;
using velx::testing::writeAll;

namespace {

using Workspace = velx::testing::CliWorkspace;

} // namespace

// Full round trip: new, write to the simulated unit, read back into b.vel, then diff must print
// nothing and exit 0.
TEST(CliSettings, NewWriteReadDiffRoundTrip)
{
    Workspace w;
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);
    const QByteArray a = readAll(w.path("a.vel"));
    // 2111 bytes in total: the settings image occupies file bytes 63..1086 (kSettingsInFile
    // below), and the bytes around it are checked only by size here.
    ASSERT_EQ(a.size(), 2111);

    const auto write = runCli({w.sim(), "write-settings", w.path("a.vel"), "--yes"});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    // The unit's memory file holds the written blocks 0..127.
    const QByteArray unit = readAll(w.path("unit.bin"));
    // unit.bin is 2560 bytes, but only its first 1024 (128 blocks of 8 bytes) hold the settings
    // image.
    ASSERT_EQ(unit.size(), 2560);
    EXPECT_EQ(unit.left(1024), a.mid(63, 1024));

    const auto read = runCli({w.sim(), "read-settings", w.path("b.vel")});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const auto diff = runCli({"diff", w.path("a.vel"), w.path("b.vel")});
    EXPECT_EQ(diff.exitCode, 0) << diff.out.toStdString();
    EXPECT_TRUE(diff.out.isEmpty());
}

TEST(CliSettings, NewForAnOlderCentralAndItsForcedValues)
{
    Workspace w;
    ASSERT_EQ(runCli({"new", w.path("n53.vel"), "--central", "53"}).exitCode, 0);
    const auto exported = runCli({"export-json", w.path("n53.vel")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(exported.out.toUtf8()).object();
    EXPECT_EQ(doc["central_version"].toInt(), 53);
    EXPECT_EQ(doc["code_table"].toString(), "0000");
    // Options are zero-based in JSON, so option 3 is index 2.
    EXPECT_TRUE(doc["options"].toArray()[2].toBool());   // option 3 "Work with module" forced to Yes
    EXPECT_EQ(doc["io_modules"].toArray()[1].toObject()["function"].toInt(), 0);
    EXPECT_EQ(doc["parameters"].toObject()["installer_password"].toString(), "7310");
    // The version-53 document has no admin code, so the field is exported as null.
    EXPECT_TRUE(doc["parameters"].toObject()["admin_code"].isNull());

    // 157 is not accepted as a central version; it is treated as a usage error (exit 2).
    EXPECT_EQ(runCli({"new", w.path("x.vel"), "--central", "157"}).exitCode, 2);
}

TEST(CliSettings, DiffReportsChangedFields)
{
    Workspace w;
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);
    const auto exported = runCli({"export-json", w.path("a.vel"), w.path("a.json")});
    ASSERT_EQ(exported.exitCode, 0);
    QJsonObject doc = QJsonDocument::fromJson(readAll(w.path("a.json"))).object();
    QJsonObject parameters = doc["parameters"].toObject();
    parameters["lock_time"] = 7;
    doc["parameters"] = parameters;
    QJsonArray codes = doc["codes"].toArray();
    const QString oldCode = codes[4].toString();
    codes[4] = "1234";
    doc["codes"] = codes;
    writeAll(w.path("b.json"), QJsonDocument(doc).toJson());
    ASSERT_EQ(runCli({"import-json", w.path("b.json"), w.path("b.vel")}).exitCode, 0);

    // In the window's terms by default (apartment 5 is codes[4]), JSON paths on request.
    const auto diff = runCli({"diff", w.path("a.vel"), w.path("b.vel")});
    EXPECT_EQ(diff.exitCode, 1);
    // The default output uses the window's labels with one-based apartments, so codes[4] appears
    // as apartment 5; exit 1 means the files differ.
    EXPECT_EQ(diff.out, QStringLiteral("Settings\n  Apartment 5, Access code: %1 → 1234\n  Lock time [s]: 4 → 7\n").arg(oldCode));
    const auto paths = runCli({"diff", w.path("a.vel"), w.path("b.vel"), "--json-paths"});
    EXPECT_EQ(paths.exitCode, 1);
    // --json-paths prints zero-based JSON paths, quotes strings, and uses an ASCII "->" arrow.
    EXPECT_EQ(paths.out, QStringLiteral("codes[4]: \"%1\" -> \"1234\"\nparameters.lock_time: 4 -> 7\n").arg(oldCode));

    // A single file is a usage error (2); a second file that does not exist is a file error (3).
    EXPECT_EQ(runCli({"diff", w.path("a.vel")}).exitCode, 2);
    EXPECT_EQ(runCli({"diff", w.path("a.vel"), w.path("missing.vel")}).exitCode, 3);
}

// write-settings lists what it will change on stderr before the first block; --dry-run stops
// there, and a unit that already holds the settings is not written to at all.
TEST(CliSettings, WriteListsItsChangesAndDryRunWritesNothing)
{
    Workspace w;
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);
    ASSERT_EQ(runCli({"export-json", w.path("a.vel"), w.path("a.json")}).exitCode, 0);
    QJsonObject doc = QJsonDocument::fromJson(readAll(w.path("a.json"))).object();
    QJsonArray codes = doc["codes"].toArray();
    // codes[32] is apartment 33 and ringing[254] is apartment 255, so the two changes fall in
    // different parts of the settings, shown under "Settings" and "Settings part 2".
    const QString oldCode = codes[32].toString();
    codes[32] = "1234";
    doc["codes"] = codes;
    QJsonArray ringing = doc["ringing"].toArray();
    QJsonObject last = ringing[254].toObject();
    last["rings"] = 5;
    ringing[254] = last;
    doc["ringing"] = ringing;
    writeAll(w.path("b.json"), QJsonDocument(doc).toJson());
    ASSERT_EQ(runCli({"import-json", w.path("b.json"), w.path("b.vel")}).exitCode, 0);
    const auto first = runCli({w.sim(), "write-settings", w.path("a.vel"), "--yes", "--no-backup"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QByteArray unit = readAll(w.path("unit.bin"));

    // --dry-run does not need --yes: it prints the planned changes to stderr and stops before any
    // block is written.
    const auto dry = runCli({w.sim(), "write-settings", w.path("b.vel"), "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.err.contains(QStringLiteral("Settings\n  Apartment 33, Access code: %1 → 1234\n"
                                                "Settings part 2\n  Apartment 255, Rings number: 2 → 5\n")
                                     .arg(oldCode)))
        << dry.err.toStdString();
    EXPECT_TRUE(dry.out.isEmpty());
    // unit.bin is unchanged byte for byte after the dry run.
    EXPECT_EQ(readAll(w.path("unit.bin")), unit);

    const auto write = runCli({w.sim(), "write-settings", w.path("b.vel"), "--yes", "--no-backup"});
    EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("Apartment 33, Access code")) << write.err.toStdString();
    const QByteArray written = readAll(w.path("unit.bin"));
    EXPECT_NE(written, unit);

    // The same file again: nothing to change, nothing written, and no backup made for it.
    const auto again = runCli({w.sim(), "write-settings", w.path("b.vel"), "--yes"},
                              [&] {
                                  // Points the per-user data folder into the workspace, so a
                                  // backup, had one been made, would land where the last check
                                  // looks.
                                  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                                  env.insert("XDG_DATA_HOME", w.path("data"));
                                  return env;
                              }());
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains("The unit already holds these settings.")) << again.err.toStdString();
    EXPECT_FALSE(again.err.contains("Access code")) << again.err.toStdString();
    EXPECT_EQ(readAll(w.path("unit.bin")), written);
    // The backup folder does not exist, because the write was skipped before a backup was made.
    EXPECT_FALSE(QDir(w.path("data/velx/backups")).exists());

    // Without --yes or --dry-run and no terminal to ask on: refused before the unit is read.
    EXPECT_EQ(runCli({w.sim(), "write-settings", w.path("a.vel")}).exitCode, 2);
}

TEST(CliSettings, ImportJsonNamesTheFirstBadField)
{
    Workspace w;
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);
    ASSERT_EQ(runCli({"export-json", w.path("a.vel"), w.path("a.json")}).exitCode, 0);
    const QJsonObject good = QJsonDocument::fromJson(readAll(w.path("a.json"))).object();

    // Each case pairs a dotted or indexed JSON path with a value that must be rejected; the same
    // path must then appear in the error message.
    struct Case { const char* path; QJsonValue value; };
    const Case cases[] = {
        {"parameters.lock_time", 11},
        {"parameters.delay", 35},
        {"parameters.admin_code", "12345"},
        {"ringing[3].tone", 17},
        {"codes[0]", "12a4"},
        {"hotel_zones[9].shift", 256},
        {"extra_numbers[1].number", 65536},
        {"options[15]", 1},
        {"intro[0]", "TOO LONG"},
        {"central_version", 157},
    };
    for (const auto& c : cases) {
        QJsonObject doc = good;
        // Set the value at the dotted/indexed path.
        const QStringList parts = QString::fromLatin1(c.path).split('.');
        // Returns a copy of the container with one member replaced: a plain name sets that key of
        // an object, and "key[i]" sets element i of the array stored under key. A copy is returned
        // because the Qt JSON values are changed by value and written back by the caller.
        const auto setIn = [&](QJsonValue container, const QString& part, const QJsonValue& value) -> QJsonValue {
            const int bracket = part.indexOf('[');
            if (bracket < 0) {
                QJsonObject o = container.toObject();
                o[part] = value;
                return o;
            }
            const QString key = part.left(bracket);
            // The text after '[' with its last character dropped is the index: "ringing[3]" gives
            // key "ringing" and index 3.
            const int index = part.mid(bracket + 1).chopped(1).toInt();
            QJsonObject o = container.toObject();
            QJsonArray array = o[key].toArray();
            array[index] = value;
            o[key] = array;
            return o;
        };
        // Only one or two levels are handled. For "ringing[3].tone" the element ringing[3] is
        // taken, its "tone" is set, and the element is stored back through setIn with the outer
        // part "ringing[3]".
        if (parts.size() == 1) {
            doc = setIn(doc, parts[0], c.value).toObject();
        } else {
            const QString outer = parts[0];
            const int bracket = outer.indexOf('[');
            QJsonValue inner;
            if (bracket < 0)
                inner = setIn(doc[outer], parts[1], c.value);
            else
                inner = setIn(doc[outer.left(bracket)].toArray()[outer.mid(bracket + 1).chopped(1).toInt()], parts[1], c.value);
            doc = setIn(doc, outer, inner).toObject();
        }
        writeAll(w.path("bad.json"), QJsonDocument(doc).toJson());
        const auto run = runCli({"import-json", w.path("bad.json"), w.path("bad.vel")});
        EXPECT_EQ(run.exitCode, 3) << c.path;
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.path))) << c.path << ": " << run.err.toStdString();
        // No output file is created for any rejected document.
        EXPECT_FALSE(QFile::exists(w.path("bad.vel"))) << c.path;
    }
}

TEST(CliSettings, TransferFailures)
{
    Workspace w;
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);

    // A wrong installer password fails the read with exit 1 and leaves no output file.
    const auto wrongRead = runCli({w.sim(), "read-settings", w.path("r.vel"), "--password", "94631111"});
    EXPECT_EQ(wrongRead.exitCode, 1);
    EXPECT_TRUE(wrongRead.err.contains("Installer password is incorrect!"));
    EXPECT_FALSE(QFile::exists(w.path("r.vel")));

    const QString log = w.path("frames.log");
    const auto wrongWrite = runCli({w.sim("log=" + log), "write-settings", w.path("a.vel"), "--yes", "--password", "1234"});
    EXPECT_EQ(wrongWrite.exitCode, 1);
    EXPECT_TRUE(wrongWrite.err.contains("Installer password is incorrect!"));
    // Neither byte pattern appears in the simulator's frame log, so a refused password ends the
    // exchange before those frames are sent.
    EXPECT_FALSE(readAll(log).contains("56 ")); // no block was sent
    EXPECT_FALSE(readAll(log).contains("22 01 24"));

    // silent-after makes the simulator stop answering partway through the read; the read error
    // line must appear exactly four times before the read is abandoned.
    const auto silent = runCli({w.sim("silent-after=43"), "read-settings", w.path("s.vel")});
    EXPECT_EQ(silent.exitCode, 1);
    EXPECT_EQ(silent.err.count("VELX central reading error!40"), 4);
    EXPECT_TRUE(silent.err.contains("Transmission error occurred!\nData were not readed from VELX."));
    EXPECT_FALSE(QFile::exists(w.path("s.vel")));

    QFile::remove(log);
    const auto failedWrite =
        // Silent after the unit's settings were read for the list of changes, during the write.
        runCli({w.sim("silent-after=280,log=" + log), "write-settings", w.path("a.vel"), "--yes", "--no-backup"});
    EXPECT_EQ(failedWrite.exitCode, 1);
    EXPECT_TRUE(failedWrite.err.contains("Data were not saved in 100% to VELX."));
    // With silent-after=280 the unit falls silent during the write itself, and the frame log ends
    // with the same pattern the wrong-password case never reached.
    EXPECT_TRUE(readAll(log).endsWith("22 01 24\n"));

    // --simulator=absent stands for no unit on the cable; opening the transmission fails with exit
    // 1.
    const auto noCable = runCli({"--simulator=absent", "read-settings", w.path("n.vel")});
    EXPECT_EQ(noCable.exitCode, 1);
    EXPECT_TRUE(noCable.err.contains("Can not open the transmission!"));

    // Without a terminal and without --yes nothing is opened at all.
    QFile::remove(log);
    const auto unconfirmed = runCli({w.sim("log=" + log), "write-settings", w.path("a.vel")});
    EXPECT_EQ(unconfirmed.exitCode, 2);
    // The log file was never created, so the simulator was not even opened before the refusal.
    EXPECT_FALSE(QFile::exists(log));
}

TEST(CliSettings, SimulatorFilesThatCannotBeWrittenAreReported)
{
    Workspace w;
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);
    const QString state = w.path("missing/unit.bin");
    // The simulator's state file sits in a folder that does not exist, so the write fails with
    // exit 1 and the message names that path.
    const auto write = runCli({"--simulator=state=" + state, "write-settings", w.path("a.vel"), "--yes"});
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_TRUE(write.err.contains(state)) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("Data were not saved in 100% to VELX.")) << write.err.toStdString();

    // The unit still answers; the user learns that its frames were not logged.
    const QString log = w.path("missing/frames.log");
    const auto info = runCli({"--simulator=log=" + log, "info"});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    // A log that cannot be written is reported exactly once, and the command still succeeds.
    EXPECT_EQ(info.err.count(log), 1) << info.err.toStdString();
}

TEST(CliSettings, FileErrorsAndCodeImport)
{
    Workspace w;
    ASSERT_EQ(runCli({"new", w.path("into.vel")}).exitCode, 0);
    QByteArray from = readAll(w.path("into.vel"));
    // Byte 8 of the file is the version field (see the "35000000" check further down).
    from[8] = 39; // version field: a generation with 64 apartments
    for (int n = 1; n <= 255; ++n) {
        // Apartment n's code sits in settings bytes 2n and 2n+1, each holding two digits: n = 1
        // gives the bytes 1 and 7, read back as "0107".
        from[63 + 2 * n] = static_cast<char>(n % 100);
        from[63 + 2 * n + 1] = 0x07;
    }
    writeAll(w.path("from.vel"), from);

    ASSERT_EQ(runCli({"import-codes", w.path("from.vel"), w.path("into.vel"), "--range", "1-255"}).exitCode, 0);
    const auto exported = runCli({"export-json", w.path("into.vel")});
    const QJsonArray codes = QJsonDocument::fromJson(exported.out.toUtf8()).object()["codes"].toArray();
    EXPECT_EQ(codes[0].toString(), "0107");
    // codes[63] is apartment 64: n % 100 = 64 and 7 give "6407".
    EXPECT_EQ(codes[63].toString(), "6407");
    // Apartment 65 would be "6507" if it were imported, but the version-39 source holds only 64
    // apartments, even though --range asked for 1-255.
    EXPECT_NE(codes[64].toString(), "6507"); // apartments above 64 keep their codes

    // A file of another device is refused and nothing is written.
    QByteArray other = from;
    // Changing byte 4 marks the file as belonging to another device; the import is refused with
    // exit 3 and the target is left byte for byte as it was.
    other[4] = 2;
    writeAll(w.path("other.vel"), other);
    const QByteArray before = readAll(w.path("into.vel"));
    const auto refused = runCli({"import-codes", w.path("other.vel"), w.path("into.vel"), "--range", "1-10"});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains("intended for another device"));
    EXPECT_EQ(readAll(w.path("into.vel")), before);
    EXPECT_EQ(runCli({"export-json", w.path("other.vel")}).exitCode, 3);
    // A version-39 file cannot be exported to JSON (exit 3), though it served above as a source
    // for import-codes.
    EXPECT_EQ(runCli({"export-json", w.path("from.vel")}).exitCode, 3); // 39 cannot be opened
    // A --range without a dash is a usage error (exit 2).
    EXPECT_EQ(runCli({"import-codes", w.path("from.vel"), w.path("into.vel"), "--range", "5"}).exitCode, 2);

    // Creating a file in a folder that does not exist fails with exit 3, and the message names the
    // file.
    const auto unwritable = runCli({"new", w.path("no/such/folder/x.vel")});
    EXPECT_EQ(unwritable.exitCode, 3);
    EXPECT_TRUE(unwritable.err.contains("x.vel"));
}

TEST(CliSettings, CodeSourceTableFromTheIniFile)
{
    Workspace w;
    QByteArray table;
    for (int i = 0; i < 512; ++i)
        table += QByteArray::number((i * 37 + 11) % 256) + (i % 16 == 15 ? "\n" : " ");
    writeAll(w.path("company.txt"), table);
    // The INI file uses CRLF line ends; SourceTable under [Codes] names the table that new uses
    // when it makes codes.
    writeAll(w.path("velx.ini"), "[Codes]\r\nSourceTable=" + w.path("company.txt").toUtf8() + "\r\n");

    ASSERT_EQ(runCli({"new", w.path("default.vel")}).exitCode, 0);
    const auto custom = runCli({"--ini=" + w.path("velx.ini"), "new", w.path("custom.vel")});
    ASSERT_EQ(custom.exitCode, 0) << custom.err.toStdString();
    // A table of 512 values is accepted without any warning.
    EXPECT_TRUE(custom.err.isEmpty()) << custom.err.toStdString();
    const auto diff = runCli({"diff", w.path("default.vel"), w.path("custom.vel")});
    EXPECT_EQ(diff.exitCode, 1);
    // The custom table changes the generated codes, starting with apartment 1.
    EXPECT_TRUE(diff.out.contains("Apartment 1, Access code:")) << diff.out.toStdString();

    // A table of only three numbers does not stop new: it warns, naming the table's file, and
    // falls back to the default codes, so the diff exits 0.
    writeAll(w.path("company.txt"), "1 2 3");
    // Here --ini is given as a separate argument rather than in the --ini= form used elsewhere.
    const auto malformed = runCli({"--ini", w.path("velx.ini"), "new", w.path("fallback.vel")});
    EXPECT_EQ(malformed.exitCode, 0);
    EXPECT_TRUE(malformed.err.contains("company.txt")) << malformed.err.toStdString();
    EXPECT_EQ(runCli({"diff", w.path("default.vel"), w.path("fallback.vel")}).exitCode, 0);
}

namespace {

// velx-cli with an INI file of its own, so that no test reads or writes a shared velx.ini.
velx::testing::CliRun runIn(const Workspace& w, QStringList args)
{
    args.prepend(QStringLiteral("--ini=") + w.path("velx.ini"));
    return runCli(args);
}

QJsonObject exportJson(const Workspace& w, const QString& vel)
{
    // Exports to stdout and parses it; a failed export is only a non-fatal failure, and text that
    // is not valid JSON yields an empty object.
    const auto run = runIn(w, {"export-json", vel});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

constexpr int kSettingsInFile = 63; // settings byte k of the image is file byte 63 + k

// An empty intro line is stored as six spaces, and shown so after the next read.
QJsonObject withTrimmedIntro(QJsonObject doc)
{
    QJsonArray intro = doc["intro"].toArray();
    for (auto line : intro)
        line = line.toString().trimmed();
    doc["intro"] = intro;
    return doc;
}

// The document as indented JSON text, for failure messages.
std::string text(const QJsonObject& doc) { return QJsonDocument(doc).toJson().toStdString(); }

} // namespace

TEST(CliSettings, ImportCodesIntoAVersion52FileWritesItAsVersion53)
{
    Workspace w;
    ASSERT_EQ(runIn(w, {"new", w.path("into.vel")}).exitCode, 0);
    QByteArray into = readAll(w.path("into.vel"));
    // Marks the file as v5.2 and writes module values where v5.2 keeps them, so the export must
    // read them from the lower positions.
    into[8] = 52; // a v5.2 file: the I/O bytes sit one position lower (992..996)
    const int io52[] = {11, 12, 13, 14, 0x21};
    for (int i = 0; i < 5; ++i)
        into[kSettingsInFile + 992 + i] = static_cast<char>(io52[i]);
    writeAll(w.path("into.vel"), into);
    QByteArray from = readAll(w.path("into.vel"));
    from[8] = 53;
    // Settings bytes 14 and 15 hold apartment 7's code, giving "1234" in the source.
    from[kSettingsInFile + 2 * 7] = 12;
    from[kSettingsInFile + 2 * 7 + 1] = 34;
    writeAll(w.path("from.vel"), from);

    QJsonObject before = exportJson(w, w.path("into.vel"));
    // These values being read back shows the v5.2 positions were honoured: module 1's input is 11
    // and module 2's output is 14.
    ASSERT_EQ(before["io_modules"].toArray()[0].toObject()["input"].toInt(), 11);
    ASSERT_EQ(before["io_modules"].toArray()[1].toObject()["output"].toInt(), 14);

    const auto run = runIn(w, {"import-codes", w.path("from.vel"), w.path("into.vel"), "--range", "7-7"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Setting files v5.2. will be exported to v5.3.")) << run.err.toStdString();

    const QByteArray written = readAll(w.path("into.vel"));
    // File bytes 8..11 now hold 53 as a little-endian 32-bit value (0x35).
    EXPECT_EQ(written.mid(8, 4), QByteArray::fromHex("35000000")) << "header says 53";
    QJsonObject after = exportJson(w, w.path("into.vel"));
    EXPECT_EQ(after["codes"].toArray()[6].toString(), "1234");
    // The module settings survive being moved from their v5.2 positions to v5.3 ones.
    EXPECT_EQ(after["io_modules"], before["io_modules"]);
    for (QJsonObject* doc : {&before, &after}) {
        doc->remove("codes");
        doc->remove("central_version");
        *doc = withTrimmedIntro(*doc);
    }
    EXPECT_EQ(after, before) << "nothing but the imported code changes:\n" << text(before) << text(after);
}

TEST(CliSettings, EveryDocumentExportJsonWritesImportsBack)
{
    Workspace w;
    ASSERT_EQ(runIn(w, {"new", w.path("a.vel")}).exitCode, 0);
    QByteArray a = readAll(w.path("a.vel"));
    // Writes one settings byte of the image held in memory; the file is written once, after all
    // edits.
    const auto set = [&](int offset, int value) { a[kSettingsInFile + offset] = static_cast<char>(value); };
    set(880, 0b1110'0100);        // loud/silent pairs of apartments 1..4: 00, 01, 10, 11 (shown 1..4)
    set(512, 0xFF);               // rings 15 for apartments 1 and 2
    set(640, 0xFF);               // tones 16
    set(1018, 0);                 // service months 0
    set(1020, 0xFF);              // shift 65535
    set(1021, 0xFF);
    set(1022, 0);                 // address range from 0
    set(992, 0);                  // additional range from 0
    set(1008, 0xFF);              // extra number 1: 65535
    set(1009, 0xFF);
    set(999, 0xFF);               // module functions 15 and 15
    set(1017, 255);               // lock 5 s, delay 250 s
    writeAll(w.path("a.vel"), a);

    // The same image is tried as v5.3 and then as v5.2, each through export, import and a second
    // export.
    for (const QString& version : {QStringLiteral("53"), QStringLiteral("52")}) {
        QByteArray file = a;
        file[8] = static_cast<char>(version.toInt());
        writeAll(w.path("in.vel"), file);
        const auto exported = runIn(w, {"export-json", w.path("in.vel"), w.path("in.json")});
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        const QJsonObject doc = QJsonDocument::fromJson(readAll(w.path("in.json"))).object();
        if (version == "53") {
            const QJsonArray ringing = doc["ringing"].toArray();
            // Apartments 3 and 4 carry the pairs 10 and 11, shown as 3 and 4.
            EXPECT_EQ(ringing[2].toObject()["loud_silent"].toInt(), 3);
            EXPECT_EQ(ringing[3].toObject()["loud_silent"].toInt(), 4);
        }

        const auto imported = runIn(w, {"import-json", w.path("in.json"), w.path("out.vel")});
        ASSERT_EQ(imported.exitCode, 0) << version.toStdString() << ": " << imported.err.toStdString();
        const QJsonObject again = exportJson(w, w.path("out.vel"));
        // The second export must equal the first, apart from surrounding spaces in the intro
        // lines.
        EXPECT_EQ(withTrimmedIntro(again), withTrimmedIntro(doc)) << version.toStdString() << text(doc) << text(again);
        EXPECT_EQ(doc["central_version"].toInt(), 53) << "a v5.2 file is exported as v5.3";
        if (version == "53") {
            // Only for v5.3 must the written image match byte for byte; a v5.2 source is written
            // as v5.3, with some bytes in other positions.
            EXPECT_EQ(readAll(w.path("out.vel")).mid(kSettingsInFile, 1024), a.mid(kSettingsInFile, 1024));
        }
    }
}

// Failures of files and documents are told in the interface language, with the file named
// and the system's own reason kept as it gives it.
TEST(CliSettings, FileAndDocumentFailuresSpeakTheInterfaceLanguage)
{
    Workspace w;
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);
    const auto exported = runCli({"export-json", w.path("a.vel"), w.path("a.json")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    QFile json(w.path("a.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    QByteArray document = json.readAll();
    json.close();
    // Turns an integer field into 1.5, so import-json must reject it as not a whole number.
    document.replace("\"additional_input\": 0", "\"additional_input\": 1.5");
    {
        // The inner scope closes the file before velx-cli reads it.
        QFile bad(w.path("bad.json"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(document);
    }
    QFile whole(w.path("a.vel"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray settings = whole.readAll();
    {
        QFile shortFile(w.path("short.vel"));
        ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
        // 1500 bytes minus the 63-byte header leaves 1437 settings bytes, the number the message
        // must report.
        shortFile.write(settings.left(1500));
    }

    struct Case {
        const char* language;
        const char* missing;
        const char* badValue;
        const char* shortFile;
    };
    const Case cases[] = {
        {"0", "nie można otworzyć", "additional_input musi być liczbą całkowitą", "plik za krótki: zawiera 1437 z 2048"},
        {"1", "cannot be opened", "additional_input must be a whole number", "short file: it holds 1437 of the 2048"},
        {"2", "kann nicht geöffnet werden", "additional_input muss eine ganze Zahl sein",
         "kurze Datei: sie enthält 1437 von 2048"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the language code to every failure in this iteration.
        SCOPED_TRACE(c.language);
        const auto missing = runCli({"--language", c.language, "export-json", w.path("missing.vel")});
        EXPECT_EQ(missing.exitCode, 3);
        EXPECT_TRUE(missing.err.contains(w.path("missing.vel") + ": " + QString::fromUtf8(c.missing)))
            << missing.err.toStdString();
        const auto badValue = runCli({"--language", c.language, "import-json", w.path("bad.json"), w.path("b.vel")});
        EXPECT_EQ(badValue.exitCode, 3);
        EXPECT_TRUE(badValue.err.contains(QString::fromUtf8(c.badValue))) << badValue.err.toStdString();
        const auto shortRead = runCli({"--language", c.language, "export-json", w.path("short.vel")});
        // A short file is still exported (exit 0); the shortfall is only warned about on stderr.
        EXPECT_EQ(shortRead.exitCode, 0);
        EXPECT_TRUE(shortRead.err.contains(QString::fromUtf8(c.shortFile))) << shortRead.err.toStdString();
    }
}
