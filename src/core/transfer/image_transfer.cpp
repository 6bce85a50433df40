#include "transfer/image_transfer.h"

#include "protocol/pacing.h"

#include <algorithm>
#include <vector>

namespace velx {

namespace {

using device::Cable;
using device::Protocol;
using device::VersionInfo;

constexpr int kBlockTries = 4;

constexpr UnitKeptBytes kUnitKeptBytes[] = {
    {layout::kSerialNumber, layout::kSerialNumberSize, 876}, // "serial number"
};

// Opens the cable and, for as long as it stays open, shortens the chip's latency timer so
// that each short reply is handed over at once.
bool openForTransfer(Cable& cable)
{
    if (!cable.openAndConfigure())
        return false;
    cable.setLatencyTimer(Cable::kTransferLatencyMs);
    return true;
}

// Reads blocks 0..127 with the usual tries per block and no messages: for the backup and the
// check after a write. Returns the first block that could not be read, or -1.
int readAllBlocksQuietly(Protocol& protocol, std::span<std::uint8_t> area, TransferEvents& events)
{
    for (int block = 0; block < kTransferredBlocks; ++block) {
        bool ok = false;
        for (int attempt = 0; attempt < kBlockTries && !ok; ++attempt)
            ok = protocol.D1_Odczytaj_Osiem_Bajtow(block, area);
        if (!ok)
            return block;
        events.progress(block + 1);
    }
    return -1;
}

// One block read with the usual tries; false when no try got through.
bool readBlockQuietly(Protocol& protocol, int block, std::span<std::uint8_t> area)
{
    for (int attempt = 0; attempt < kBlockTries; ++attempt)
        if (protocol.D1_Odczytaj_Osiem_Bajtow(block, area))
            return true;
    return false;
}

constexpr int kConfirmingReads = 6; // reads of one block before two of them must have agreed

// Reads every block of `area` again and takes it once two reads agree: the first read and
// the second, or failing that any two of the following ones. Returns the first block no two
// reads agreed on (or that could not be read), or -1.
int confirmBlocks(Protocol& protocol, std::span<std::uint8_t> area, TransferEvents& events)
{
    using Block = std::array<std::uint8_t, device::kBlockSize>;
    std::vector<std::uint8_t> scratch(area.size());
    for (int block = 0; block < kTransferredBlocks; ++block) {
        const auto at = static_cast<std::size_t>(block * device::kBlockSize);
        std::vector<Block> seen(1);
        std::copy_n(area.begin() + at, device::kBlockSize, seen[0].begin());
        bool agreed = false;
        for (int read = 0; read < kConfirmingReads && !agreed; ++read) {
            if (!readBlockQuietly(protocol, block, scratch))
                return block;
            Block now;
            std::copy_n(scratch.begin() + at, device::kBlockSize, now.begin());
            agreed = std::find(seen.begin(), seen.end(), now) != seen.end();
            if (agreed)
                std::copy(now.begin(), now.end(), area.begin() + at);
            seen.push_back(now);
        }
        if (!agreed)
            return block;
        events.progress(block + 1);
    }
    return -1;
}

// Steps shared by reading and writing: cable check, open, version query with one switch of
// the RTS line. Returns Done with the cable open, or the failure with the cable closed.
TransferResult openAndIdentify(Cable& cable, device::RtsModule& rts, const TransferRequest& request,
                               TransferEvents& events, VersionInfo* identified)
{
    if (!request.cablePresent) {
        events.tell({TransferNotice::NoCable});
        return TransferResult::NoCable;
    }
    if (!openForTransfer(cable)) {
        if (cable.refusedLastOpen())
            events.tell({.notice = TransferNotice::CableRefused, .refusal = cable.lastOpenRefusal()});
        else
            events.tell({TransferNotice::OpenFailed});
        return TransferResult::OpenFailed;
    }
    VersionInfo version;
    if (request.rtsUnknown) {
        // Raised, then lowered, on the handle that is open: the cable holds the level that
        // answered for whatever follows.
        for (const bool high : {true, false}) {
            if (cable.driveRts(high))
                events.rtsDriven(high);
            version = Protocol(cable).D1_Odczytaj_Numer_wersji();
            if (version.supported)
                break;
        }
    } else {
        version = Protocol(cable).D1_Odczytaj_Numer_wersji();
    }
    if (!version.supported && !request.rtsUnknown) {
        cable.close();
        const bool high = !request.rtsRecordedHigh;
        if (device::driveRtsLine(rts, cable, high))
            events.rtsDriven(high);
        version = openForTransfer(cable) ? Protocol(cable).D1_Odczytaj_Numer_wersji() : VersionInfo{};
    }
    if (!version.supported) {
        events.tell({TransferNotice::Unsupported});
        cable.close();
        return TransferResult::Unsupported;
    }
    *identified = version;
    events.unitIdentified(cable, version);
    return TransferResult::Done;
}

// The unit's password is asked only when the field starts with the access prefix.
bool passwordAccepted(Cable& cable, const TransferRequest& request)
{
    const QString& field = request.installerField;
    if (!field.startsWith(request.accessPrefix) || request.accessPrefix.isEmpty())
        return false;
    const QString entered = field.mid(request.accessPrefix.size(), 4);
    return entered == Protocol(cable).D1_Odczytaj_Haslo_Instalatora();
}

bool passwordGate(Cable& cable, const TransferRequest& request)
{
    const bool accepted = passwordAccepted(cable, request);
    return accepted || request.serviceMode;
}

} // namespace

std::span<const UnitKeptBytes> unitKeptBytes()
{
    return kUnitKeptBytes;
}

QList<int> mismatchedBlocks(std::span<const std::uint8_t, kTransferredBytes> sent,
                            std::span<const std::uint8_t, kTransferredBytes> readBack)
{
    std::array<bool, kTransferredBytes> compared{};
    compared.fill(true);
    for (const UnitKeptBytes& kept : kUnitKeptBytes)
        std::fill_n(compared.begin() + kept.offset, kept.size, false);
    QList<int> blocks;
    for (int block = 0; block < kTransferredBlocks; ++block) {
        for (int i = block * device::kBlockSize; i < (block + 1) * device::kBlockSize; ++i) {
            if (compared[i] && sent[i] != readBack[i]) {
                blocks.append(block);
                break;
            }
        }
    }
    return blocks;
}

std::array<std::uint8_t, kTransferredBytes> transferAreaOf(const ConfigImage& image)
{
    std::array<std::uint8_t, kTransferredBytes> area{};
    const auto settings = image.settingsArea();
    std::copy(settings.begin(), settings.begin() + kTransferredBytes, area.begin());
    return area;
}

QList<TransferPass> settingsReadPasses(const TransferRequest& request)
{
    QList<TransferPass> passes{{TransferStep::Reading, kTransferredBlocks}};
    if (request.confirmReads)
        passes.append({TransferStep::Reading, kTransferredBlocks});
    return passes;
}

QList<TransferPass> settingsWritePasses(const TransferRequest& request, const WriteSafety& safety)
{
    QList<TransferPass> passes;
    if (safety.keepBackup || safety.previewChanges) {
        passes.append({TransferStep::Backup, kTransferredBlocks});
        if (request.confirmReads)
            passes.append({TransferStep::Backup, kTransferredBlocks});
    }
    passes.append({TransferStep::Writing, kTransferredBlocks});
    if (safety.verify)
        passes.append({TransferStep::Checking, kTransferredBlocks});
    return passes;
}

int tableVersionFor(int centralVersion)
{
    return tableVersionOf(centralVersion);
}

ReadResult D1_VELX_Odczytaj_ustawienia(Cable& cable, device::RtsModule& rts, const TransferRequest& request,
                                       TransferEvents& events)
{
    ReadResult outcome;
    outcome.result = openAndIdentify(cable, rts, request, events, &outcome.version);
    if (outcome.result != TransferResult::Done)
        return outcome;
    outcome.centralVersion = outcome.version.code;

    if (!passwordGate(cable, request)) {
        cable.close();
        events.tell({TransferNotice::WrongPasswordOnRead});
        outcome.result = TransferResult::WrongPassword;
        return outcome;
    }

    Protocol protocol(cable);
    events.stepBegins(TransferStep::Reading);
    events.progress(0);
    for (int block = 0; block < kTransferredBlocks; ++block) {
        bool ok = false;
        for (int attempt = 0; attempt < kBlockTries && !ok; ++attempt) {
            ok = protocol.D1_Odczytaj_Osiem_Bajtow(block, outcome.blocks);
            if (!ok)
                events.tell({TransferNotice::BlockReadRetry, block});
        }
        if (!ok) {
            events.tell({TransferNotice::ReadFailed, block});
            outcome.result = TransferResult::BlockFailed;
            break;
        }
        events.progress(block + 1);
    }
    if (outcome.result == TransferResult::Done && request.confirmReads) {
        events.progress(0);
        events.stepBegins(TransferStep::Reading);
        if (const int failedBlock = confirmBlocks(protocol, outcome.blocks, events); failedBlock >= 0) {
            events.tell({TransferNotice::ReadFailed, failedBlock});
            outcome.result = TransferResult::BlockFailed;
        }
    }
    events.progress(0);
    cable.close();
    return outcome;
}

WriteResult D1_VELX_Zapisz_ustawienia(Cable& cable, device::RtsModule& rts, const TransferRequest& request,
                                      TransferEvents& events, const SettingsAreaBuilder& buildArea,
                                      const WriteSafety& safety)
{
    WriteResult outcome;
    if (!request.cablePresent) {
        events.tell({TransferNotice::NoCable});
        outcome.result = TransferResult::NoCable;
        return outcome;
    }
    if (!safety.previewChanges && !events.confirmOverwrite()) {
        outcome.result = TransferResult::Declined;
        return outcome;
    }

    outcome.result = openAndIdentify(cable, rts, request, events, &outcome.version);
    if (outcome.result != TransferResult::Done)
        return outcome;

    if (!passwordGate(cable, request)) {
        cable.close();
        events.tell({TransferNotice::WrongPasswordOnWrite});
        outcome.result = TransferResult::WrongPassword;
        return outcome;
    }
    if (safety.refuseUnit) {
        if (const QString why = safety.refuseUnit(outcome.version); !why.isEmpty()) {
            cable.close();
            events.tell({TransferNotice::UnitRefused, -1, {}, why});
            outcome.result = TransferResult::UnitRefused;
            return outcome;
        }
    }

    const std::array<std::uint8_t, kTransferredBytes> area = buildArea(outcome.version);
    Protocol protocol(cable);
    events.progress(0);
    // The unit's settings as they are, kept before anything is sent; without them no write.
    if (safety.keepBackup || safety.previewChanges) {
        std::array<std::uint8_t, kTransferredBytes> before{};
        events.stepBegins(TransferStep::Backup);
        int failedBlock = readAllBlocksQuietly(protocol, before, events);
        if (failedBlock < 0 && request.confirmReads) {
            events.progress(0);
            events.stepBegins(TransferStep::Backup);
            failedBlock = confirmBlocks(protocol, before, events);
        }
        events.progress(0);
        if (failedBlock >= 0) {
            cable.close();
            events.tell({TransferNotice::BackupReadFailed, failedBlock});
            outcome.result = TransferResult::BackupFailed;
            return outcome;
        }
        if (safety.previewChanges) {
            // Bytes the unit keeps for itself whatever is sent are no change.
            if (mismatchedBlocks(area, before).isEmpty()) {
                cable.close();
                outcome.result = TransferResult::Unchanged;
                return outcome;
            }
            if (!events.confirmChanges(before, area, outcome.version)) {
                cable.close();
                outcome.result = TransferResult::Declined;
                return outcome;
            }
        }
        if (safety.keepBackup) {
            const BackupOutcome backup = safety.keepBackup(before, outcome.version);
            if (!backup.saved) {
                cable.close();
                events.tell({TransferNotice::BackupNotSaved, -1, {}, {}, {}, backup.failure});
                outcome.result = TransferResult::BackupFailed;
                return outcome;
            }
            outcome.backupPath = backup.path;
            events.backupKept(backup.path);
        }
    }
    outcome.passedGate = true;
    events.stepBegins(TransferStep::Writing);
    for (int block = 0; block < kTransferredBlocks && outcome.result == TransferResult::Done; ++block) {
        bool ok = false;
        for (int attempt = 0; attempt < kBlockTries && !ok; ++attempt) {
            ok = protocol.D1_Zapisz_Osiem_Bajtow(block, area);
            cable.clock().sleepMs(device::pacing::kAfterBlockWriteTryMs);
            if (!ok)
                cable.clock().sleepMs(device::pacing::kAfterFailedBlockWriteMs);
        }
        if (!ok) {
            events.tell({TransferNotice::WriteFailed, block});
            outcome.result = TransferResult::BlockFailed;
            break;
        }
        events.progress(block + 1);
        cable.clock().sleepMs(device::pacing::kAfterWrittenBlockMs);
    }
    // The unit is told the write is over, also after a failed block.
    cable.clock().sleepMs(device::pacing::kBeforeEndOfWriteMs);
    protocol.sendControl(device::ControlEndOfWrite);
    cable.clock().sleepMs(device::pacing::kAfterEndOfWriteMs);
    events.progress(0);
    // What the unit now holds, read back: a block it did not keep makes the write a failure.
    if (safety.verify && outcome.result == TransferResult::Done) {
        std::array<std::uint8_t, kTransferredBytes> after{};
        events.stepBegins(TransferStep::Checking);
        const int failedBlock = readAllBlocksQuietly(protocol, after, events);
        events.progress(0);
        if (failedBlock >= 0) {
            outcome.result = TransferResult::VerifyFailed;
            cable.close();
            events.tell({TransferNotice::VerifyReadFailed, failedBlock});
            return outcome;
        }
        outcome.mismatchedBlocks = mismatchedBlocks(area, after);
        // A wrong byte on the line is no reason to call the write failed: what disagrees is
        // read again, and only what the unit holds in agreeing reads counts.
        if (!outcome.mismatchedBlocks.isEmpty() && request.confirmReads) {
            events.stepBegins(TransferStep::Checking);
            if (const int unreadable = confirmBlocks(protocol, after, events); unreadable >= 0) {
                outcome.result = TransferResult::VerifyFailed;
                cable.close();
                events.tell({TransferNotice::VerifyReadFailed, unreadable});
                return outcome;
            }
            outcome.mismatchedBlocks = mismatchedBlocks(area, after);
        }
        outcome.verified = outcome.mismatchedBlocks.isEmpty();
        if (!outcome.verified) {
            outcome.result = TransferResult::VerifyFailed;
            cable.close();
            events.tell({TransferNotice::VerifyMismatch, -1, outcome.mismatchedBlocks});
            return outcome;
        }
    }
    cable.close();
    return outcome;
}

} // namespace velx
