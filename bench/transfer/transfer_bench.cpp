// Reads all 128 settings blocks from the simulated unit with the wire's timing modelled, through
// the real protocol code, and compares the time taken with the physical wire limit (12 bytes
// per block at 9600 baud) and with the least the exchanges can take: the bytes on the wire,
// the pauses the protocol makes, and the chip's latency per reply. The read runs twice: with
// the chip's own latency timer, and with the one the program sets for a transfer.

#include "link/cable.h"
#include "protocol/pacing.h"
#include "protocol/protocol.h"
#include "sim/simulated_unit.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>

using namespace velx::device;

namespace {

constexpr int kBlocks = 128;

struct Timing {
    double measured;
    double latency;
};

std::optional<Timing> timedRead(SimulatedCentralUnit& unit, bool transferLatency)
{
    Cable cable(unit);
    if (!cable.openAndConfigure()) {
        std::fprintf(stderr, "could not open the simulated unit\n");
        return std::nullopt;
    }
    if (transferLatency && !cable.setLatencyTimer(Cable::kTransferLatencyMs)) {
        std::fprintf(stderr, "the simulated unit did not take the latency timer\n");
        return std::nullopt;
    }
    const double latency = std::chrono::duration<double>(unit.latency()).count();
    Protocol protocol(cable);
    std::array<std::uint8_t, 2048> image{};
    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < kBlocks; ++block) {
        if (!protocol.D1_Odczytaj_Osiem_Bajtow(block, image)) {
            std::fprintf(stderr, "block %d failed\n", block);
            return std::nullopt;
        }
    }
    return Timing{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), latency};
}

} // namespace

int main()
{
    SimulatorOptions options;
    options.wireTiming = true;
    SimulatedCentralUnit unit(options);

    const double byteSeconds = std::chrono::duration<double>(SimulatedCentralUnit::byteTime()).count();
    const double wireLimit = kBlocks * (3 + 9) * byteSeconds;

    const auto chipOwn = timedRead(unit, false);
    const auto transfer = timedRead(unit, true);
    if (!chipOwn || !transfer)
        return 1;

    const double perBlock = (3 + 9) * byteSeconds + velx::device::pacing::kAfterFrameMs / 1000.0 + transfer->latency;
    const double modelled = kBlocks * perBlock;
    // The pause after the frame runs while the reply is still on the wire, so the tightest
    // bound for these exchanges leaves it out where it is shorter than the reply.
    const double replyOnWire = 9 * byteSeconds;
    const double overlapped = kBlocks * (3 * byteSeconds + std::max(replyOnWire, pacing::kAfterFrameMs / 1000.0)
                                         + transfer->latency);

    std::printf("blocks read:        %d\n", kBlocks);
    std::printf("wire limit:         %.3f s (12 bytes per block at 9600 baud)\n", wireLimit);
    std::printf("chip's own latency timer (%.0f ms): %.3f s, %.3f x the wire limit\n", chipOwn->latency * 1000,
                chipOwn->measured, chipOwn->measured / wireLimit);
    std::printf("latency timer during a transfer: %.0f ms\n", transfer->latency * 1000);
    std::printf("measured time:      %.3f s\n", transfer->measured);
    std::printf("modelled minimum:   %.3f s\n", modelled);
    std::printf("ratio:              %.3f (goal <= 1.05)\n", transfer->measured / modelled);
    std::printf("bound with the pause overlapping the reply: %.3f s, ratio %.3f\n", overlapped,
                transfer->measured / overlapped);
    std::printf("wire limit ratio %.3f\n", transfer->measured / wireLimit);
    std::printf("goal: a full read within 1.3 x the wire limit\n");
    return 0;
}
