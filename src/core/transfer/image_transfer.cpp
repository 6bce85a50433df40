#include "transfer/image_transfer.h"

#include "protocol/pacing.h"

#include <algorithm>

namespace velx {

namespace {

using device::Cable;
using device::Protocol;
using device::VersionInfo;

constexpr int kBlockTries = 4;

// Steps shared by reading and writing: cable check, open, version query with one switch of
// the RTS line. Returns Done with the cable open, or the failure with the cable closed.
TransferResult openAndIdentify(Cable& cable, device::RtsModule& rts, const TransferRequest& request,
                               TransferEvents& events, VersionInfo* identified)
{
    if (!request.cablePresent) {
        events.tell({TransferNotice::NoCable});
        return TransferResult::NoCable;
    }
    if (!cable.openAndConfigure()) {
        events.tell({TransferNotice::OpenFailed});
        return TransferResult::OpenFailed;
    }
    VersionInfo version = Protocol(cable).D1_Odczytaj_Numer_wersji();
    if (!version.supported) {
        cable.close();
        const bool high = !request.rtsRecordedHigh;
        if (device::driveRtsLine(rts, high))
            events.rtsDriven(high);
        version = cable.openAndConfigure() ? Protocol(cable).D1_Odczytaj_Numer_wersji() : VersionInfo{};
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

std::array<std::uint8_t, kTransferredBytes> transferAreaOf(const ConfigImage& image)
{
    std::array<std::uint8_t, kTransferredBytes> area{};
    const auto settings = image.settingsArea();
    std::copy(settings.begin(), settings.begin() + kTransferredBytes, area.begin());
    return area;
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
        events.progress(block);
    }
    events.progress(0);
    cable.close();
    return outcome;
}

WriteResult D1_VELX_Zapisz_ustawienia(Cable& cable, device::RtsModule& rts, const TransferRequest& request,
                                      TransferEvents& events, const SettingsAreaBuilder& buildArea)
{
    WriteResult outcome;
    if (!request.cablePresent) {
        events.tell({TransferNotice::NoCable});
        outcome.result = TransferResult::NoCable;
        return outcome;
    }
    if (!events.confirmOverwrite()) {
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
    outcome.passedGate = true;

    const std::array<std::uint8_t, kTransferredBytes> area = buildArea(outcome.version);
    Protocol protocol(cable);
    events.progress(0);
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
        events.progress(block);
        cable.clock().sleepMs(device::pacing::kAfterWrittenBlockMs);
    }
    // The unit is told the write is over, also after a failed block.
    cable.clock().sleepMs(device::pacing::kBeforeEndOfWriteMs);
    protocol.sendControl(device::ControlEndOfWrite);
    cable.clock().sleepMs(device::pacing::kAfterEndOfWriteMs);
    events.progress(0);
    cable.close();
    return outcome;
}

} // namespace velx
