#pragma once
// Reading the unit's settings (blocks 0..127) into the program and writing them back, with the
// installer-password gate, progress and the messages the user sees. The operations run to
// completion synchronously; what the user must be told or asked goes through TransferEvents,
// which the window turns into message boxes and velx-cli into lines on stderr.

#include "image/config_image.h"
#include "link/cable.h"
#include "protocol/protocol.h"
#include "link/rts_module.h"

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
};

struct TransferMessage {
    TransferNotice notice;
    int block = -1; // the block concerned, for BlockReadRetry
    bool operator==(const TransferMessage&) const = default;
};

class TransferEvents {
public:
    virtual ~TransferEvents() = default;
    // Something the user must be told; returns when the user has seen it.
    virtual void tell(const TransferMessage& message) = 0;
    // The question before a write replaces the unit's settings; true for Yes.
    virtual bool confirmOverwrite() = 0;
    // Position 0..128 of the progress bar.
    virtual void progress(int position) = 0;
    // The unit answered a supported version (the cable is open, e.g. for the serial-number
    // read). The caller records the unit's facts; the editor takes the unit's version only
    // when the transfer passes the password gate (see ReadResult / WriteResult).
    virtual void unitIdentified(device::Cable& cable, const device::VersionInfo& version) = 0;
    // The RTS line was driven during the opening (the caller keeps its record of the level).
    virtual void rtsDriven(bool high) = 0;
};

struct TransferRequest {
    bool cablePresent = true;    // from the presence poll
    QString installerField;      // the installer-password field: access prefix + unit password
    QString accessPrefix = QStringLiteral("9463");
    bool serviceMode = false;    // lets a failed password gate through
    bool rtsRecordedHigh = false; // the program's record of the RTS line ("ON")
};

enum class TransferResult {
    Done,
    NoCable,
    OpenFailed,
    Unsupported,
    WrongPassword,
    Declined,      // the overwrite question was answered No
    BlockFailed,   // a block could not be read or written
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
};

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
                                      const SettingsAreaBuilder& buildArea);

} // namespace velx
