// Every device command of velx-cli against every fault the simulated unit can show: the
// command either does its whole job, or ends with exit 1 and a clear message, writes no
// output file, and leaves the unit holding its old or its new settings, never a mix reported
// as success. The table printed at the end is the matrix as it ran.
//
// A command added later (the texts transfers) is one more row of kCommands.

#include "cli/cli_support.h"
#include "image/settings_file.h"

#include <QDir>

#include <iostream>
#include <sstream>

using velx::testing::readAll;
using velx::testing::runCli;
using velx::testing::writeAll;

namespace {

struct Fault {
    const char* options;
    bool alwaysFails; // no command can get through
};

const Fault kFaults[] = {
    {"absent", true},
    {"drop=1000000", true},            // never answers
    {"garbage=100", true},             // every reply has a wrong byte
    {"truncate=1", true},              // every reply is cut short
    {"silent-after=60", false},        // stops answering in the middle of a read
    {"silent-after=171", false},       // ... or of the second, confirming pass of a read
    {"silent-after=299", false},       // ... or of the blocks of a write, after its backup
    {"truncate=4", false},             // every 4th reply cut short: retries get through
    {"garbage=3,seed=4", false},       // a wrong byte in 3 % of the replies
    {"ignore-writes=40", false},       // takes block 40's write without keeping it
};

// What a command is given and what it leaves behind.
struct Command {
    const char* name;
    QStringList (*args)(const QString& folder);
    const char* output; // the file it writes, relative to the folder, or ""
    bool writesUnit;
    bool texts = false; // works on the unit's text memory rather than its settings
};

QString in(const QString& folder, const char* name) { return QDir(folder).filePath(name); }

const Command kCommands[] = {
    {"info", [](const QString&) { return QStringList{"info"}; }, "", false},
    {"read-settings", [](const QString& f) { return QStringList{"read-settings", in(f, "out.vel")}; }, "out.vel", false},
    {"write-settings", [](const QString& f) { return QStringList{"write-settings", in(f, "new.vel"), "--yes"}; }, "",
     true},
    {"restore-backup", [](const QString& f) { return QStringList{"restore-backup", in(f, "new.vel"), "--yes"}; }, "",
     true},
    {"read-texts",
     [](const QString& f) { return QStringList{"read-texts", in(f, "out.vej"), "--service-password", "t842"}; },
     "out.vej", false, true},
    {"write-texts",
     [](const QString& f) {
         return QStringList{"write-texts", in(f, "new.vej"), "--yes", "--service-password", "t842"};
     },
     "", true, true},
};

// The unit's memory file: settings in its first 1024 bytes, then the texts (6 bytes an address).
constexpr int kSettingsBytes = 1024;
constexpr int kTextBytes = 1536;

QByteArray regionOf(const QByteArray& memory, bool texts)
{
    return texts ? memory.mid(kSettingsBytes, kTextBytes) : memory.left(kSettingsBytes);
}

// A texts file whose every text differs from the blank texts of the old memory.
QByteArray newTextsJson()
{
    QStringList standard, additional;
    for (int i = 0; i < 84; ++i) {
        standard << QStringLiteral("\"S%1\"").arg(i, 2, 10, QLatin1Char('0'));
        additional << QStringLiteral("\"A%1\"").arg(i, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral(R"({"format": "velx-texts", "format_version": 1, "device": 1, "central_version": 161,)"
                          R"( "standard": [%1], "additional": [%2]})")
        .arg(standard.join(QLatin1Char(',')), additional.join(QLatin1Char(',')))
        .toUtf8();
}

// The messages a failed device command may end with (rows 727..737, 871..874, 705..711).
const char* const kFailureMessages[] = {
    "Can not open the transmission!",
    "Installer password is incorrect!",
    "Connected device is not VELX intercom or is not responding!",
    "No cable from VEL is plugged into the USB port.",
    "Data were not readed from VELX.",
    "Data were not saved in 100% to VELX.",
    "The unit's settings could not be read for the backup, so nothing was written.",
    "Check after writing: the settings could not be read back from the unit.",
    "Check after writing: the central unit does not hold what was written in blocks:",
    "Transmission error occurred!",  // texts (rows 705..711)
    "The unit's texts could not be read for the backup, so nothing was written.",
    "Check after writing: the texts could not be read back from the unit.",
    "Check after writing: the central unit does not hold what was written in texts:",
    "Connected device is not VELX intercom or is not responding!",
};

QByteArray oldMemory()
{
    QByteArray state(2560, ' ');
    for (int i = 0; i < 1024; ++i)
        state[i] = static_cast<char>(i * 13 + 5);
    state[1000] = 73; // installer password 7310
    state[1001] = 10;
    return state;
}

// The line of `err` with the first known failure message, or nothing.
QString failureMessage(const QString& err)
{
    const QStringList lines = err.split('\n');
    for (const char* message : kFailureMessages)
        for (const QString& line : lines)
            if (line.contains(QString::fromUtf8(message)))
                return line;
    return {};
}

} // namespace

TEST(CliFaultMatrix, EveryDeviceCommandAgainstEveryFault)
{
    velx::testing::CliWorkspace w;
    ASSERT_EQ(runCli({"new", w.path("new.vel")}).exitCode, 0);
    const QByteArray newBlocks = readAll(w.path("new.vel")).mid(63, 1024);
    const QByteArray oldBlocks = oldMemory().left(1024);
    ASSERT_NE(newBlocks, oldBlocks);
    // What a read without faults makes of the old memory (the settings pass tidies some bytes).
    writeAll(w.path("unit.bin"), oldMemory());
    ASSERT_EQ(runCli({w.sim(), "read-settings", w.path("clean.vel")}).exitCode, 0);
    const QByteArray cleanRead = readAll(w.path("clean.vel"));
    ASSERT_EQ(cleanRead.size(), 2111);

    // The same for the texts: a clean read of the old texts, and the text memory after a clean
    // write of new.vej.
    writeAll(w.path("new.json"), newTextsJson());
    ASSERT_EQ(runCli({"import-texts-json", w.path("new.json"), w.path("new.vej")}).exitCode, 0);
    writeAll(w.path("unit.bin"), oldMemory());
    ASSERT_EQ(runCli({w.sim(), "read-texts", w.path("clean.vej"), "--service-password", "t842"}).exitCode, 0);
    const QByteArray cleanTextsRead = readAll(w.path("clean.vej"));
    ASSERT_EQ(cleanTextsRead.size(), 1188);
    ASSERT_EQ(runCli({w.sim(), "write-texts", w.path("new.vej"), "--yes", "--service-password", "t842"}).exitCode, 0);
    const QByteArray newTexts = regionOf(readAll(w.path("unit.bin")), true);
    const QByteArray oldTexts = regionOf(oldMemory(), true);
    ASSERT_NE(newTexts, oldTexts);

    std::ostringstream table;
    table << "| command | fault | exit | unit afterwards | message |\n|---|---|---|---|---|\n";
    for (const Command& command : kCommands) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(command.name) + " / " + fault.options);
            writeAll(w.path("unit.bin"), oldMemory());
            QFile::remove(w.path("out.vel"));
            QFile::remove(w.path("out.vej"));
            QStringList args = command.args(w.dir.path());
            args.prepend(w.sim(QString::fromLatin1(fault.options)));
            const auto run = runCli(args);
            const QByteArray memory = readAll(w.path("unit.bin"));
            const QByteArray unit = regionOf(memory, command.texts);
            const bool unitOld = unit == (command.texts ? oldTexts : oldBlocks);
            const bool unitNew = unit == (command.texts ? newTexts : newBlocks);
            // A text command leaves the settings alone, and a settings command the texts.
            EXPECT_EQ(regionOf(memory, !command.texts), regionOf(oldMemory(), !command.texts));
            const char* unitState = unitOld ? "old" : unitNew ? "new" : "mix";

            EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode;
            if (fault.alwaysFails) {
                EXPECT_EQ(run.exitCode, 1);
            }
            if (run.exitCode == 0) {
                if (*command.output) {
                    EXPECT_EQ(readAll(w.path(command.output)), command.texts ? cleanTextsRead : cleanRead);
                }
                EXPECT_TRUE(command.writesUnit ? unitNew : unitOld) << unitState;
            } else {
                EXPECT_FALSE(failureMessage(run.err).isEmpty()) << run.err.toStdString();
                if (*command.output) {
                    EXPECT_FALSE(QFile::exists(w.path(command.output)));
                }
                if (!command.writesUnit) {
                    EXPECT_TRUE(unitOld);
                }
            }
            table << "| " << command.name << " | " << fault.options << " | " << run.exitCode << " | " << unitState
                  << " | " << (run.exitCode == 0 ? std::string("-") : failureMessage(run.err).toStdString()) << " |\n";
        }
    }
    std::cout << table.str();
}
