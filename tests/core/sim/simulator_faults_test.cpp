// The simulated unit's noisy line (garbage, truncate, seed), its selective memory
// (ignore-writes) and its model of the chip's latency timer.

#include "link/cable.h"
#include "ui_language/result_words.h"
#include "protocol/protocol.h"
#include "sim/simulated_unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace velx;
using namespace velx::device;

namespace {

SimulatedCentralUnit unitWith(const QString& options)
{
    // A parse failure shows up as a test failure with its text; the unit is then built from
    // default options so the caller can go on.
    Failure error;
    const auto parsed = SimulatorOptions::parse(options, error);
    EXPECT_TRUE(parsed) << failureText(kEnglish, error).toStdString();
    return SimulatedCentralUnit(parsed.value_or(SimulatorOptions{}));
}

// The raw replies to `count` reads of block 0 (9 bytes asked for each).
QList<QByteArray> blockReplies(SimulatedCentralUnit& unit, int count)
{
    // Each call opens its own cable. Every read asks for 9 bytes: the eight of block 0 and an
    // acknowledge, as the clean reply below shows.
    Cable cable(unit);
    EXPECT_TRUE(cable.openAndConfigure());
    QList<QByteArray> replies;
    for (int i = 0; i < count; ++i) {
        cable.write(Protocol::frame(CmdReadBlock, 0));
        replies << cable.read(9);
    }
    return replies;
}

} // namespace

TEST(SimulatorFaults, TruncateCutsEveryNthReplyShort)
{
    SimulatedCentralUnit unit = unitWith("truncate=3");
    unit.settings()[0] = 0x11;
    const QList<QByteArray> replies = blockReplies(unit, 6);
    // With truncate=3, the replies at indices 2 and 5 lose one byte: 8 instead of 9.
    for (int i = 0; i < replies.size(); ++i)
        EXPECT_EQ(replies[i].size(), (i + 1) % 3 == 0 ? 8 : 9) << i;
}

TEST(SimulatorFaults, GarbageChangesTheGivenShareOfRepliesAndRepeatsWithTheSeed)
{
    const auto damaged = [](const QString& options) {
        SimulatedCentralUnit unit = unitWith(options);
        QList<int> which;
        const QList<QByteArray> replies = blockReplies(unit, 400);
        // A fresh unit's block 0 is all zero, so any reply other than eight zeros and kAck was
        // damaged; damage keeps the length at 9.
        const QByteArray clean = QByteArray(8, '\0') + char(kAck);
        for (int i = 0; i < replies.size(); ++i) {
            EXPECT_EQ(replies[i].size(), 9);
            if (replies[i] != clean)
                which << i;
        }
        return which;
    };
    const QList<int> a = damaged("garbage=25,seed=7");
    // 25 percent of 400 is about 100, and the band 60..140 allows for the random draw.
    EXPECT_GT(a.size(), 60); // about 100 of 400
    EXPECT_LT(a.size(), 140);
    // The same seed damages the same replies; another seed damages a different set.
    EXPECT_EQ(damaged("garbage=25,seed=7"), a);
    EXPECT_NE(damaged("garbage=25,seed=8"), a);
    EXPECT_EQ(damaged("garbage=100").size(), 400);
    EXPECT_TRUE(damaged("garbage=0").isEmpty());
}

TEST(SimulatorFaults, IgnoredWritesAreAcknowledgedButNotKept)
{
    // Blocks 2 and 127 are ignored: they are acknowledged but not stored.
    SimulatedCentralUnit unit = unitWith("ignore-writes=2+127");
    Cable cable(unit);
    ASSERT_TRUE(cable.openAndConfigure());
    Protocol protocol(cable);
    std::array<std::uint8_t, 2048> area{};
    area.fill(0x5A);
    for (const int block : {1, 2, 127})
        EXPECT_TRUE(protocol.D1_Zapisz_Osiem_Bajtow(block, area)) << block;
    // Block n sits at offset 8 * n. Offset 8 is block 1, which is kept; offsets 16 (block 2) and
    // 1016 (block 127) stay zero.
    EXPECT_EQ(unit.settings()[8], 0x5A);
    EXPECT_EQ(unit.settings()[16], 0);
    EXPECT_EQ(unit.settings()[127 * 8], 0);
}

TEST(SimulatorFaults, LatencyTimerDelaysEveryReplyInWireTiming)
{
    SimulatedCentralUnit unit = unitWith("timing=wire");
    Cable cable(unit);
    ASSERT_TRUE(cable.openAndConfigure());
    // The quickest of a few exchanges, so that a busy machine does not decide the outcome.
    const auto replyTime = [&] {
        auto best = std::chrono::steady_clock::duration::max();
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            cable.write(Protocol::frame(CmdBuild, 1));
            EXPECT_EQ(cable.read(1).size(), 1);
            best = std::min(best, std::chrono::steady_clock::now() - start);
        }
        return best;
    };
    // byteTime is the wire time of one byte, and the CmdBuild exchange sends one byte and gets one
    // back.
    const auto wire = 2 * SimulatedCentralUnit::byteTime(); // a byte each way
    const auto slow = replyTime();
    // With the default latency, a reply takes at least 16 ms beyond the wire time; a 2 ms timer
    // cuts that by more than 10 ms.
    EXPECT_GE(slow, wire + std::chrono::milliseconds(16));
    ASSERT_TRUE(cable.setLatencyTimer(2));
    const auto fast = replyTime();
    EXPECT_GE(fast, wire + std::chrono::milliseconds(2));
    EXPECT_LT(fast, slow - std::chrono::milliseconds(10));
    // A timer of 1 is refused, and closing the cable puts the unit's latency back to kChipLatency.
    EXPECT_FALSE(cable.setLatencyTimer(1)); // below what the chip takes
    cable.close();
    EXPECT_EQ(unit.latency(), SimulatedCentralUnit::kChipLatency);
}
