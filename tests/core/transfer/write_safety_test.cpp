// The safeguards around a settings write: the backup taken before the first block, the check
// after the end-of-write frame, the chip's latency timer during a transfer, and the backup files.

#include "common/program_settings.h"
#include "image/settings_file.h"
#include "sim/simulated_unit.h"
#include "transfer/image_transfer.h"
#include "transfer/settings_backup.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

using namespace velx;
using namespace velx::device;

namespace {

using Area = std::array<std::uint8_t, kTransferredBytes>;

// Renders each message in English, so tests can compare exact wording. confirmOverwrite answers
// true, so a write goes ahead without a prompt.
struct Events : TransferEvents {
    QStringList told;
    void tell(const TransferMessage& m) override { told << transferMessageText(kEnglish, m); }
    bool confirmOverwrite() override { return true; }
    void progress(int) override {}
    void unitIdentified(Cable&, const VersionInfo&) override {}
    void rtsDriven(bool) override {}
};

// Records the latency timer values the program sets, in order.
class LatencyRecorder : public SimulatedCentralUnit {
public:
    using SimulatedCentralUnit::SimulatedCentralUnit;
    std::vector<int> set;
    // Records the value and then forwards it, so the simulated chip still takes the setting and
    // latency() can be checked afterward.
    FtStatus setLatencyTimer(FtHandle h, std::uint8_t ms) override
    {
        set.push_back(ms);
        return SimulatedCentralUnit::setLatencyTimer(h, ms);
    }
};

// A settings write against a simulated unit whose memory and outgoing data differ in most bytes,
// so a write that landed shows in memory().
struct Write {
    explicit Write(const QString& options = {})
        : unit(SimulatorOptions::parse(options).value()), cable(unit), rts(unit)
    {
        request.installerField = "94637310";
        // Each unit byte holds the low byte of i * 7 + 3: byte 0 holds 3, and byte 100 holds 703 -
        // 512 = 191.
        for (int i = 0; i < kTransferredBytes; ++i)
            unit.settings()[i] = static_cast<std::uint8_t>(i * 7 + 3);
        unit.settings()[1000] = 73; // installer password 7310
        unit.settings()[1001] = 10;
        // The data to write is 255 - i % 251: byte 0 is 255, and byte 300 is 255 - 49 = 206.
        for (int i = 0; i < kTransferredBytes; ++i)
            sent[i] = static_cast<std::uint8_t>(255 - i % 251);
        // Bytes 1000 and 1001 are set to the unit's values, so the written data carries the same
        // installer password.
        sent[1000] = 73;
        sent[1001] = 10;
    }
    WriteResult run(const WriteSafety& safety)
    {
        // The data source ignores the version and returns sent on every call.
        return D1_VELX_Zapisz_ustawienia(cable, rts, request, events, [this](const VersionInfo&) { return sent; },
                                         safety);
    }
    // Frames are counted by their first byte read as unsigned, so commands of 0x80 and above
    // compare correctly whatever the sign of char.
    int framesWith(int command) const
    {
        int n = 0;
        for (const QByteArray& f : unit.receivedFrames())
            n += static_cast<std::uint8_t>(f[0]) == command;
        return n;
    }
    Area memory() const
    {
        Area a{};
        // settings() is reached through a non-const unit, hence the cast. Only a copy of the
        // transferred bytes is returned.
        std::copy_n(const_cast<LatencyRecorder&>(unit).settings().begin(), kTransferredBytes, a.begin());
        return a;
    }
    // Declared first, since cable and rts are built from it.
    LatencyRecorder unit;
    Cable cable;
    RtsModule rts;
    TransferRequest request;
    Events events;
    Area sent{};
};

} // namespace

TEST(WriteSafety, BackupHoldsTheUnitsSettingsFromBeforeTheFirstBlock)
{
    Write w;
    const Area before = w.memory();
    Area kept{};
    int blockFramesWhenKept = -1;
    WriteSafety safety;
    // The keeper copies what it is handed and notes how many 0x56 frames the unit had received at
    // that moment.
    safety.keepBackup = [&](std::span<const std::uint8_t, kTransferredBytes> settings, const VersionInfo&) {
        std::copy(settings.begin(), settings.end(), kept.begin());
        blockFramesWhenKept = w.framesWith(0x56);
        return BackupOutcome{true, "/backups/x.vel", {}};
    };
    safety.verify = true;
    const WriteResult result = w.run(safety);
    ASSERT_EQ(result.result, TransferResult::Done) << w.events.told.join('\n').toStdString();
    // The backup equals the memory taken before the run, and no 0x56 frame had arrived when the
    // keeper ran.
    EXPECT_EQ(kept, before);
    EXPECT_EQ(blockFramesWhenKept, 0);
    EXPECT_EQ(result.backupPath, "/backups/x.vel");
    EXPECT_TRUE(result.verified);
    // After the write and its check, the unit holds exactly what was sent.
    EXPECT_EQ(w.memory(), w.sent);
    // Backup read, password, check after the write: three reads of block 125 in all.
    EXPECT_EQ(w.framesWith(0x55), 2 * kTransferredBlocks + 1);
    // A clean run tells nothing.
    EXPECT_TRUE(w.events.told.isEmpty());
}

TEST(WriteSafety, NoBackupNoWrite)
{
    const struct {
        const char* options;
        bool keeperSaves;
        const char* message;
    } cases[] = {
        // The unit stops answering during the backup read (version, build, password, 40 blocks).
        {"silent-after=43", true, "The unit's settings could not be read for the backup, so nothing was written. Block: 40"},
        {"", false, "The backup of the unit's settings could not be saved, so nothing was written.\nx: could not be written: disk full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        Write w(c.options);
        const Area before = w.memory();
        WriteSafety safety;
        safety.keepBackup = [&](std::span<const std::uint8_t, kTransferredBytes>, const VersionInfo&) {
            // The keeper's result depends on the case. For the silent unit it reports saved, so
            // the failed read is what stops the write. In the other case it reports a write
            // failure, which fills the message's second line.
            return c.keeperSaves ? BackupOutcome{true, "x", {}} : BackupOutcome{false, {}, failureOf(FailureKind::WriteFailed, "x", "disk full")};
        };
        const WriteResult result = w.run(safety);
        // Both causes give BackupFailed and leave passedGate false.
        EXPECT_EQ(result.result, TransferResult::BackupFailed);
        EXPECT_FALSE(result.passedGate);
        // Neither a 0x56 nor a 0x22 frame reaches the unit, and its memory stays as before.
        EXPECT_EQ(w.framesWith(0x56), 0);
        EXPECT_EQ(w.framesWith(0x22), 0);
        EXPECT_EQ(w.memory(), before);
        EXPECT_EQ(w.events.told, QStringList{c.message});
        // The cable is closed again after the failed backup.
        EXPECT_FALSE(w.cable.isOpen());
    }
}

TEST(WriteSafety, CheckAfterWriteNamesTheBlocksTheUnitDidNotKeep)
{
    // The simulator drops writes to blocks 40 and 41, so the data sent there never lands.
    Write w("ignore-writes=40+41");
    WriteSafety safety;
    safety.verify = true;
    const WriteResult result = w.run(safety);
    EXPECT_EQ(result.result, TransferResult::VerifyFailed);
    // The write went through, so passedGate is true; only the check found the fault.
    EXPECT_TRUE(result.passedGate);
    EXPECT_EQ(result.mismatchedBlocks, (QList<int>{40, 41}));
    ASSERT_EQ(w.events.told.size(), 1);
    EXPECT_EQ(w.events.told[0], "Check after writing: the central unit does not hold what was written in blocks: 40, 41\n"
                                "Not compared, as the central unit keeps them itself: serial number (985..988)\n"
                                "It is recommended to repeat the operation as the device VELX now may not work correctly.");
    // The check comes after the end of the write.
    const QList<QByteArray> frames = w.unit.receivedFrames();
    // The end-of-write frame is 0x22 0x01 0x24. Exactly kTransferredBlocks frames follow it, one
    // read of each block for the check.
    const qsizetype end = frames.indexOf(QByteArray("\x22\x01\x24", 3));
    ASSERT_GE(end, 0);
    EXPECT_EQ(frames.size() - end - 1, kTransferredBlocks);

    // Without the check the same write counts as done.
    Write unchecked("ignore-writes=40+41");
    // An empty safety means no backup and no check, so the dropped blocks go unnoticed.
    EXPECT_EQ(unchecked.run({}).result, TransferResult::Done);
}

TEST(WriteSafety, ComparisonLeavesOutTheBytesTheUnitKeeps)
{
    Area sent{}, back{};
    // Bytes 985 to 988 are left out of the comparison, so a difference there alone names no block.
    for (int i = 985; i <= 988; ++i)
        back[i] = 0x12; // the unit's serial number where zeros were sent
    EXPECT_TRUE(mismatchedBlocks(sent, back).isEmpty());
    back[984] = 1; // the marker beside it is compared
    back[7] = 1;
    back[1023] = 1;
    // Blocks are 8 bytes, so byte 7 is in block 0. Byte 984 is in 984 / 8 = 123, and byte 1023 is
    // in block 127.
    EXPECT_EQ(mismatchedBlocks(sent, back), (QList<int>{0, 123, 127}));
}

TEST(WriteSafety, RefusedUnitGetsNothing)
{
    Write w;
    WriteSafety safety;
    // A non-empty string refuses the unit and becomes the message. 161 is the version the default
    // simulator answers, so this unit is refused.
    safety.refuseUnit = [](const VersionInfo& v) { return v.code == 161 ? QString("not this one") : QString(); };
    EXPECT_EQ(w.run(safety).result, TransferResult::UnitRefused);
    EXPECT_EQ(w.framesWith(0x56), 0);
    // The refusal text is told as it stands, and no 0x56 frame is sent.
    EXPECT_EQ(w.events.told, QStringList{"not this one"});
}

TEST(WriteSafety, LatencyTimerIsShortOnlyWhileTheTransferRuns)
{
    Write w;
    ASSERT_EQ(w.run({}).result, TransferResult::Done);
    // The short transfer value is set once at the start and the default once at the end. The chip
    // is left at its own latency.
    EXPECT_EQ(w.unit.set, (std::vector<int>{Cable::kTransferLatencyMs, Cable::kDefaultLatencyMs}));
    EXPECT_EQ(w.unit.latency(), SimulatedCentralUnit::kChipLatency);

    w.unit.set.clear();
    // A read sets the same two values in the same order.
    ReadResult read = D1_VELX_Odczytaj_ustawienia(w.cable, w.rts, w.request, w.events);
    ASSERT_EQ(read.result, TransferResult::Done);
    EXPECT_EQ(w.unit.set, (std::vector<int>{Cable::kTransferLatencyMs, Cable::kDefaultLatencyMs}));
}

TEST(SettingsBackup, FileIsASettingsFileNamedByTimeAndSerial)
{
    QTemporaryDir dir;
    // The folder does not exist yet, so saving has to create both levels.
    const QString folder = dir.filePath("new/backups");
    Area unitSettings{};
    for (int i = 0; i < kTransferredBytes; ++i)
        unitSettings[i] = static_cast<std::uint8_t>(i % 97);
    // The serial bytes 12, 3, 45 and 7 are written as two digits each, giving Sn12034507 in the
    // name.
    const std::uint8_t serial[] = {12, 3, 45, 7}; // bytes 985..988
    std::copy(std::begin(serial), std::end(serial), unitSettings.begin() + 985);
    VersionInfo v161;
    v161.code = 161;
    // The name begins with this time: year-month-day, then an underscore, then hours, minutes and
    // seconds.
    const QDateTime when(QDate(2026, 12, 13), QTime(3, 15, 2));

    const BackupOutcome first = saveSettingsBackup(folder, unitSettings, v161, when);
    ASSERT_TRUE(first.saved) << failureText(kEnglish, first.failure).toStdString();
    EXPECT_EQ(QFileInfo(first.path).fileName(), "2026-12-13_031502_Sn12034507.vel");
    Failure error;
    const auto content = readSettingsFile(first.path, error);
    ASSERT_TRUE(content) << failureText(kEnglish, error).toStdString();
    // The backup reads back as a settings file that records version 161.
    EXPECT_EQ(content->centralVersion, 161);
    EXPECT_TRUE(std::equal(unitSettings.begin(), unitSettings.end(), content->settings.begin()));
    // The settings file is longer than the bytes transferred, and the rest is zero.
    EXPECT_TRUE(std::all_of(content->settings.begin() + kTransferredBytes, content->settings.end(),
                            [](std::uint8_t b) { return b == 0; }));

    // The same second again does not overwrite; a unit without a serial number says so.
    const BackupOutcome second = saveSettingsBackup(folder, unitSettings, v161, when);
    ASSERT_TRUE(second.saved);
    // A second backup in the same second gets a -2 suffix instead of overwriting the first file.
    EXPECT_EQ(QFileInfo(second.path).fileName(), "2026-12-13_031502_Sn12034507-2.vel");
    VersionInfo v53;
    v53.code = 53;
    const BackupOutcome old = saveSettingsBackup(folder, unitSettings, v53, when.addSecs(60));
    // Version 53 gets Sn-none, whatever the serial bytes hold.
    EXPECT_EQ(QFileInfo(old.path).fileName(), "2026-12-13_031602_Sn-none.vel");
    // Backups are listed newest first: the later minute, then the -2 file before the first file of
    // that second.
    EXPECT_EQ(listSettingsBackups(folder), (QStringList{old.path, second.path, first.path}));
    // As the Backups window lists them: time and serial number from the name, version from the file.
    const SettingsBackupEntry firstEntry = describeSettingsBackup(second.path);
    EXPECT_EQ(firstEntry.when, when);
    EXPECT_EQ(firstEntry.serial, "12034507");
    EXPECT_EQ(firstEntry.centralVersion, 161);
    const SettingsBackupEntry oldEntry = describeSettingsBackup(old.path);
    EXPECT_EQ(oldEntry.when, when.addSecs(60));
    // A name with Sn-none gives an empty serial.
    EXPECT_TRUE(oldEntry.serial.isEmpty());
    EXPECT_EQ(oldEntry.centralVersion, 53);

    // A folder that cannot be made is a failure with the reason, not a lost backup.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const BackupOutcome failed = saveSettingsBackup(dir.filePath("file/backups"), unitSettings, v161, when);
    EXPECT_FALSE(failed.saved);
    // The outcome says not saved and carries a failure with its reason.
    EXPECT_TRUE(failed.failure);
}

TEST(SettingsBackup, SwitchesAndFolderComeFromTheIni)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("velx.ini");
    // An empty ini turns both safeguards on with the default folder. Values 0, no and off switch a
    // safeguard off and 1 switches it on, while BackupFolder replaces the folder.
    const struct {
        const char* lines;
        bool backup;
        bool verify;
        const char* folder;
    } cases[] = {
        {"", true, true, ""},
        {"[Transfer]\nBackupBeforeWrite=0\nVerifyAfterWrite=no\n", false, false, ""},
        {"[Transfer]\nBackupBeforeWrite=1\nVerifyAfterWrite=off\nBackupFolder=/srv/velx\n", true, false, "/srv/velx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.lines);
        file.close();
        const ProgramSettings settings = readProgramSettings(IniFile::load(path));
        EXPECT_EQ(settings.backupBeforeWrite, c.backup);
        EXPECT_EQ(settings.verifyAfterWrite, c.verify);
        // keepBackup is set only when backups are on, so its truth value follows the switch.
        const WriteSafety safety = writeSafetyFor(settings);
        EXPECT_EQ(static_cast<bool>(safety.keepBackup), c.backup);
        EXPECT_EQ(safety.verify, c.verify);
        // An empty folder in the table means the default, which ends in /velx/backups.
        if (*c.folder)
            EXPECT_EQ(settingsBackupFolder(settings), c.folder);
        else
            EXPECT_TRUE(settingsBackupFolder(settings).endsWith("/velx/backups"));
    }
}

TEST(WriteSafety, ConfirmedReadsDoNotTakeAWrongByteForTheUnitsSetting)
{
    // With one reply in ten damaged, a plain read takes wrong bytes; a confirmed one does not.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        // Both runs use the same noise and seed; only confirmReads differs.
        Write w("garbage=10,seed=3");
        w.request.confirmReads = confirm;
        const ReadResult read = D1_VELX_Odczytaj_ustawienia(w.cable, w.rts, w.request, w.events);
        ASSERT_EQ(read.result, TransferResult::Done) << w.events.told.join('\n').toStdString();
        // A plain read returns bytes that differ from the unit's memory, while a confirmed one
        // matches it exactly.
        EXPECT_EQ(read.blocks == w.memory(), confirm);
    }

    // The backup is confirmed the same way, and the check after the write reads a block that
    // seems to differ again before it calls the write failed.
    Write w("garbage=3,seed=5");
    w.request.confirmReads = true;
    const Area before = w.memory();
    Area kept{};
    WriteSafety safety;
    safety.keepBackup = [&](std::span<const std::uint8_t, kTransferredBytes> settings, const VersionInfo&) {
        std::copy(settings.begin(), settings.end(), kept.begin());
        return BackupOutcome{true, "x", {}};
    };
    safety.verify = true;
    const WriteResult result = w.run(safety);
    // The confirmed backup matches the memory from before the write.
    EXPECT_EQ(kept, before);
    EXPECT_EQ(w.memory(), w.sent);
    // The check rereads blocks that seem to differ, so noise alone does not fail the write.
    EXPECT_EQ(result.result, TransferResult::Done) << w.events.told.join('\n').toStdString();
}
