// velx-cli's safeguards around a write: the backup before it, the check after it, their
// switches, and restore-backup.

#include "cli/cli_support.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using velx::testing::readAll;
using velx::testing::runCli;
using velx::testing::writeAll;

namespace {

// A unit whose memory differs from what `new` makes in every block: a pattern, with the
// installer password 7310 kept so that the default field opens it. Returns blocks 0..127.
QByteArray putPatternUnit(const QString& statePath)
{
    QByteArray state(2560, ' ');
    for (int i = 0; i < 1024; ++i)
        state[i] = static_cast<char>(i * 7 + 3);
    state[1000] = 73;
    state[1001] = 10;
    writeAll(statePath, state);
    return state.left(1024);
}

// Runs with the per-user data folder at `dataHome`.
QProcessEnvironment withDataHome(const QString& dataHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    return env;
}

QString backupPathIn(const QString& err)
{
    const QRegularExpressionMatch m = QRegularExpression("Backup of the unit's settings: (\\S+)").match(err);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

TEST(CliWriteSafety, WriteKeepsTheUnitsOldSettingsAndChecksTheNewOnes)
{
    velx::testing::CliWorkspace w;
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);
    const QByteArray before = putPatternUnit(w.path("unit.bin"));
    const QString dataHome = w.path("data");

    const auto write = runCli({w.sim(), "write-settings", w.path("a.vel"), "--yes"}, withDataHome(dataHome));
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    const QString backup = backupPathIn(write.err);
    ASSERT_FALSE(backup.isEmpty()) << write.err.toStdString();
    EXPECT_TRUE(backup.startsWith(dataHome + "/velx/backups/")) << backup.toStdString();
    EXPECT_TRUE(QRegularExpression("/\\d{4}-\\d\\d-\\d\\d_\\d{6}_Sn[^/]*\\.vel$").match(backup).hasMatch());
    // The backup's settings bytes are the unit's memory from before the write.
    const QByteArray kept = readAll(backup);
    ASSERT_EQ(kept.size(), 2111);
    EXPECT_EQ(kept.mid(63, 1024), before);
    EXPECT_EQ(kept.mid(63 + 1024, 1024), QByteArray(1024, '\0'));
    EXPECT_TRUE(write.err.contains("Check after writing: the central unit holds the settings written.\n"
                                   "Not compared, as the central unit keeps them itself: serial number (985..988)"))
        << write.err.toStdString();
    EXPECT_EQ(readAll(w.path("unit.bin")).left(1024), readAll(w.path("a.vel")).mid(63, 1024));

    // restore-backup lists it, and writes it back byte for byte (after a backup of its own).
    const auto list = runCli({"restore-backup"}, withDataHome(dataHome));
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, backup + "\n");
    const auto restore =
        runCli({w.sim(), "restore-backup", QFileInfo(backup).fileName(), "--yes"}, withDataHome(dataHome));
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    EXPECT_EQ(readAll(w.path("unit.bin")).left(1024), before);
    const QString second = backupPathIn(restore.err);
    EXPECT_NE(second, backup);
    EXPECT_EQ(readAll(second).mid(63, 1024), readAll(w.path("a.vel")).mid(63, 1024));
    EXPECT_EQ(runCli({"restore-backup"}, withDataHome(dataHome)).out.count('\n'), 2);
}

TEST(CliWriteSafety, BlocksTheUnitDidNotKeepFailTheWrite)
{
    velx::testing::CliWorkspace w;
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);
    const QByteArray before = putPatternUnit(w.path("unit.bin"));
    ASSERT_NE(before.mid(40 * 8, 8), readAll(w.path("a.vel")).mid(63 + 40 * 8, 8)); // block 40 changes

    const auto write = runCli({w.sim("ignore-writes=40"), "write-settings", w.path("a.vel"), "--yes"});
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_TRUE(write.err.contains("Check after writing: the central unit does not hold what was written in blocks: 40\n"))
        << write.err.toStdString();

    // Turned off on the command line or in velx.ini, the same write is taken as done.
    putPatternUnit(w.path("unit.bin"));
    const auto unchecked = runCli({w.sim("ignore-writes=40"), "write-settings", w.path("a.vel"), "--yes", "--no-verify"});
    EXPECT_EQ(unchecked.exitCode, 0) << unchecked.err.toStdString();
    EXPECT_FALSE(unchecked.err.contains("Check after writing"));
    writeAll(w.path("velx.ini"), "[Transfer]\nVerifyAfterWrite=0\n");
    const auto uncheckedByIni = runCli({"--ini=" + w.path("velx.ini"), w.sim("ignore-writes=40"), "write-settings",
                                        w.path("a.vel"), "--yes"});
    EXPECT_EQ(uncheckedByIni.exitCode, 0) << uncheckedByIni.err.toStdString();
}

TEST(CliWriteSafety, BackupSwitchesAndAFolderThatCannotTakeIt)
{
    velx::testing::CliWorkspace w;
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);
    const QByteArray before = putPatternUnit(w.path("unit.bin"));
    const QString dataHome = w.path("data");

    const auto off = runCli({w.sim(), "write-settings", w.path("a.vel"), "--yes", "--no-backup"}, withDataHome(dataHome));
    EXPECT_EQ(off.exitCode, 0) << off.err.toStdString();
    EXPECT_TRUE(backupPathIn(off.err).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dataHome + "/velx/backups"));

    putPatternUnit(w.path("unit.bin"));
    writeAll(w.path("velx.ini"), "[Transfer]\nBackupBeforeWrite=no\n");
    const auto offByIni =
        runCli({"--ini=" + w.path("velx.ini"), w.sim(), "write-settings", w.path("a.vel"), "--yes"}, withDataHome(dataHome));
    EXPECT_EQ(offByIni.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(dataHome + "/velx/backups"));

    // A backup folder that is a file: nothing is written, and the unit keeps its settings.
    putPatternUnit(w.path("unit.bin"));
    writeAll(w.path("blocker"), "x");
    writeAll(w.path("velx.ini"), ("[Transfer]\nBackupFolder=" + w.path("blocker") + "/b\n").toUtf8());
    const auto blocked = runCli({"--ini=" + w.path("velx.ini"), w.sim(), "write-settings", w.path("a.vel"), "--yes"});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(blocked.err.contains("The backup of the unit's settings could not be saved, so nothing was written."))
        << blocked.err.toStdString();
    EXPECT_EQ(readAll(w.path("unit.bin")).left(1024), before);

    // An empty folder is said to be empty; a backup of another generation is not written.
    const auto none = runCli({"restore-backup"}, withDataHome(w.path("empty")));
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains("No backups of the unit's settings in the folder:"));
    ASSERT_EQ(runCli({"new", w.path("old.vel"), "--central", "53"}).exitCode, 0);
    const auto wrongUnit = runCli({w.sim(), "restore-backup", w.path("old.vel"), "--yes"});
    EXPECT_EQ(wrongUnit.exitCode, 1);
    EXPECT_TRUE(wrongUnit.err.contains("the backup is of a version 53 unit, the unit on the cable is version 161"))
        << wrongUnit.err.toStdString();
    EXPECT_EQ(readAll(w.path("unit.bin")).left(1024), before);
}
