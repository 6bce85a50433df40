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
};

QString in(const QString& folder, const char* name) { return QDir(folder).filePath(name); }

const Command kCommands[] = {
    {"info", [](const QString&) { return QStringList{"info"}; }, "", false},
    {"read-settings", [](const QString& f) { return QStringList{"read-settings", in(f, "out.vel")}; }, "out.vel", false},
    {"write-settings", [](const QString& f) { return QStringList{"write-settings", in(f, "new.vel"), "--yes"}; }, "",
     true},
    {"restore-backup", [](const QString& f) { return QStringList{"restore-backup", in(f, "new.vel"), "--yes"}; }, "",
     true},
};

// The messages a failed device command may end with (rows 727..737, 871..874).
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

    std::ostringstream table;
    table << "| command | fault | exit | unit afterwards | message |\n|---|---|---|---|---|\n";
    for (const Command& command : kCommands) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(command.name) + " / " + fault.options);
            writeAll(w.path("unit.bin"), oldMemory());
            QFile::remove(w.path("out.vel"));
            QStringList args = command.args(w.dir.path());
            args.prepend(w.sim(QString::fromLatin1(fault.options)));
            const auto run = runCli(args);
            const QByteArray unit = readAll(w.path("unit.bin")).left(1024);
            const bool unitOld = unit == oldBlocks;
            const bool unitNew = unit == newBlocks;
            const char* unitState = unitOld ? "old" : unitNew ? "new" : "mix";

            EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode;
            if (fault.alwaysFails) {
                EXPECT_EQ(run.exitCode, 1);
            }
            if (run.exitCode == 0) {
                if (*command.output) {
                    EXPECT_EQ(readAll(w.path(command.output)), cleanRead);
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
