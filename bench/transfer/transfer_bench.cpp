// A full read of the unit's settings, as the program makes it (identification, password gate,
// blocks 0..127), from the simulated unit with the wire's timing modelled, against the bound
// the link allows: every byte of the exchanges at 9600 baud (a block read is 3 bytes out and
// 9 back: 12) plus the chip's reply delay (its latency timer, 2 ms during a transfer) for each
// reply. Timed for a single read and for a confirmed read (every block read a second time,
// as the program does unless [Transfer] ConfirmReads is off). Also a plain block loop with the
// chip's own latency timer (16 ms), which shows what setting the timer saves.
//
//   bench_transfer [RUNS]     (default 3 of each, in turn)

#include "link/cable.h"
#include "link/rts_module.h"
#include "protocol/protocol.h"
#include "sim/simulated_unit.h"
#include "transfer/image_transfer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace velx;
using namespace velx::device;

namespace {

using Clock = std::chrono::steady_clock;

class QuietEvents : public TransferEvents {
public:
    void tell(const TransferMessage&) override { ++messages; }
    bool confirmOverwrite() override { return true; }
    void progress(int) override {}
    void unitIdentified(Cable&, const VersionInfo&) override {}
    void rtsDriven(bool) override {}
    int messages = 0;
};

// Bytes the unit sends back for a frame, as far as a settings read uses them.
int replyBytes(std::uint8_t command)
{
    switch (command) {
    case CmdReadBlock:
        return kBlockSize + 1; // the block and the acknowledge
    case CmdVersion:
    case CmdBuild:
        return 1;
    default:
        return 0;
    }
}

struct Timed {
    double seconds = 0;
    double bound = 0; // the link's bound for the exchanges this read made
    int frames = 0;
};

std::optional<Timed> timedRead(bool confirm)
{
    SimulatorOptions options;
    options.wireTiming = true;
    SimulatedCentralUnit unit(options);
    Cable cable(unit);
    RtsModule rts(unit);
    TransferRequest request;
    request.installerField = QStringLiteral("94637310");
    request.confirmReads = confirm;
    QuietEvents events;
    const auto start = Clock::now();
    const ReadResult read = D1_VELX_Odczytaj_ustawienia(cable, rts, request, events);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (read.result != TransferResult::Done || events.messages != 0) {
        std::fprintf(stderr, "the read failed (%d messages)\n", events.messages);
        return std::nullopt;
    }
    const double byteSeconds = std::chrono::duration<double>(SimulatedCentralUnit::byteTime()).count();
    const double replyDelay = Cable::kTransferLatencyMs / 1000.0;
    Timed timed{seconds, 0, 0};
    for (const QByteArray& frame : unit.receivedFrames()) {
        const int back = replyBytes(static_cast<std::uint8_t>(frame.at(0)));
        timed.bound += (frame.size() + back) * byteSeconds + (back > 0 ? replyDelay : 0);
        ++timed.frames;
    }
    return timed;
}

// Blocks 0..127 in a plain loop with the chip's own latency timer, as before a transfer sets it.
std::optional<double> plainLoopWithChipLatency()
{
    SimulatorOptions options;
    options.wireTiming = true;
    SimulatedCentralUnit unit(options);
    Cable cable(unit);
    if (!cable.openAndConfigure())
        return std::nullopt;
    Protocol protocol(cable);
    std::array<std::uint8_t, 2048> image{};
    const auto start = Clock::now();
    for (int block = 0; block < kTransferredBlocks; ++block)
        if (!protocol.D1_Odczytaj_Osiem_Bajtow(block, image))
            return std::nullopt;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<double> single, confirmed;
    Timed singleShape, confirmedShape;
    for (int i = 0; i < runs; ++i) {
        const auto a = timedRead(false);
        const auto b = timedRead(true);
        if (!a || !b)
            return 1;
        single.push_back(a->seconds);
        confirmed.push_back(b->seconds);
        singleShape = *a;
        confirmedShape = *b;
    }
    const auto chipOwn = plainLoopWithChipLatency();
    if (!chipOwn)
        return 1;
    const double byteSeconds = std::chrono::duration<double>(SimulatedCentralUnit::byteTime()).count();
    std::printf("full settings read from the simulated unit at 9600 baud, %d runs each in turn, min / median:\n", runs);
    for (const auto& [name, times, shape] :
         {std::tuple{"single read", &single, &singleShape}, std::tuple{"confirmed read", &confirmed, &confirmedShape}}) {
        std::printf("%-15s %.3f / %.3f s; the link's bound for its %d exchanges %.3f s; ratio %.3f (goal <= 1.05)\n",
                    name, *std::min_element(times->begin(), times->end()), median(*times), shape->frames,
                    shape->bound, median(*times) / shape->bound);
    }
    std::printf("blocks 0..127 alone with the chip's own latency timer (%lld ms): %.3f s, %.3f x the bare wire "
                "(12 bytes per block: %.3f s)\n",
                static_cast<long long>(SimulatedCentralUnit::kChipLatency.count()), *chipOwn,
                *chipOwn / (kTransferredBlocks * 12 * byteSeconds), kTransferredBlocks * 12 * byteSeconds);
    return 0;
}
