// velx-cli under bad input and hostile conditions: short and oversized files, things that
// are not files, outputs that must not be replaced, a standard output that cannot be
// written, a simulated unit that cannot keep what it is sent.

#include "cli/cli_support.h"
#include "full_file_system.h"
#include "session/admin_login.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>

#include <csignal>
#include <pty.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using velx::testing::readAll;
using velx::testing::runCli;
using velx::testing::runCliBytes;
using velx::testing::writeAll;

namespace {

struct Workspace : velx::testing::CliWorkspace {
    // A whole settings file as `new` writes it.
    QByteArray newFile(const QString& name) const
    {
        const auto run = runCli({"new", path(name)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return readAll(path(name));
    }
    // Checksums of every file under the workspace, to see that a refused command changed none.
    std::map<QString, QByteArray> checksums() const
    {
        std::map<QString, QByteArray> sums;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            sums[file] = QCryptographicHash::hash(readAll(file), QCryptographicHash::Sha256);
        }
        return sums;
    }
};

bool isCharacterDevice(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

} // namespace

// A file cut short must not give the unit zero codes and a changed installer password
// unnoticed: opening it says how much it held, and writing it to the unit needs a request.
TEST(CliHostile, ShortSettingsFileIsToldAndNotWrittenUnasked)
{
    Workspace w;
    const QByteArray whole = w.newFile("a.vel");
    ASSERT_EQ(runCli({w.sim(), "write-settings", w.path("a.vel"), "--yes"}).exitCode, 0);
    const QByteArray unitBefore = readAll(w.path("unit.bin"));
    writeAll(w.path("t.vel"), whole.left(64));

    const auto refused = runCli({w.sim(), "write-settings", w.path("t.vel"), "--yes"});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains(w.path("t.vel"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("1 of the 2048")) << refused.err.toStdString();
    EXPECT_EQ(readAll(w.path("unit.bin")), unitBefore);

    const auto exported = runCli({"export-json", w.path("t.vel")});
    EXPECT_EQ(exported.exitCode, 0);
    EXPECT_TRUE(exported.err.contains("1 of the 2048")) << exported.err.toStdString();

    const auto accepted = runCli({w.sim(), "write-settings", w.path("t.vel"), "--yes", "--accept-short"});
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err.toStdString();
    EXPECT_NE(readAll(w.path("unit.bin")), unitBefore);

    const auto whole2 = runCli({w.sim(), "write-settings", w.path("a.vel"), "--yes"});
    EXPECT_FALSE(whole2.err.contains("2048")) << "a whole file is not short: " << whole2.err.toStdString();
}

TEST(CliHostile, OutputsThatAreNoRegularFilesOrTheInputAreRefused)
{
    Workspace w;
    w.newFile("a.vel");
    const QString fifo = w.path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(w.dir.path()).mkdir("folder.vel"));

    // A device node of our own (the null device), never the system's: a program with this
    // fault would replace it. Making one needs root; elsewhere the FIFO and folder remain.
    QStringList outputs{fifo, w.path("folder.vel")};
    const QString node = w.path("null-node");
    const bool haveNode = ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (haveNode)
        outputs << node;
    for (const QString& out : outputs) {
        SCOPED_TRACE(out.toStdString());
        const auto made = runCli({"new", out});
        EXPECT_EQ(made.exitCode, 3);
        EXPECT_TRUE(made.err.contains(out)) << made.err.toStdString();
        const auto exported = runCli({"export-json", w.path("a.vel"), out});
        EXPECT_EQ(exported.exitCode, 3);
        EXPECT_TRUE(exported.err.contains(out)) << exported.err.toStdString();
    }
    if (haveNode) {
        EXPECT_TRUE(isCharacterDevice(node));
    }
    EXPECT_TRUE(QFileInfo(w.path("folder.vel")).isDir());
    EXPECT_FALSE(QFileInfo(fifo).isFile());

    const QByteArray before = readAll(w.path("a.vel"));
    EXPECT_EQ(runCli({"export-json", w.path("a.vel"), w.path("a.vel")}).exitCode, 2);
    EXPECT_EQ(runCli({"export-json", w.path("a.vel"), w.dir.path() + "/./a.vel"}).exitCode, 2);
    ASSERT_EQ(runCli({"export-json", w.path("a.vel"), w.path("a.json")}).exitCode, 0);
    EXPECT_EQ(runCli({"import-json", w.path("a.json"), w.path("a.json")}).exitCode, 2);
    EXPECT_EQ(readAll(w.path("a.vel")), before);
}

TEST(CliHostile, FailedWritesToStandardOutputAreFileErrors)
{
    Workspace w;
    w.newFile("a.vel");
    w.newFile("b.vel");
    const QStringList commands[] = {
        {"export-json", w.path("a.vel")},
        {"strings", "--language", "1"},
        {"--help"},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto run = runCli(args, QProcessEnvironment::systemEnvironment(), {}, "/dev/full");
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_TRUE(run.err.contains("standard output")) << run.err.toStdString();
    }
}

// Inputs are read once and only as far as their kind of file can go.
TEST(CliHostile, InputsAreReadOnceAndBounded)
{
    Workspace w;
    const QByteArray whole = w.newFile("a.vel");
    const auto fromStdin = runCli({"export-json", "-"}, QProcessEnvironment::systemEnvironment(), whole);
    EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err.toStdString();
    EXPECT_EQ(runCli({"export-json", w.path("a.vel")}).out, fromStdin.out);

    QElapsedTimer timer;
    timer.start();
    const auto zero = runCli({"import-json", "/dev/zero", w.path("z.vel")});
    EXPECT_EQ(zero.exitCode, 3);
    EXPECT_TRUE(zero.err.contains("/dev/zero")) << zero.err.toStdString();
    const auto iniZero = runCli({"--ini", "/dev/zero", "strings", "--language", "1"});
    EXPECT_EQ(iniZero.exitCode, 0);
    EXPECT_TRUE(iniZero.err.contains("/dev/zero")) << iniZero.err.toStdString();
    EXPECT_LT(timer.elapsed(), 20000);

    // Too long for a settings file, by one byte past the intro slot.
    writeAll(w.path("long.vel"), whole + QByteArray(8, '\0'));
    const auto tooLong = runCli({"export-json", w.path("long.vel")});
    EXPECT_EQ(tooLong.exitCode, 3);
    EXPECT_TRUE(tooLong.err.contains("2118")) << tooLong.err.toStdString();
    writeAll(w.path("big.json"), QByteArray(16 * 1024 * 1024 + 1, ' '));
    const auto bigJson = runCli({"import-json", w.path("big.json"), w.path("b.vel")});
    EXPECT_EQ(bigJson.exitCode, 3);
    EXPECT_TRUE(bigJson.err.contains(w.path("big.json"))) << bigJson.err.toStdString();
}

// Whatever bytes a settings area holds, what export-json writes, import-json takes back, and
// exporting the result gives the same document.
TEST(CliHostile, EveryExportedDocumentImportsBack)
{
    Workspace w;
    const QByteArray whole = w.newFile("a.vel");
    std::mt19937 random(11);
    const int versions[] = {53, 60, 155, 161, 52};
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        QByteArray file = whole;
        file[8] = static_cast<char>(versions[round % 5]);
        for (int i = 63; i < 63 + 1024; ++i)
            file[i] = round == 0 ? '\0' : static_cast<char>(random()); // round 0: a unit with zero memory
        writeAll(w.path("r.vel"), file);
        const auto first = runCli({"export-json", w.path("r.vel"), w.path("r.json")});
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        const auto imported = runCli({"import-json", w.path("r.json"), w.path("back.vel")});
        ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        const auto again = runCli({"export-json", w.path("back.vel")});
        ASSERT_EQ(again.exitCode, 0);
        EXPECT_EQ(QJsonDocument::fromJson(again.out.toUtf8()), QJsonDocument::fromJson(readAll(w.path("r.json"))));
    }
}

TEST(CliHostile, SimulatedUnitThatCannotSaveFailsTheCommand)
{
    Workspace w;
    w.newFile("a.vel");
    ASSERT_TRUE(QDir(w.dir.path()).mkdir("state"));
    const auto run = runCli({"--simulator=state=" + w.path("state"), "write-settings", w.path("a.vel"), "--yes"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(w.path("state"))) << run.err.toStdString();

    const auto log = runCli({w.sim("log=" + w.path("state")), "write-settings", w.path("a.vel"), "--yes"});
    EXPECT_EQ(log.exitCode, 1);
    EXPECT_TRUE(log.err.contains("log " + w.path("state"))) << log.err.toStdString();
}

TEST(CliHostile, MessagesNameWhatTheyRefuse)
{
    Workspace w;
    const QByteArray whole = w.newFile("a.vel");
    QByteArray device2 = whole;
    device2[4] = 2;
    writeAll(w.path("other.vel"), device2);
    const auto diff = runCli({"diff", w.path("a.vel"), w.path("other.vel")});
    EXPECT_EQ(diff.exitCode, 3);
    EXPECT_TRUE(diff.err.contains(w.path("other.vel"))) << diff.err.toStdString();

    const auto option = runCli({"--simulator=colour=blue", "info"});
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_TRUE(option.err.contains("colour")) << option.err.toStdString();

    for (const QStringList& args : {QStringList{"export-json", ""}, QStringList{"new", ""},
                                    QStringList{"import-json", "", w.path("x.vel")}}) {
        SCOPED_TRACE(args.join(',').toStdString());
        const auto empty = runCli(args);
        EXPECT_EQ(empty.exitCode, 2);
        EXPECT_FALSE(empty.err.contains("QFSFileEngine")) << empty.err.toStdString();
    }

    const QString escape = w.path(QString::fromLatin1("bad\x1b[2Jname.vel"));
    writeAll(escape, device2);
    const auto shown = runCli({"export-json", escape});
    EXPECT_EQ(shown.exitCode, 3);
    EXPECT_FALSE(shown.err.contains(QChar(0x1b))) << "a raw escape reached the terminal";
    EXPECT_TRUE(shown.err.contains("bad\\x1b[2Jname.vel")) << shown.err.toStdString();
}

// One row per kind of hostile input or condition: the exit code, a message that names the
// file (or the stream) at fault, and no file that existed before changed.
TEST(CliHostile, RegressionTableOfHostileInputs)
{
    Workspace w;
    const QByteArray whole = w.newFile("a.vel");
    std::mt19937 random(7);
    QByteArray noise(2111, '\0');
    for (auto& byte : noise)
        byte = static_cast<char>(random());
    writeAll(w.path("empty.vel"), {});
    writeAll(w.path("header.vel"), whole.left(4)); // no device number: device 0
    writeAll(w.path("short.vel"), whole.left(200));
    writeAll(w.path("noise.vel"), noise);
    writeAll(w.path("noise.json"), noise);
    writeAll(w.path("oversized.vel"), whole + QByteArray(1000, 'x'));
    ASSERT_TRUE(QDir(w.dir.path()).mkdir("folder"));
    QTemporaryDir elsewhere; // the FIFO stays out of the checksummed folder: reading it would block
    const QString fifo = elsewhere.filePath("fifo.vel");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Other names of a.vel, and a texts file (of the unit, and one with a settings file's name).
    ASSERT_TRUE(QFile::link(w.path("a.vel"), w.path("link.vel")));
    ASSERT_EQ(::link(QFile::encodeName(w.path("a.vel")).constData(), QFile::encodeName(w.path("hard.vel")).constData()), 0);
    writeAll(w.path("t.vej"), QByteArray::fromHex("04000000" "01000000" "a1000000") + QByteArray(1176, '\0'));
    QFile::copy(w.path("t.vej"), w.path("texts-named.vel"));
    // Texts with a line break: standard text 5 is CR LF, in a texts file and in a JSON document.
    QByteArray textsWithBreak = readAll(w.path("t.vej"));
    textsWithBreak.replace(12 + 5 * 7, 3, QByteArray("\x02\r\n", 3));
    writeAll(w.path("break.vej"), textsWithBreak);
    ASSERT_EQ(runCli({"texts-json", w.path("t.vej"), w.path("t.json")}).exitCode, 0);
    writeAll(w.path("break.json"), readAll(w.path("t.json")).replace("\"\"", "\"a\\nb\""));
    // A name with a control character: a folder where a PDF is to go.
    const QString oddFolder = w.path("odd\x01.pdf");
    ASSERT_TRUE(QDir(w.dir.path()).mkdir(oddFolder));
    ASSERT_EQ(runCli({w.sim(), "write-settings", w.path("a.vel"), "--yes", "--no-backup"}).exitCode, 0);
    // velx.ini edited in two encodings: line 3 in UTF-8, line 4 in Windows-1250.
    writeAll(w.path("mixed.ini"), "[VELX]\nJezyk=1\n; Uwagi: \xc5\x9bwieca\n; Uwagi: \x9cwieca\n");
    // A hash that asks for more rounds than a login can do in about a second.
    const QString slowHash = velx::hashPasswordWithSalt("x", "0123456789abcdef", 10000).replace("$10000$", "$600001$");
    writeAll(w.path("slow.ini"), "[Admin]\nServiceHash=" + slowHash.toUtf8() + '\n');

    struct Row {
        const char* fault;
        QStringList args;
        int exitCode;
        QString named; // what stderr must name
        QString stdoutPath = {};
        QByteArray input = {};
        QList<QByteArray> bytes = {}; // the arguments byte for byte, in place of `args`
        QString hidden = {};          // what neither output may show
    };
    const QByteArray simBytes = QFile::encodeName(w.sim());
    const Row rows[] = {
        {"empty file", {"export-json", w.path("empty.vel")}, 3, w.path("empty.vel")},
        {"cut after the format word", {"diff", w.path("a.vel"), w.path("header.vel")}, 3, w.path("header.vel")},
        {"cut inside the settings", {w.sim(), "write-settings", w.path("short.vel"), "--yes"}, 3, w.path("short.vel")},
        {"random bytes as settings", {"import-codes", w.path("noise.vel"), w.path("a.vel"), "--range", "1-255"}, 3,
         w.path("noise.vel")},
        {"random bytes as JSON", {"import-json", w.path("noise.json"), w.path("out.vel")}, 3, w.path("noise.json")},
        {"a folder as input", {"export-json", w.path("folder")}, 3, w.path("folder")},
        {"a missing file", {"export-json", w.path("missing.vel")}, 3, w.path("missing.vel")},
        {"an oversized input", {"export-json", w.path("oversized.vel")}, 3, w.path("oversized.vel")},
        {"a FIFO as output", {"export-json", w.path("a.vel"), fifo}, 3, fifo},
        {"a FIFO as input", {"export-json", fifo}, 3, fifo},
        {"standard output full", {"export-json", w.path("a.vel")}, 3, "standard output", "/dev/full"},
        {"unit that cannot save", {"--simulator=state=" + w.path("folder"), "write-settings", w.path("a.vel"), "--yes"},
         1, w.path("folder")},
        // An output that is an input, by any name.
        {"PDF over its settings file", {"cards", w.path("a.vel"), "--from", "1", "--pdf", w.path("a.vel")}, 2,
         w.path("a.vel")},
        {"PDF over its settings file by a link", {"code-sheet", w.path("a.vel"), "--pdf", w.path("link.vel")}, 2,
         w.path("link.vel")},
        {"PDF over its settings file by a hard link", {"code-sheet", w.path("hard.vel"), "--pdf", w.path("a.vel")}, 2,
         w.path("a.vel")},
        {"JSON over its input by ./", {"export-json", w.path("link.vel"), w.dir.path() + "/./hard.vel"}, 2,
         w.dir.path() + "/./hard.vel"},
        {"settings read over the unit's memory file", {w.sim(), "read-settings", w.path("unit.bin")}, 2,
         w.path("unit.bin")},
        {"texts read over the unit's memory file",
         {w.sim(), "read-texts", w.path("unit.bin"), "--service-password", "x"}, 2, w.path("unit.bin")},
        // A file of the other kind.
        {"texts file as settings", {"export-json", w.path("t.vej")}, 3, w.path("t.vej")},
        {"texts file with a settings file's name as settings", {"diff", w.path("a.vel"), w.path("texts-named.vel")}, 3,
         w.path("texts-named.vel")},
        {"texts file as the INTO of import-codes",
         {"import-codes", w.path("a.vel"), w.path("t.vej"), "--range", "1-255"}, 3, w.path("t.vej")},
        {"texts file written as settings", {w.sim(), "write-settings", w.path("t.vej"), "--yes", "--accept-short"}, 3,
         w.path("t.vej")},
        {"settings file as texts", {"export-texts", w.path("a.vel"), w.path("out.txt")}, 3, w.path("a.vel")},
        // Command lines.
        {"a range that ends below its start", {"import-codes", w.path("noise.vel"), w.path("a.vel"), "--range", "9-3"}, 2,
         "9-3"},
        {"a text range that ends below its start",
         {w.sim(), "read-texts", w.path("r.vej"), "--range", "9-3", "--service-password", "x"}, 2, "9-3"},
        {"a codes CSV range that ends below its start",
         {"import-codes-csv", w.path("codes.csv"), w.path("a.vel"), "--range", "9-3"}, 2, "9-3"},
        {"a text write range that ends below its start",
         {w.sim(), "write-texts", w.path("t.vej"), "--range", "9-3", "--yes", "--service-password", "x"}, 2, "9-3"},
        // --help as an option's value is that value, not a request for help.
        {"--help as a command option's value", {"new", "--central", "--help", w.path("n.vel")}, 2,
         "Usage: velx-cli new"},
        {"--help as the first card's number",
         {"cards", w.path("a.vel"), "--from", "--help", "--pdf", w.path("c.pdf")}, 2, "Usage: velx-cli cards"},
        {"--help as a range", {"import-codes", w.path("noise.vel"), w.path("a.vel"), "--range", "--help"}, 2,
         "--help"},
        {"--help as a program option's value", {"--language", "--help", "strings"}, 2, "--language"},
        {"--help after an unknown option", {"new", "--description", "--help", w.path("n.vel")}, 2, "--description"},
        {"--help after a refused range", {w.sim(), "read-texts", w.path("r.vej"), "--range", "9-3", "--help"}, 2,
         "9-3"},
        // Texts holding a line break are not taken in (they would break the listing's lines).
        {"texts file with a line break written", {w.sim(), "write-texts", w.path("break.vej"), "--yes",
                                                  "--service-password", "x"}, 3, w.path("break.vej")},
        {"texts JSON with a line break", {"import-texts-json", w.path("break.json"), w.path("out.vej")}, 3,
         "line break"},
        // File names in messages are shown escaped, those of the PDF commands included.
        {"a PDF over a folder with a control character in its name",
         {"cards", w.path("a.vel"), "--from", "1", "--pdf", oddFolder}, 3, w.path("odd\\x01.pdf")},
        // Waits and encodings.
        {"a velx.ini that mixes encodings", {"--ini=" + w.path("mixed.ini"), "strings", "--language", "1"}, 0,
         "line 4 is not UTF-8"},
        {"an administrator hash of too many rounds", {"--ini=" + w.path("slow.ini"), "strings", "--language", "1"}, 0,
         "ServiceHash is not a password hash"},
        {"a password in another encoding than the terminal's", {"hash-password", "service"}, 2,
         "not valid in the terminal's encoding", {}, "has\xb3o\n"},
        {"a service password in another encoding than the terminal's",
         {w.sim(), "read-texts", w.path("r.vej"), "--service-password", "-"}, 1,
         "not valid in the terminal's encoding", {}, "has\xb3o\n"},
        // A password on the command line is never shown, not even when it is refused.
        {"a service password on the command line in another encoding than the terminal's", {}, 2,
         "--service-password", {}, {},
         {simBytes, "read-texts", QFile::encodeName(w.path("r.vej")), "--service-password", "Sekret\xb3"}, "Sekret"},
        {"an installer password on the command line in another encoding than the terminal's", {}, 2, "--password", {},
         {}, {simBytes, "write-settings", QFile::encodeName(w.path("a.vel")), "--yes", "--password=Sekret\xb3"},
         "Sekret"},
        {"a password given to a command that takes none", {"new", w.path("n.vel"), "--service-password=Sekret9"}, 2,
         "--service-password", {}, {}, {}, "Sekret"},
    };
    QProcessEnvironment utf8Terminal = QProcessEnvironment::systemEnvironment();
    utf8Terminal.insert("LC_ALL", "C.UTF-8");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fault);
        const auto before = w.checksums();
        const auto run = row.bytes.isEmpty()
            ? runCli(row.args, QProcessEnvironment::systemEnvironment(), row.input, row.stdoutPath)
            : runCliBytes(row.bytes, utf8Terminal, row.input);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(row.named)) << run.err.toStdString();
        if (!row.hidden.isEmpty()) {
            EXPECT_FALSE(run.err.contains(row.hidden) || run.out.contains(row.hidden)) << run.err.toStdString();
        }
        EXPECT_EQ(w.checksums(), before) << "a file changed";
    }
}

// Every writer on a real full disk: the command fails with the file it could not write, and
// the file that was there before stays byte for byte (a buffered write that failed only when
// the file was committed once left an empty file and exit 0).
TEST(CliHostile, FullDiskFailsEveryWriterAndKeepsTheOldFile)
{
    velx::testing::FullFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    Workspace w;
    const QString service = QStringLiteral("Serwis-42");
    writeAll(w.path("velx.ini"), "[Admin]\n" + velx::adminHashKey(velx::AdminRole::Service).toUtf8() + '='
                                     + velx::hashPassword(service, 10000).toUtf8() + "\n[Transfer]\nBackupFolder="
                                     + disk.path("backups").toUtf8() + '\n');
    const QString ini = "--ini=" + w.path("velx.ini");
    w.newFile("a.vel");
    ASSERT_EQ(runCli({"export-json", w.path("a.vel"), w.path("a.json")}).exitCode, 0);
    ASSERT_EQ(runCli({ini, w.sim(), "read-texts", w.path("t.vej"), "--service-password", service}).exitCode, 0);
    ASSERT_EQ(runCli({"texts-json", w.path("t.vej"), w.path("t.json")}).exitCode, 0);
    ASSERT_TRUE(QDir(disk.path()).mkdir("backups"));
    const QByteArray old("what was there before");
    const char* names[] = {"new.vel", "out.json", "out.txt", "out.vej", "read.vej", "cards.pdf", "unit.bin"};
    // Texts read into an existing file start from it: that one is a texts file.
    const auto oldOf = [&](const QString& name) { return name == "read.vej" ? readAll(w.path("t.vej")) : old; };
    for (const char* name : names)
        writeAll(disk.path(name), oldOf(name));
    ASSERT_TRUE(disk.fill());

    struct Row {
        const char* writer;
        QStringList args;
        int exitCode;
        QString named;
    };
    const Row rows[] = {
        {"settings file", {"new", disk.path("new.vel")}, 3, disk.path("new.vel")},
        {"JSON", {"export-json", w.path("a.vel"), disk.path("out.json")}, 3, disk.path("out.json")},
        {".txt listing", {"export-texts", w.path("t.vej"), disk.path("out.txt")}, 3, disk.path("out.txt")},
        {"texts file", {"import-texts-json", w.path("t.json"), disk.path("out.vej")}, 3, disk.path("out.vej")},
        {"texts file read from the unit",
         {ini, w.sim(), "read-texts", disk.path("read.vej"), "--service-password", service}, 3,
         disk.path("read.vej")},
        {"PDF", {"cards", w.path("a.vel"), "--from", "1", "--pdf", disk.path("cards.pdf")}, 3, disk.path("cards.pdf")},
        {"backup before a write", {ini, w.sim(), "write-settings", w.path("a.vel"), "--yes"}, 1, disk.path("backups")},
        {"simulated unit's memory file",
         {"--simulator=state=" + disk.path("unit.bin"), "write-settings", w.path("a.vel"), "--yes", "--no-backup"}, 1,
         disk.path("unit.bin")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.writer);
        const QByteArray unitBefore = readAll(w.path("unit.bin"));
        const auto run = runCli(row.args);
        const bool oldFilesKept = std::all_of(std::begin(names), std::end(names), [&](const char* name) {
            return readAll(disk.path(name)) == oldOf(name);
        });
        const auto shown = [&](QString text) {
            return text.replace(disk.path() + "/", "DISK/").replace(w.dir.path() + "/", "WORK/").toStdString();
        };
        std::cout << "[ full disk ] " << row.writer << ": velx-cli " << shown(row.args.join(' ')) << " -> exit "
                  << run.exitCode << ", " << shown(run.err.trimmed().replace('\n', " | "))
                  << (oldFilesKept ? " (old files byte for byte)" : " (AN OLD FILE CHANGED)") << '\n';
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(row.named)) << run.err.toStdString();
        for (const char* name : names)
            EXPECT_EQ(readAll(disk.path(name)), oldOf(name)) << name << " changed";
        EXPECT_EQ(QDir(disk.path("backups")).entryList(QDir::Files | QDir::Hidden), QStringList{});
        EXPECT_EQ(readAll(w.path("unit.bin")), unitBefore) << "the unit was written without a backup";
    }
}

// A name whose bytes the system's encoding cannot carry is refused, not turned into another
// name (which could replace another file: "out\xff.vel" must not become "out\ufffd.vel").
TEST(CliHostile, FileNamesAreTakenExactly)
{
    Workspace w;
    const QByteArray bad = QFile::encodeName(w.path("out")) + "\xff.vel";
    const QString lookalike = QFile::decodeName(bad);
    writeAll(lookalike, "someone else's file");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(env);
    // The bytes go to the program as they are: QProcess would re-encode a QString.
    process.start("/bin/sh", {"-c", "exec \"$0\" --ini=\"$1\" new \"$(printf '%s\\377.vel' \"$2\")\"",
                              QStringLiteral(VELX_CLI_PATH), w.path("velx.ini"), w.path("out")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 2) << err.toStdString();
    EXPECT_TRUE(err.contains("\\xff.vel")) << err.toStdString();
    EXPECT_EQ(readAll(lookalike), QByteArray("someone else's file"));
}

// A password on the command line is the text the terminal's letters make: "hasło" given as
// Latin-2 bytes on a Latin-2 terminal is the password whose hash was made from UTF-8 "hasło".
TEST(CliHostile, APasswordOnTheCommandLineIsTakenInTheTerminalsEncoding)
{
    Workspace w;
    // A Latin-2 locale of the test's own (none need be installed on the machine).
    ASSERT_TRUE(QDir().mkpath(w.path("locales")));
    QProcess localedef;
    localedef.start("localedef", {"-c", "-i", "pl_PL", "-f", "ISO-8859-2", w.path("locales/pl_PL.ISO-8859-2")});
    if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit || localedef.exitCode() != 0)
        GTEST_SKIP() << "no Latin-2 locale could be made (localedef and the locales package are needed): "
                     << localedef.readAllStandardError().toStdString() << localedef.errorString().toStdString();
    QProcessEnvironment latin2 = QProcessEnvironment::systemEnvironment();
    latin2.insert("LOCPATH", w.path("locales"));
    latin2.insert("LC_ALL", "pl_PL.ISO-8859-2");
    QProcessEnvironment utf8 = QProcessEnvironment::systemEnvironment();
    utf8.insert("LC_ALL", "C.UTF-8");
    writeAll(w.path("velx.ini"), "[Admin]\n" + velx::adminHashKey(velx::AdminRole::Service).toUtf8() + '='
                                     + velx::hashPassword(QString::fromUtf8("has\xc5\x82o"), 10000).toUtf8() + '\n');
    const QList<QByteArray> readTexts{"--ini=" + QFile::encodeName(w.path("velx.ini")), QFile::encodeName(w.sim()),
                                      "read-texts", QFile::encodeName(w.path("r.vej"))};
    struct Case {
        const char* terminal;
        const QProcessEnvironment& env;
        QByteArray given;
        int exitCode;
    };
    const Case cases[] = {
        {"Latin-2 letters on a Latin-2 terminal", latin2, "has\xb3o", 0},
        {"Latin-2 letters, joined to the option", latin2, "", 0},
        {"UTF-8 letters on a UTF-8 terminal", utf8, "has\xc5\x82o", 0},
        {"UTF-8 bytes on a Latin-2 terminal are other letters", latin2, "has\xc5\x82o", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal);
        QFile::remove(w.path("r.vej"));
        const QList<QByteArray> password = c.given.isEmpty()
            ? QList<QByteArray>{"--service-password=has\xb3o"}
            : QList<QByteArray>{"--service-password", c.given};
        const auto run = runCliBytes(readTexts + password, c.env);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(QFileInfo::exists(w.path("r.vej")), c.exitCode == 0);
    }
}

// A write that breaks off after the backup has still said where the backup is, before the
// first block went out: the line comes before the transfer's failure.
TEST(CliHostile, BackupPathIsToldBeforeTheFirstBlock)
{
    Workspace w;
    w.newFile("a.vel");
    ASSERT_EQ(runCli({w.sim(), "write-settings", w.path("a.vel"), "--yes", "--no-backup"}).exitCode, 0);
    // One code changed on the unit since, so that the write has something to write.
    QByteArray unit = readAll(w.path("unit.bin"));
    ASSERT_GE(unit.size(), 1024);
    unit[0] = static_cast<char>(unit[0] ^ 0x11);
    writeAll(w.path("unit.bin"), unit);
    const auto run = runCli({w.sim("silent-after=280"), "write-settings", w.path("a.vel"), "--yes"});
    EXPECT_EQ(run.exitCode, 1);
    const qsizetype told = run.err.indexOf("Backup of the unit's settings: ");
    const qsizetype failed = run.err.indexOf("Transmission error occurred!");
    ASSERT_GE(told, 0) << run.err.toStdString();
    ASSERT_GE(failed, 0) << run.err.toStdString();
    EXPECT_LT(told, failed) << run.err.toStdString();
}

namespace {

const QString kService = QStringLiteral("Serwis-42");

// A workspace whose velx.ini holds the service password (for the text transfers) and puts
// the backups into the workspace.
struct TextsWorkspace : Workspace {
    TextsWorkspace()
    {
        writeAll(path("velx.ini"), "[Admin]\n" + velx::adminHashKey(velx::AdminRole::Service).toUtf8() + '='
                                       + velx::hashPassword(kService, 10000).toUtf8() + "\n[Transfer]\nBackupFolder="
                                       + path("backups").toUtf8() + '\n');
    }
    velx::testing::CliRun run(QStringList args) const
    {
        args.prepend("--ini=" + path("velx.ini"));
        return runCli(args);
    }
    QByteArray unitTexts() const { return readAll(path("unit.bin")).mid(1024); }
    // A texts file whose standard text N is "T<N>" and additional text N is "A<N>".
    void textsFile(const QString& name, const QString& prefix = "T") const
    {
        QStringList standard, additional;
        for (int n = 0; n < 84; ++n) {
            standard << prefix + QString::number(n);
            additional << "A" + QString::number(n);
        }
        writeAll(path(name + ".json"),
                 QStringLiteral(R"({"format":"velx-texts","format_version":1,"device":1,"central_version":161,)"
                                R"("standard":["%1"],"additional":["%2"]})")
                     .arg(standard.join("\",\""), additional.join("\",\""))
                     .toUtf8());
        ASSERT_EQ(runCli({"import-texts-json", path(name + ".json"), path(name)}).exitCode, 0);
    }
};

} // namespace

// A short texts file is not written unasked: the texts it lacks would reach the unit empty.
TEST(CliHostileTexts, ShortTextsFileIsRefusedUnlessAccepted)
{
    TextsWorkspace w;
    w.textsFile("whole.vej");
    ASSERT_EQ(w.run({w.sim(), "write-texts", w.path("whole.vej"), "--yes", "--service-password", kService}).exitCode, 0);
    const QByteArray unitBefore = w.unitTexts();
    writeAll(w.path("short.vej"), readAll(w.path("whole.vej")).left(300));

    const auto refused = w.run({w.sim(), "write-texts", w.path("short.vej"), "--yes", "--service-password", kService});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains(w.path("short.vej"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--accept-short")) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains("stay as they were")) << refused.err.toStdString();
    EXPECT_EQ(w.unitTexts(), unitBefore);

    const auto accepted = w.run({w.sim(), "write-texts", w.path("short.vej"), "--yes", "--accept-short",
                                 "--service-password", kService});
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err.toStdString();
    EXPECT_NE(w.unitTexts(), unitBefore);
}

// Before the first text is sent the unit's texts are kept, and the path is told; after the
// write the texts are read back; restore-texts lists the backups and writes one back exactly.
TEST(CliHostileTexts, TextWritesKeepABackupAreCheckedAndCanBeRestored)
{
    TextsWorkspace w;
    w.textsFile("old.vej", "O");
    w.textsFile("new.vej", "N");
    ASSERT_EQ(w.run({w.sim(), "write-texts", w.path("old.vej"), "--yes", "--no-backup", "--service-password", kService})
                  .exitCode,
              0);
    const QByteArray unitOld = w.unitTexts();

    const auto written = w.run({w.sim(), "write-texts", w.path("new.vej"), "--language", "0", "--range", "10-20",
                                "--yes", "--service-password", kService});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_TRUE(written.err.contains("Backup of the unit's texts: " + w.path("backups/"))) << written.err.toStdString();
    EXPECT_TRUE(written.err.contains("the central unit holds the texts written")) << written.err.toStdString();
    EXPECT_NE(w.unitTexts(), unitOld);

    const auto listed = w.run({"restore-texts"});
    ASSERT_EQ(listed.exitCode, 0);
    const QStringList backups = listed.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(backups.size(), 1) << listed.out.toStdString();
    const auto restored = w.run({w.sim(), "restore-texts", backups.first(), "--yes", "--no-backup", "--service-password",
                                 kService});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_EQ(w.unitTexts(), unitOld);
}

// Texts read into an existing texts file replace those read and keep the file's others.
TEST(CliHostileTexts, ReadingARangeKeepsTheFilesOtherTexts)
{
    TextsWorkspace w;
    w.textsFile("unit.vej", "U");
    w.textsFile("mine.vej", "M");
    ASSERT_EQ(w.run({w.sim(), "write-texts", w.path("unit.vej"), "--yes", "--no-backup", "--service-password", kService})
                  .exitCode,
              0);
    const auto read = w.run({w.sim(), "read-texts", w.path("mine.vej"), "--language", "0", "--range", "5-6",
                             "--service-password", kService});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const auto listing = runCli({"export-texts", w.path("mine.vej"), "--language", "1"});
    ASSERT_EQ(listing.exitCode, 0);
    EXPECT_TRUE(listing.out.contains("\n4: M4\n")) << listing.out.toStdString();
    EXPECT_TRUE(listing.out.contains("\n5:     U5\n")) << listing.out.toStdString();
    EXPECT_TRUE(listing.out.contains("\n7: M7\n")) << listing.out.toStdString();
    EXPECT_TRUE(listing.out.contains("\n0: A0\n")) << listing.out.toStdString();
}

// A text that holds CR LF or another control character (as a unit or an old file may) is shown
// escaped: the listing keeps its 170 lines, on standard output and in the .txt file.
TEST(CliHostile, ControlCharactersInTextsAreShownEscaped)
{
    Workspace w;
    QByteArray texts = QByteArray::fromHex("04000000" "01000000" "a1000000") + QByteArray(1176, '\0');
    texts.replace(12 + 5 * 7, 4, QByteArray("\x03\r\n\x1b", 4));
    writeAll(w.path("t.vej"), texts);
    const auto shown = runCli({"export-texts", w.path("t.vej"), "--language", "1"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.out.count('\n'), 170) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains("\n5: \\r\\n\\x1b\n")) << shown.out.toStdString();
    ASSERT_EQ(runCli({"export-texts", w.path("t.vej"), w.path("t.txt")}).exitCode, 0);
    const QByteArray listing = readAll(w.path("t.txt"));
    EXPECT_EQ(listing.count("\r\n"), 170);
    EXPECT_EQ(listing.count('\n'), 170);
    EXPECT_EQ(listing.count('\r'), 170);

    // As JSON on standard output: DEL and the C1 characters (an undefined byte of the code page)
    // are escapes too, and the document reads back the same.
    texts.replace(12 + 6 * 7, 3, QByteArray("\x02\x7f\x90", 3));
    writeAll(w.path("t.vej"), texts);
    const auto json = runCli({"texts-json", w.path("t.vej")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_TRUE(json.out.contains(R"("\u007f\u0090")")) << json.out.toStdString();
    const auto isControl = [](QChar c) { return c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0); };
    EXPECT_TRUE(std::none_of(json.out.begin(), json.out.end(), isControl));
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8())["standard"][6].toString(), QString::fromUtf8("\x7f\u0090"));

    // diff shows what the files hold escaped too: a description with DEL and a C1 character.
    w.newFile("a.vel");
    ASSERT_EQ(runCli({"export-json", w.path("a.vel"), w.path("a.json")}).exitCode, 0);
    QJsonObject document = QJsonDocument::fromJson(readAll(w.path("a.json"))).object();
    document["description"] = QString::fromUtf8("x\x7fy\u0090z");
    writeAll(w.path("b.json"), QJsonDocument(document).toJson());
    ASSERT_EQ(runCli({"import-json", w.path("b.json"), w.path("b.vel")}).exitCode, 0);
    const auto diff = runCli({"diff", w.path("a.vel"), w.path("b.vel")});
    EXPECT_EQ(diff.exitCode, 1) << diff.err.toStdString();
    EXPECT_TRUE(diff.out.contains(R"(x\x7fy\x90z)")) << diff.out.toStdString();
    EXPECT_TRUE(std::none_of(diff.out.begin(), diff.out.end(), isControl)) << diff.out.toStdString();
}

// --help after the command word, where it is no option's value, is the command's usage.
TEST(CliHostile, HelpAfterTheCommandIsTheCommandsUsage)
{
    for (const QStringList& args : {QStringList{"new", "--help"}, QStringList{"cards", "--help"},
                                    QStringList{"read-texts", "--range", "1-2", "-h"}, QStringList{"info", "--help"},
                                    QStringList{"strings", "--help"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto run = runCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith("Usage: velx-cli " + args.first())) << run.out.toStdString();
        EXPECT_EQ(run.out.count("Usage:"), 1) << run.out.toStdString();
    }
}

namespace {

// velx-cli on a terminal of its own (a pseudo-terminal), as a user at a prompt has it.
class ProgramOnTerminal {
public:
    explicit ProgramOnTerminal(const QStringList& args)
    {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
            return;
        std::vector<QByteArray> owned{QByteArray(VELX_CLI_PATH)};
        for (const QString& arg : args)
            owned.push_back(QFile::encodeName(arg));
        std::vector<char*> argv;
        for (QByteArray& arg : owned)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            ::ioctl(slave_, TIOCSCTTY, 0);
            ::dup2(slave_, 0);
            ::dup2(slave_, 1);
            ::dup2(slave_, 2);
            ::close(master_);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~ProgramOnTerminal()
    {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    bool started() const { return pid_ > 0; }
    // Reads what the program shows until `text` has appeared (or 60 s went by).
    bool waitFor(const QByteArray& text)
    {
        for (int waited = 0; !shown_.contains(text) && waited < 600; ++waited) {
            pollfd ready{master_, POLLIN, 0};
            if (::poll(&ready, 1, 100) > 0) {
                char chunk[256];
                const ssize_t got = ::read(master_, chunk, sizeof chunk);
                if (got > 0)
                    shown_.append(chunk, got);
            }
        }
        return shown_.contains(text);
    }
    bool echoOn() const
    {
        termios mode{};
        return ::tcgetattr(slave_, &mode) == 0 && (mode.c_lflag & ECHO) != 0;
    }
    // Sends the signal and waits for the end; the signal that ended the program, or 0.
    int endWith(int signal)
    {
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ended_ = true;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    const QByteArray& shown() const { return shown_; }

private:
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    QByteArray shown_;
};

} // namespace

// Ctrl+C or a kill at a hidden password prompt ends the program as the signal would, and the
// terminal has its echo back (it once stayed off: the user typed blind afterwards).
TEST(CliHostile, SignalAtAPasswordPromptGivesTheEchoBack)
{
    Workspace w;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        ProgramOnTerminal program({"--ini=" + w.path("velx.ini"), "hash-password", "service"});
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(program.echoOn());
        ASSERT_TRUE(program.waitFor("Password: ")) << program.shown().toStdString();
        // The prompt is shown before the line is read: wait until the echo is off.
        for (int i = 0; i < 100 && program.echoOn(); ++i)
            ::usleep(20000);
        ASSERT_FALSE(program.echoOn()) << "the prompt hides what is typed";
        EXPECT_EQ(program.endWith(signal), signal);
        EXPECT_TRUE(program.echoOn());
    }
}
