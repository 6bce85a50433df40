#include "transfer/image_transfer.h"

#include "protocol/pacing.h"
#include "ui_language/interface_strings.h"

namespace velx {

namespace {

using device::Cable;
using device::Protocol;
using device::VersionInfo;

constexpr int kBlockTries = 4;

// Steps shared by reading and writing: cable check, open, version query with one switch of
// the RTS line. Returns Done with the cable open, or the failure with the cable closed.
TransferResult openAndIdentify(Cable& cable, device::RtsModule& rts, const TransferRequest& request,
                               TransferEvents& events, int* centralVersion)
{
    const auto text = [&](int row) { return uiText(request.language, row); };
    if (!request.cablePresent) {
        events.showWarning(text(733));
        return TransferResult::NoCable;
    }
    if (!cable.openAndConfigure()) {
        events.showWarning(text(732));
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
        events.showWarning(text(731) + QStringLiteral("\n\n") + text(743));
        cable.close();
        return TransferResult::Unsupported;
    }
    *centralVersion = version.code;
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

int tableVersionFor(int centralVersion)
{
    switch (centralVersion) {
    case 161:
    case 60:
        return 60;
    case 155:
    case 53:
        return 53;
    default:
        return centralVersion;
    }
}

ReadResult D1_VELX_Odczytaj_ustawienia(Cable& cable, device::RtsModule& rts, const TransferRequest& request,
                                       TransferEvents& events)
{
    ReadResult outcome;
    const auto text = [&](int row) { return uiText(request.language, row); };
    outcome.result = openAndIdentify(cable, rts, request, events, &outcome.centralVersion);
    if (outcome.result != TransferResult::Done)
        return outcome;

    if (!passwordGate(cable, request)) {
        cable.close();
        events.showWarning(text(737));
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
                events.showNotice(text(734) + QString::number(block));
        }
        if (!ok) {
            events.showError(text(735) + QLatin1Char('\n') + text(736));
            outcome.result = TransferResult::BlockFailed;
            break;
        }
        events.progress(block);
    }
    events.progress(0);
    cable.close();
    return outcome;
}

TransferResult D1_VELX_Zapisz_ustawienia(
    Cable& cable, device::RtsModule& rts, const TransferRequest& request, TransferEvents& events,
    const std::function<std::span<const std::uint8_t>(int centralVersion)>& buildImage)
{
    const auto text = [&](int row) { return uiText(request.language, row); };
    if (!request.cablePresent) {
        events.showWarning(text(733));
        return TransferResult::NoCable;
    }
    if (!events.askYesNo(text(725) + QLatin1Char('\n') + text(726)))
        return TransferResult::Declined;

    int centralVersion = 0;
    const TransferResult opened = openAndIdentify(cable, rts, request, events, &centralVersion);
    if (opened != TransferResult::Done)
        return opened;

    if (!passwordGate(cable, request)) {
        cable.close();
        events.showWarning(text(730));
        return TransferResult::WrongPassword;
    }

    const std::span<const std::uint8_t> image = buildImage(centralVersion);
    Protocol protocol(cable);
    TransferResult result = image.size() >= static_cast<std::size_t>(kTransferredBytes)
        ? TransferResult::Done
        : TransferResult::BlockFailed;
    events.progress(0);
    for (int block = 0; block < kTransferredBlocks && result == TransferResult::Done; ++block) {
        bool ok = false;
        for (int attempt = 0; attempt < kBlockTries && !ok; ++attempt) {
            ok = protocol.D1_Zapisz_Osiem_Bajtow(block, image);
            cable.clock().sleepMs(device::pacing::kAfterBlockWriteTryMs);
            if (!ok)
                cable.clock().sleepMs(device::pacing::kAfterFailedBlockWriteMs);
        }
        if (!ok) {
            events.showError(text(727) + QLatin1Char('\n') + text(728) + QLatin1Char('\n') + text(729));
            result = TransferResult::BlockFailed;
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
    return result;
}

} // namespace velx
