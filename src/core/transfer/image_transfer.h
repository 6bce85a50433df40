#pragma once
// Reading the unit's settings (blocks 0..127) into the program and writing them back, with the
// installer-password gate, progress and the messages the user sees. The operations run to
// completion synchronously; what the user must be told or asked goes through TransferEvents,
// which the window turns into message boxes and velx-cli into lines on stderr.

#include "common/failure.h"
#include "image/config_image.h"
#include "transfer/job_progress.h"
#include "link/cable.h"
#include "protocol/protocol.h"
#include "link/rts_module.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <span>

namespace velx {

inline constexpr int kTransferredBlocks = 128;
inline constexpr int kTransferredBytes = kTransferredBlocks * device::kBlockSize;

// What the user is to be told during a transfer. The transfer says what happened; the window
// and velx-cli choose the words and how to show them.
enum class TransferNotice {
    NoCable,               // the presence poll found no cable
    OpenFailed,            // the cable could not be opened
    Unsupported,           // no supported unit answered the version query
    WrongPasswordOnRead,   // the installer-password gate refused a read
    WrongPasswordOnWrite,  // ... and a write
    BlockReadRetry,        // a block read failed; another attempt follows
    ReadFailed,            // a block could not be read in all attempts
    WriteFailed,           // a block could not be written in all attempts
    BackupReadFailed,      // the unit's settings could not be read for the backup (block)
    BackupNotSaved,        // the backup file could not be written (failure: why)
    VerifyReadFailed,      // a block could not be read back after the write (block)
    VerifyMismatch,        // blocks read back differ from those sent (blocks)
    UnitRefused,           // the caller's check refused the unit that answered (detail: why)
    CableRefused,          // the cable is there but would not open (refusal: why)
};

struct TransferMessage {
    TransferNotice notice;
    int block = -1;     // the block concerned, for BlockReadRetry and the failed reads
    QList<int> blocks{}; // the blocks concerned, for VerifyMismatch
    QString detail{};    // what went wrong, for UnitRefused, in the caller's words
    device::OpenRefusal refusal = device::OpenRefusal::Unknown; // for CableRefused
    Failure failure{};   // what went wrong, for BackupNotSaved
    bool operator==(const TransferMessage&) const = default;
};

class TransferEvents {
public:
    virtual ~TransferEvents() = default;
    // Something the user must be told; returns when the user has seen it.
    virtual void tell(const TransferMessage& message) = 0;
    // The question before a write replaces the unit's settings; true for Yes. Not asked when
    // the write previews its changes (WriteSafety::previewChanges): confirmChanges is the question.
    virtual bool confirmOverwrite() = 0;
    // What the unit holds and what the write is about to send, after the unit's settings were
    // read and before the first block is sent (only when they differ); true to write.
    virtual bool confirmChanges(std::span<const std::uint8_t, kTransferredBytes> unitHolds,
                                std::span<const std::uint8_t, kTransferredBytes> toWrite,
                                const device::VersionInfo& version)
    {
        Q_UNUSED(unitHolds);
        Q_UNUSED(toWrite);
        Q_UNUSED(version);
        return true;
    }
    // Blocks done (1..128) in the pass under way; 0 when a pass or the transfer ends.
    virtual void progress(int position) = 0;
    // A pass over the unit's blocks begins (see settingsReadPasses / settingsWritePasses).
    virtual void stepBegins(TransferStep step) { Q_UNUSED(step); }
    // The unit answered a supported version (the cable is open, e.g. for the serial-number
    // read). The caller records the unit's facts; the editor takes the unit's version only
    // when the transfer passes the password gate (see ReadResult / WriteResult).
    virtual void unitIdentified(device::Cable& cable, const device::VersionInfo& version) = 0;
    // The RTS line was driven during the opening (the caller keeps its record of the level).
    virtual void rtsDriven(bool high) = 0;
    // The unit's settings are kept at `path`, read back and found whole; told before the
    // first block is sent, so that an interrupted write still leaves word of the backup.
    virtual void backupKept(const QString& path) { Q_UNUSED(path); }
};

struct TransferRequest {
    bool cablePresent = true;    // from the presence poll
    QString installerField;      // the installer-password field: access prefix + unit password
    QString accessPrefix = QStringLiteral("9463");
    bool serviceMode = false;    // lets a failed password gate through
    bool rtsRecordedHigh = false; // the program's record of the RTS line ("ON")
    // No record of the line (velx-cli: a new run): the unit is looked for with RTS raised and
    // then lowered, as the version probe does, rather than from the chip's present level.
    bool rtsUnknown = false;
    // Every block is read a second time and taken only when both reads agree (a third read
    // settles a disagreement): a block's reply has no check sum, so one wrong byte on the line
    // would otherwise pass for the unit's setting. Applies to the read and to the backup.
    bool confirmReads = false;
};

enum class TransferResult {
    Done,
    NoCable,
    OpenFailed,
    Unsupported,
    WrongPassword,
    Declined,      // the overwrite question was answered No, or the changes were not confirmed
    Unchanged,     // the unit already holds what the write would send: nothing was written
    BlockFailed,   // a block could not be read or written
    BackupFailed,  // no backup of the unit's settings could be kept: nothing was written
    UnitRefused,   // the settings are not for the unit that answered: nothing was written
    VerifyFailed,  // the blocks were sent, but the unit does not hold them all
};

struct ReadResult {
    TransferResult result = TransferResult::Done;
    int centralVersion = 0; // the version code the unit reported (after folding)
    device::VersionInfo version; // the unit's answer; reply 0 when it was not identified
    // Blocks 0..127 as read; complete only when result is Done.
    std::array<std::uint8_t, kTransferredBytes> blocks{};
};

// The layout selector of the image passes for a central version code: 60 for 60 and 161,
// 53 for 53 and 155.
int tableVersionFor(int centralVersion);

// Reads blocks 0..127. Nothing the caller holds is changed: on success the caller takes the
// blocks into its image and refreshes the editor with tableVersionFor(centralVersion).
ReadResult D1_VELX_Odczytaj_ustawienia(device::Cable& cable, device::RtsModule& rts,
                                       const TransferRequest& request, TransferEvents& events);

struct WriteResult {
    TransferResult result = TransferResult::Done;
    device::VersionInfo version; // the unit's answer; reply 0 when it was not identified
    bool passedGate = false;     // the blocks were sent (all of them when result is Done)
    QString backupPath;          // where the unit's settings before the write were kept
    bool verified = false;       // the blocks were read back and matched
    QList<int> mismatchedBlocks; // blocks read back that differ from those sent
};

// The passes a complete read makes: the read, and with confirmReads a second one.
QList<TransferPass> settingsReadPasses(const TransferRequest& request);

// Bytes the unit keeps for itself whatever a write sends there: the check after a write
// leaves them out, and says so.
struct UnitKeptBytes {
    int offset;
    int size;
    int nameRow; // the interface string that names them
};
std::span<const UnitKeptBytes> unitKeptBytes();

// The blocks (0..127) in which `readBack` differs from `sent`, bytes the unit keeps left out.
QList<int> mismatchedBlocks(std::span<const std::uint8_t, kTransferredBytes> sent,
                            std::span<const std::uint8_t, kTransferredBytes> readBack);

// What became of a backup: kept at `path`, or not, with the reason.
struct BackupOutcome {
    bool saved = false;
    QString path;
    Failure failure;
};
// Keeps the unit's settings (blocks 0..127 as read just before the write) somewhere safe;
// `saved` only when the file was read back from the disk and holds what the unit held.
using BackupKeeper = std::function<BackupOutcome(std::span<const std::uint8_t, kTransferredBytes> unitSettings,
                                                 const device::VersionInfo& version)>;

// The safeguards around a write. Before the first block is sent, the unit's settings are
// read and handed to `keepBackup` (nothing is written when either fails); after the
// end-of-write frame the blocks are read back and compared with what was sent.
struct WriteSafety {
    BackupKeeper keepBackup; // empty: no backup
    bool verify = false;
    // Before anything else is read or sent: empty when the unit that answered may take these
    // settings, otherwise why not (nothing is written then).
    std::function<QString(const device::VersionInfo& version)> refuseUnit;
    // The unit's settings are read before the write (also without a backup) and the write goes
    // on only when they differ from what would be sent and TransferEvents::confirmChanges says
    // so; the overwrite question is not asked then. The backup is kept after the confirmation.
    bool previewChanges = false;
};

// The passes a complete write makes: the backup (twice with confirmReads), the write and
// the check. A block read again after a disagreement in the check is not a pass of its own.
QList<TransferPass> settingsWritePasses(const TransferRequest& request, const WriteSafety& safety);

// Bytes 0..1023 of the image: what a settings transfer carries.
std::array<std::uint8_t, kTransferredBytes> transferAreaOf(const ConfigImage& image);

// The settings area to send, built for the unit that answered (its version and marker).
using SettingsAreaBuilder =
    std::function<std::array<std::uint8_t, kTransferredBytes>(const device::VersionInfo& version)>;

// Writes blocks 0..127. The overwrite question is asked before the cable is opened, so that a
// No sends nothing at all. `buildArea` gives the bytes for the unit that answered; it runs
// where the transfer runs, so it works on its own copy of the editor's settings.
WriteResult D1_VELX_Zapisz_ustawienia(device::Cable& cable, device::RtsModule& rts,
                                      const TransferRequest& request, TransferEvents& events,
                                      const SettingsAreaBuilder& buildArea, const WriteSafety& safety = {});

} // namespace velx
