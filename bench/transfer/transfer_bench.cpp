// Reads all 128 settings blocks from the simulated unit with the wire's timing modelled, through
// the real protocol code, and compares the time taken with the least the exchanges can take:
// the bytes on the wire, the pauses the protocol makes, and the chip's latency per reply.

#include "link/cable.h"
#include "protocol/pacing.h"
#include "protocol/protocol.h"
#include "sim/simulated_unit.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

using namespace velx::device;

int main()
{
    SimulatorOptions options;
    options.wireTiming = true;
    SimulatedCentralUnit unit(options);
    Cable cable(unit);
    if (!cable.openAndConfigure()) {
        std::fprintf(stderr, "could not open the simulated unit\n");
        return 1;
    }
    Protocol protocol(cable);
    std::array<std::uint8_t, 2048> image{};

    constexpr int kBlocks = 128;
    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < kBlocks; ++block) {
        if (!protocol.D1_Odczytaj_Osiem_Bajtow(block, image)) {
            std::fprintf(stderr, "block %d failed\n", block);
            return 1;
        }
    }
    const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const double byteSeconds = std::chrono::duration<double>(SimulatedCentralUnit::byteTime()).count();
    const double perBlock = (3 + 9) * byteSeconds + pacing::kAfterFrameMs / 1000.0
        + std::chrono::duration<double>(SimulatedCentralUnit::kChipLatency).count();
    const double modelled = kBlocks * perBlock;
    // The pause after the frame runs while the reply is still on the wire, so the tightest
    // bound for these exchanges leaves it out where it is shorter than the reply.
    const double replyOnWire = 9 * byteSeconds;
    const double overlapped = kBlocks * (3 * byteSeconds + std::max(replyOnWire, pacing::kAfterFrameMs / 1000.0)
                                         + std::chrono::duration<double>(SimulatedCentralUnit::kChipLatency).count());

    std::printf("blocks read:        %d\n", kBlocks);
    std::printf("measured time:      %.3f s\n", measured);
    std::printf("modelled minimum:   %.3f s\n", modelled);
    std::printf("ratio:              %.3f (goal <= 1.05)\n", measured / modelled);
    std::printf("bound with the pause overlapping the reply: %.3f s, ratio %.3f\n", overlapped, measured / overlapped);
    return 0;
}
