/*
 * Tests Protocol's framing, version query, eight-byte block reads and writes, installer password
 * and control frames, plus the RTS probe and the unit facts taken from the build and block 123.
 * Each check runs against a SimulatedCentralUnit configured by an option string. It then compares
 * both the returned values and the frames the unit recorded. When a count of driver calls is
 * needed, CountingDriver sits between the unit and the cable.
 */
#include "core/protocol/counting_driver.h"
#include "ui_language/result_words.h"
#include "protocol/probe.h"
#include "protocol/protocol.h"
#include "sim/simulated_unit.h"

#include <gtest/gtest.h>

#include <array>

using namespace velx;
using namespace velx::device;
using velx::device::testing::CountingDriver;

namespace {

// A parse failure fails the current test with the error's English text but still returns default
// options, so the test can carry on.
SimulatorOptions opts(const QString& text)
{
    Failure error;
    auto parsed = SimulatorOptions::parse(text, error);
    EXPECT_TRUE(parsed.has_value()) << failureText(kEnglish, error).toStdString();
    return parsed.value_or(SimulatorOptions{});
}

// Each int is truncated to a char, so frame bytes such as 0xD3 can be written without casts.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// A simulated unit with the cable open and configured.
struct Link {
    // Members are built in declaration order: the unit exists before the cable that drives it, and
    // the cable before the protocol, so reordering them would hand over an unbuilt object.
    explicit Link(const QString& options = {}) : unit(opts(options)), cable(unit) { EXPECT_TRUE(cable.openAndConfigure()); }
    SimulatedCentralUnit unit;
    Cable cable;
    Protocol protocol{cable};
};

} // namespace

// In every case the third byte is command plus argument plus one, modulo 256: 0x55 + 0xFF + 1 =
// 0x155, which keeps 0x55.
TEST(Protocol, FramesCarryTheCheckByte)
{
    struct Case { int command, argument; QByteArray frame; };
    const Case cases[] = {
        {0x1F, 0x01, bytes({0x1F, 0x01, 0x21})},
        {0x10, 0x01, bytes({0x10, 0x01, 0x12})},
        {0x55, 0x7D, bytes({0x55, 0x7D, 0xD3})},
        {0x55, 0xFF, bytes({0x55, 0xFF, 0x55})}, // the check byte wraps
        {0x56, 0x00, bytes({0x56, 0x00, 0x57})},
        {0x22, 0x01, bytes({0x22, 0x01, 0x24})},
        {0x22, 0xFE, bytes({0x22, 0xFE, 0x21})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Protocol::frame(c.command, c.argument), c.frame) << c.command << " " << c.argument;
}

// Replies 157 and 167 fold to codes 155 and 161, and only these carry a marker: 0xA5 for builds 1
// and 3, 0x5A for build 101 and none for build 212. The text follows the raw reply, so 155 gives
// 550 and 157 gives 557.
TEST(Protocol, VersionQueryFoldsAndMarksUnits)
{
    struct Case {
        QString options; int reply, code; const char* text; int build; int marker;
    };
    const Case cases[] = {
        {"version=53", 53, 53, " 53, ", 1, 0},
        {"version=60", 60, 60, " 60, ", 1, 0},
        {"version=155,build=7", 155, 155, " 550, ", 7, 0},
        {"version=157,build=101", 157, 155, " 557, ", 101, 0x5A},
        {"version=157,build=3", 157, 155, " 557, ", 3, 0xA5},
        {"version=161,build=101", 161, 161, " 610, ", 101, 0},
        {"version=167,build=1", 167, 161, " 617, ", 1, 0xA5},
        {"version=167,build=212", 167, 161, " 617, ", 212, 0}, // custom role: no marker
    };
    for (const auto& c : cases) {
        Link link(c.options);
        const VersionInfo info = link.protocol.D1_Odczytaj_Numer_wersji();
        SCOPED_TRACE(c.options.toStdString());
        EXPECT_TRUE(info.supported);
        EXPECT_EQ(info.reply, c.reply);
        EXPECT_EQ(info.code, c.code);
        EXPECT_EQ(info.versionText, QString::fromLatin1(c.text));
        EXPECT_EQ(info.build, c.build);
        EXPECT_EQ(info.masterSlaveMarker, c.marker);
    }
}

// Four frames bound the retries: three dropped frames still get an answer on the fourth, and a
// silent unit gets exactly four before the query returns zeros.
TEST(Protocol, VersionQueryRetriesAndGivesUp)
{
    {
        Link late("drop=3"); // the first three frames are ignored
        const VersionInfo info = late.protocol.D1_Odczytaj_Numer_wersji();
        EXPECT_EQ(info.code, 161);
        // Only the first four frames are compared, because a supported unit is then asked for its
        // build.
        EXPECT_EQ(late.unit.receivedFrames().first(4), QList<QByteArray>(4, bytes({0x1F, 0x01, 0x21})));
    }
    {
        Link mute("silent-after=0");
        const VersionInfo info = mute.protocol.D1_Odczytaj_Numer_wersji();
        EXPECT_EQ(info.reply, 0);
        EXPECT_EQ(info.code, 0);
        EXPECT_FALSE(info.supported);
        EXPECT_EQ(mute.unit.receivedFrames().size(), 4);
    }
    {
        Link foreign("version=99");
        const VersionInfo info = foreign.protocol.D1_Odczytaj_Numer_wersji();
        EXPECT_EQ(info.code, 99);
        EXPECT_FALSE(info.supported);
        EXPECT_EQ(info.build, 0);
        EXPECT_EQ(foreign.unit.receivedFrames().size(), 1); // no build query for unknown units
    }
}

// Block n occupies bytes 8n to 8n+7 of the 2048-byte image, so block 255 fills 2040 to 2047 and
// block 3 fills 24 to 31. The 0xEE fill shows that bytes 23 and 32 stay untouched.
TEST(Protocol, BlockReadFillsOnlyItsBlock)
{
    Link link;
    for (int i = 0; i < 8; ++i) {
        link.unit.settings()[8 * 255 + i] = static_cast<std::uint8_t>(0x10 + i);
        link.unit.settings()[8 * 3 + i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    std::array<std::uint8_t, 2048> image{};
    image.fill(0xEE);
    ASSERT_TRUE(link.protocol.D1_Odczytaj_Osiem_Bajtow(255, image));
    ASSERT_TRUE(link.protocol.D1_Odczytaj_Osiem_Bajtow(3, image));
    EXPECT_EQ(link.unit.receivedFrames().first(), bytes({0x55, 0xFF, 0x55}));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(image[8 * 255 + i], 0x10 + i);
        EXPECT_EQ(image[8 * 3 + i], 0xA0 + i);
    }
    EXPECT_EQ(image[8 * 3 - 1], 0xEE);
    EXPECT_EQ(image[8 * 4], 0xEE);
}

// Even after all four attempts fail, no byte of the image changes, including those of block 7.
TEST(Protocol, FailedBlockReadLeavesTheImageAlone)
{
    Link link("silent-after=0");
    std::array<std::uint8_t, 2048> image{};
    image.fill(0x42);
    EXPECT_FALSE(link.protocol.D1_Odczytaj_Osiem_Bajtow(7, image));
    EXPECT_EQ(link.unit.receivedFrames().size(), 4);
    for (auto b : image)
        ASSERT_EQ(b, 0x42);
}

TEST(Protocol, LateByteDoesNotShiftTheNextReply)
{
    Link link;
    for (int i = 0; i < 8; ++i)
        link.unit.settings()[8 * 9 + i] = static_cast<std::uint8_t>(i + 1);
    // A version reply that nobody read is still waiting when the block is asked for.
    link.cable.write(Protocol::frame(0x1F, 0x01));
    std::array<std::uint8_t, 8> block{};
    // The waiting version byte must not be taken as the first byte of block 9; the expected values
    // 1 to 8 prove the reply was read from its start.
    ASSERT_TRUE(link.protocol.readBlock(9, block));
    EXPECT_EQ(block, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The frame is 0x56, block 40 and check byte 40 + 0x56 + 1, and the image bytes from offset 320
// must arrive unchanged in the unit's settings.
TEST(Protocol, BlockWriteStoresTheBlock)
{
    Link link;
    std::array<std::uint8_t, 2048> image{};
    for (int i = 0; i < 8; ++i)
        image[8 * 40 + i] = static_cast<std::uint8_t>(0x30 + i);
    ASSERT_TRUE(link.protocol.D1_Zapisz_Osiem_Bajtow(40, image));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(link.unit.settings()[8 * 40 + i], 0x30 + i);
    EXPECT_EQ(link.unit.receivedFrames(), QList<QByteArray>{bytes({0x56, 40, 40 + 0x57})});
}

TEST(Protocol, BlockWriteWithoutFinalAcknowledgeFailsAfterElevenFurtherReads)
{
    SimulatedCentralUnit unit;
    unit.setDataAcknowledge(false);
    // The counter sits below the cable, so it sees every driver call the protocol makes, including
    // reads that return nothing.
    CountingDriver counter(unit);
    Cable cable(counter);
    ASSERT_TRUE(cable.openAndConfigure());
    std::array<std::uint8_t, 2048> image{};
    EXPECT_FALSE(Protocol(cable).D1_Zapisz_Osiem_Bajtow(1, image));
    // One read for the frame's acknowledge, one after the data, ten checked, one ignored.
    EXPECT_EQ(counter.reads, 1 + 1 + 10 + 1);
    EXPECT_EQ(counter.writes, 2); // the frame once (it was acknowledged) and the data
}

// A silent unit never acknowledges the frame, so after four tries the data byte 9 never reaches
// settings[0].
TEST(Protocol, BlockWriteRefusedFrameSendsNoData)
{
    Link link("silent-after=0");
    std::array<std::uint8_t, 2048> image{};
    image[0] = 9;
    EXPECT_FALSE(link.protocol.D1_Zapisz_Osiem_Bajtow(0, image));
    EXPECT_EQ(link.unit.receivedFrames().size(), 4);
    EXPECT_EQ(link.unit.settings()[0], 0);
}

TEST(Protocol, InstallerPasswordDigits)
{
    struct Case { int b0, b1; const char* password; };
    // Each byte loses its top bit, is taken modulo 100 and is printed as two digits: 0x7F is 127,
    // giving 27, and 100 gives 00.
    const Case cases[] = {
        {73, 10, "7310"},
        {0x80 | 73, 0x80 | 5, "7305"}, // top bit ignored
        {3, 7, "0307"},                // leading zeros
        {0x7F, 100, "2700"},           // 127 and 100 reduced modulo 100
        {0, 0, "0000"},
    };
    for (const auto& c : cases) {
        Link link;
        // Bytes 1000 and 1001 open block 125 (8 × 125 = 1000), which is why the read goes out as
        // 0x55 0x7D.
        link.unit.settings()[1000] = static_cast<std::uint8_t>(c.b0);
        link.unit.settings()[1001] = static_cast<std::uint8_t>(c.b1);
        EXPECT_EQ(link.protocol.D1_Odczytaj_Haslo_Instalatora(), QString::fromLatin1(c.password));
        EXPECT_EQ(link.unit.receivedFrames().first(), bytes({0x55, 0x7D, 0xD3}));
    }
    Link mute("silent-after=0");
    EXPECT_EQ(mute.protocol.D1_Odczytaj_Haslo_Instalatora(), "----");
}

TEST(Protocol, ControlFramesAreSentBare)
{
    Link link;
    // Each control frame is recorded alone with no data after it, for example 0x22 0x01 followed
    // by check byte 0x24.
    link.protocol.sendControl(ControlEndOfWrite);
    link.protocol.sendControl(ControlRestart);
    EXPECT_EQ(link.unit.receivedFrames(), (QList<QByteArray>{bytes({0x22, 0x01, 0x24}), bytes({0x22, 0xFE, 0x21})}));
}

TEST(Probe, FindsUnitsAtEitherRtsLevel)
{
    struct Case { QString options; bool found; bool lastHigh; std::vector<bool> driven; };
    const Case cases[] = {
        {"rts=high", true, true, {true}},
        {"rts=low", true, false, {true, false}},
        {"rts=any", true, true, {true}},
        {"rts=high,silent-after=0", false, false, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.toStdString());
        SimulatedCentralUnit unit(opts(c.options));
        Cable cable(unit);
        RtsModule rts(unit);
        ASSERT_TRUE(cable.openAndConfigure());
        std::vector<bool> driven;
        // The callback logs each RTS level in the order tried: high first, and low only when high
        // gets no answer.
        const ProbeResult result = probeVersion(cable, rts, [&](bool high) { driven.push_back(high); });
        EXPECT_EQ(result.answered(), c.found);
        EXPECT_EQ(result.version.code, c.found ? 161 : 0);
        EXPECT_EQ(driven, c.driven);
        // After a failed probe the line stays low, the last level tried, and the cable remains
        // open.
        EXPECT_EQ(unit.rtsHigh(), c.lastHigh);
        EXPECT_TRUE(cable.isOpen());
    }
}

TEST(UnitFacts, RoleKNumberAndSerialFromTheBuildAndBlock123)
{
    EXPECT_EQ(roleOf(1), UnitRole::Master);
    EXPECT_EQ(roleOf(101), UnitRole::Slave);
    EXPECT_EQ(roleOf(212), UnitRole::Custom);
    EXPECT_EQ(roleOf(350), UnitRole::Unknown);
    EXPECT_EQ(kNumberOf(101), 1);
    EXPECT_EQ(kNumberOf(212), 12);
    EXPECT_EQ(kNumberOf(0), 0);

    // Bytes 1 to 4 become two digits each (12, 03, 45, 07), giving 12034507. A byte of 100 has no
    // two-digit form, so that serial counts as missing, while a failed read gives Unreadable.
    const std::uint8_t serial[8] = {0, 12, 3, 45, 7, 0, 0, 0};
    EXPECT_EQ(serialNumberFrom(true, serial), (SerialNumber{SerialNumber::State::Read, "12034507"}));
    const std::uint8_t tooLarge[8] = {0, 12, 3, 100, 7, 0, 0, 0};
    EXPECT_EQ(serialNumberFrom(true, tooLarge).state, SerialNumber::State::Missing);
    EXPECT_EQ(serialNumberFrom(false, serial).state, SerialNumber::State::Unreadable);
}
