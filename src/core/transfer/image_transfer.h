#pragma once
// Reading the unit's settings (blocks 0..127) into the program and writing them back, with the
// installer-password gate, progress and the messages the user sees. The operations run to
// completion synchronously; what the user must be told or asked goes through TransferEvents,
// which the window turns into message boxes and velx-cli into lines on stderr.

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

class TransferEvents {
public:
    virtual ~TransferEvents() = default;
    virtual void showWarning(const QString& text) = 0; // warning box with OK
    virtual void showError(const QString& text) = 0;   // error box with OK
    virtual void showNotice(const QString& text) = 0;  // plain message with OK
    // Yes/No question with a warning icon; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // Position 0..128 of the progress bar.
    virtual void progress(int position) = 0;
    // The unit answered a supported version: the caller stores the version code and build,
    // and refreshes its status line (the cable is open, for the serial-number read).
    virtual void unitIdentified(device::Cable& cable, const device::VersionInfo& version) = 0;
    // The RTS line was driven during the opening (the caller keeps its record of the level).
    virtual void rtsDriven(bool high) = 0;
};

struct TransferRequest {
    int language = 1;
    bool cablePresent = true;    // from the presence poll
    QString installerField;      // the installer-password field: access prefix + unit password
    QString accessPrefix = QStringLiteral("9463");
    bool serviceMode = false;    // lets a failed password gate through
    bool rtsRecordedHigh = false; // the program's record of the RTS line ("ON")
};

enum class TransferResult {
    Done,
    NoCable,       // 733
    OpenFailed,    // 732
    Unsupported,   // 731 + 743
    WrongPassword, // 737 on reading, 730 on writing
    Declined,      // the overwrite question was answered No
    BlockFailed,   // a block could not be read or written
};

struct ReadResult {
    TransferResult result = TransferResult::Done;
    int centralVersion = 0; // the version code the unit reported (after folding)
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

// Writes blocks 0..127. The overwrite question is asked before the cable is opened, so that a
// No sends nothing at all. `buildImage(centralVersion)` rebuilds the image from the editor
// for the unit's version and returns its settings area (at least 1024 bytes).
TransferResult D1_VELX_Zapisz_ustawienia(
    device::Cable& cable, device::RtsModule& rts, const TransferRequest& request, TransferEvents& events,
    const std::function<std::span<const std::uint8_t>(int centralVersion)>& buildImage);

} // namespace velx
