/*
 * Runs whole settings reads and writes against a simulated central unit and checks what crossed
 * the cable: the frames sent, the blocks that landed in the unit, the messages and progress steps
 * the caller saw, and how the transfer paused between frames. A Fixture wires one simulated unit
 * to a Cable and an RtsModule, fills its 1024 settings bytes with a known pattern and supplies a
 * request whose installer field matches the unit's password bytes. RecordingEvents stands in for
 * the window and keeps each callback in order. The pacing tests swap the cable's clock for a
 * Timeline that records pauses instead of sleeping, and wrap the unit in a WriteLogger so that
 * writes and pauses land in one list.
 */
#include "core/protocol/counting_driver.h"
#include "protocol/pacing.h"
#include "sim/simulated_unit.h"
#include "transfer/image_transfer.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

using namespace velx;
using namespace velx::device;

namespace {

// Ints cut to bytes, used to spell expected frames such as 55 7D D3; in every frame shown here the
// third byte is the sum of the first two plus one.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Records every callback instead of showing it; answerYes decides what the overwrite question
// returns.
struct RecordingEvents : TransferEvents {
    QStringList warnings, errors, notices, questions;
    std::vector<int> progressSteps;
    std::vector<int> identified;
    std::vector<bool> rts;
    bool answerYes = true;

    // Each message in English, filed by how the window would show it.
    void tell(const TransferMessage& m) override
    {
        // The English text is filed under the kind that transferMessageRows gives for the
        // message's notice, so warnings, errors and notices can be checked apart.
        const QString text = transferMessageText(kEnglish, m);
        switch (transferMessageRows(m.notice).kind) {
        case MessageKind::Warning: warnings << text; break;
        case MessageKind::Error: errors << text; break;
        case MessageKind::Notice: notices << text; break;
        }
    }
    bool confirmOverwrite() override
    {
        questions << overwriteQuestionText(kEnglish);
        return answerYes;
    }
    void progress(int p) override { progressSteps.push_back(p); }
    void unitIdentified(Cable&, const VersionInfo& v) override { identified.push_back(v.code); }
    void rtsDriven(bool high) override { rts.push_back(high); }
};

struct Fixture {
    // The parsed options configure the simulated unit, which both the cable and the RTS module
    // talk to.
    explicit Fixture(const QString& options = {})
        : unit(SimulatorOptions::parse(options).value()), cable(unit), rts(unit)
    {
        request.installerField = "94637310";
        // Settings byte i holds i * 7 + 3 cut to a byte, so a block read from the wrong place
        // shows up.
        for (int i = 0; i < 1024; ++i)
            unit.settings()[i] = static_cast<std::uint8_t>(i * 7 + 3);
        unit.settings()[1000] = 73; // the unit's installer password 7310
        unit.settings()[1001] = 10;
    }
    int framesWith(int command) const
    {
        // Counts the received frames whose first byte is the given command, e.g. 0x56 for block
        // writes.
        int n = 0;
        for (const QByteArray& f : unit.receivedFrames())
            n += static_cast<std::uint8_t>(f[0]) == command;
        return n;
    }
    SimulatedCentralUnit unit;
    Cable cable;
    RtsModule rts;
    TransferRequest request;
    RecordingEvents events;
};

} // namespace

TEST(ImageTransfer, ReadsAllBlocks)
{
    Fixture f;
    // With the default unit, whose version is 161, the read asks for version and build, reads the
    // password block, then reads all 1024 bytes.
    const ReadResult read = D1_VELX_Odczytaj_ustawienia(f.cable, f.rts, f.request, f.events);
    ASSERT_EQ(read.result, TransferResult::Done);
    EXPECT_EQ(read.centralVersion, 161);
    EXPECT_EQ(tableVersionFor(read.centralVersion), 60);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(read.blocks[i], f.unit.settings()[i]) << i;
    EXPECT_EQ(f.events.identified, std::vector<int>{161});
    // 130 steps: they start at 0, reach 128 at index 128 and end at 0 again.
    ASSERT_EQ(f.events.progressSteps.size(), 130u);
    EXPECT_EQ(f.events.progressSteps.front(), 0);
    EXPECT_EQ(f.events.progressSteps[128], 128);
    EXPECT_EQ(f.events.progressSteps.back(), 0);
    EXPECT_TRUE(f.events.warnings.isEmpty());
    // The cable is closed once the read ends.
    EXPECT_FALSE(f.cable.isOpen());
}

TEST(ImageTransfer, PasswordGate)
{
    struct Case { QString field; bool service; TransferResult result; bool unitPasswordRead; };
    // The cases show the order of checks: the field's first four characters must be 9463 before
    // block 125 is asked for, so 7310 and 12347310 fail without a read, and only then is the rest
    // compared with bytes 1000 and 1001. In service mode any field passes, but a matching prefix
    // still triggers the read.
    const Case cases[] = {
        {"94637310", false, TransferResult::Done, true},
        {"94631111", false, TransferResult::WrongPassword, true},
        {"7310", false, TransferResult::WrongPassword, false},     // the password without the prefix
        {"12347310", false, TransferResult::WrongPassword, false},
        {"12345678", true, TransferResult::Done, false},           // service mode needs no password
        {"94631111", true, TransferResult::Done, true},            // still read and compared
        {"9463731", false, TransferResult::WrongPassword, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        Fixture f;
        f.request.installerField = c.field;
        f.request.serviceMode = c.service;
        const ReadResult read = D1_VELX_Odczytaj_ustawienia(f.cable, f.rts, f.request, f.events);
        EXPECT_EQ(read.result, c.result);
        // Block 125 is asked for once for the password and once more in a complete read.
        const auto block125 = f.unit.receivedFrames().count(bytes({0x55, 0x7D, 0xD3}));
        EXPECT_EQ(block125, (c.unitPasswordRead ? 1 : 0) + (c.result == TransferResult::Done ? 1 : 0));
        if (c.result == TransferResult::WrongPassword) {
            EXPECT_EQ(f.events.warnings, QStringList{"Installer password is incorrect!"});
            // After a wrong password, the only 0x55 frame is the password block, and only when it
            // was read.
            EXPECT_EQ(f.framesWith(0x55), c.unitPasswordRead ? 1 : 0); // no settings block was asked for
        }
    }
}

TEST(ImageTransfer, UnitGoingSilentFailsTheRead)
{
    // Version, build and password frames, then blocks 0..39 are answered.
    Fixture f("silent-after=43");
    const ReadResult read = D1_VELX_Odczytaj_ustawienia(f.cable, f.rts, f.request, f.events);
    EXPECT_EQ(read.result, TransferResult::BlockFailed);
    // After 43 answered frames, block 40 is the first unanswered one; it is tried four times with
    // one notice each, then a single error ends the read.
    EXPECT_EQ(f.events.notices, QStringList(4, "VELX central reading error!40"));
    EXPECT_EQ(f.events.errors, QStringList{"Transmission error occurred!\nData were not readed from VELX."});
    // Progress is reset to 0 and the cable closed even when the read fails.
    EXPECT_EQ(f.events.progressSteps.back(), 0);
    EXPECT_FALSE(f.cable.isOpen());
}

TEST(ImageTransfer, OpeningFailures)
{
    {
        Fixture f;
        // Without a cable, nothing is sent at all.
        f.request.cablePresent = false;
        EXPECT_EQ(D1_VELX_Odczytaj_ustawienia(f.cable, f.rts, f.request, f.events).result, TransferResult::NoCable);
        EXPECT_EQ(f.events.warnings, QStringList{"No cable from VEL is plugged into the USB port."});
        EXPECT_TRUE(f.unit.receivedFrames().isEmpty());
    }
    {
        Fixture f("absent");
        EXPECT_EQ(D1_VELX_Odczytaj_ustawienia(f.cable, f.rts, f.request, f.events).result, TransferResult::OpenFailed);
        EXPECT_EQ(f.events.warnings, QStringList{"Can not open the transmission!"});
    }
    {
        // A version reply of 99 is not accepted, and no unit is reported as identified.
        Fixture f("version=99");
        EXPECT_EQ(D1_VELX_Odczytaj_ustawienia(f.cable, f.rts, f.request, f.events).result, TransferResult::Unsupported);
        EXPECT_EQ(f.events.warnings, QStringList{"Connected device is not VELX intercom or is not responding!\n\n"
                                                 "Please check the software version - tab \"Info\""});
        EXPECT_EQ(f.events.rts, std::vector<bool>{true}); // switched over once, from the recorded low level
        EXPECT_TRUE(f.events.identified.empty());
    }
}

TEST(ImageTransfer, RtsIsSwitchedOverWhenTheFirstQueryFails)
{
    // The unit expects RTS high while the request records it low, so the first query fails and RTS
    // is driven high once before the read succeeds.
    Fixture f("rts=high,version=157,build=101");
    f.request.rtsRecordedHigh = false;
    const ReadResult read = D1_VELX_Odczytaj_ustawienia(f.cable, f.rts, f.request, f.events);
    ASSERT_EQ(read.result, TransferResult::Done);
    EXPECT_EQ(f.events.rts, std::vector<bool>{true});
    // The version reply 157 gives a central version of 155.
    EXPECT_EQ(read.centralVersion, 155);
    EXPECT_EQ(tableVersionFor(read.centralVersion), 53);
}

TEST(ImageTransfer, WritesAllBlocksAndEndsTheWrite)
{
    Fixture f("version=157");
    std::array<std::uint8_t, kTransferredBytes> image{};
    for (int i = 0; i < 1024; ++i)
        image[i] = static_cast<std::uint8_t>(255 - i % 251);
    image[1000] = 73; // keep the password so the test can write twice
    image[1001] = 10;
    int versionSeen = 0;
    // The image builder is called with the identified version, so the image can depend on it;
    // versionSeen captures the 155.
    const auto build = [&](const VersionInfo& version) {
        versionSeen = version.code;
        return image;
    };
    const WriteResult written = D1_VELX_Zapisz_ustawienia(f.cable, f.rts, f.request, f.events, build);
    ASSERT_EQ(written.result, TransferResult::Done);
    EXPECT_TRUE(written.passedGate);
    EXPECT_EQ(written.version.reply, 157);
    EXPECT_EQ(versionSeen, 155);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(f.unit.settings()[i], image[i]) << i;
    // The write ends with the frame 22 01 24, after 128 block writes with command 0x56.
    EXPECT_EQ(f.unit.receivedFrames().last(), bytes({0x22, 0x01, 0x24}));
    EXPECT_EQ(f.framesWith(0x56), 128);
    EXPECT_EQ(f.events.questions, QStringList{"All VELX settings will be replaced by the current settings!\nOverwrite?"});
    EXPECT_EQ(f.events.progressSteps.back(), 0);
}

TEST(ImageTransfer, RefusedWritesSendNothing)
{
    std::array<std::uint8_t, kTransferredBytes> image{};
    const auto build = [&](const VersionInfo&) { return image; };
    {
        Fixture f;
        f.events.answerYes = false;
        // Declining the question sends nothing at all, so the question is asked before the cable
        // is used.
        EXPECT_EQ(D1_VELX_Zapisz_ustawienia(f.cable, f.rts, f.request, f.events, build).result, TransferResult::Declined);
        EXPECT_TRUE(f.unit.receivedFrames().isEmpty());
    }
    {
        Fixture f;
        f.request.installerField = "94630000";
        // A wrong password stops the write before any block write or end-of-write frame.
        EXPECT_EQ(D1_VELX_Zapisz_ustawienia(f.cable, f.rts, f.request, f.events, build).result, TransferResult::WrongPassword);
        EXPECT_EQ(f.events.warnings, QStringList{"Installer password is incorrect!"});
        EXPECT_EQ(f.framesWith(0x56), 0);
        EXPECT_EQ(f.framesWith(0x22), 0);
    }
}

TEST(ImageTransfer, FailedWriteStillEndsTheWrite)
{
    // Version, build, password, then 10 blocks with their frames answered.
    Fixture f("silent-after=13");
    std::array<std::uint8_t, kTransferredBytes> image{};
    // Byte 24 lies in block 3, one of the ten blocks written before the unit falls silent.
    image[8 * 3] = 0x99;
    const auto build = [&](const VersionInfo&) { return image; };
    EXPECT_EQ(D1_VELX_Zapisz_ustawienia(f.cable, f.rts, f.request, f.events, build).result, TransferResult::BlockFailed);
    EXPECT_EQ(f.events.errors, QStringList{"Transmission error occurred!\nData were not saved in 100% to VELX.\n"
                                           "It is recommended to repeat the operation as the device VELX now may not "
                                           "work correctly."});
    EXPECT_EQ(f.unit.settings()[8 * 3], 0x99);
    // The end-of-write frame is still sent after the failure.
    EXPECT_EQ(f.unit.receivedFrames().last(), bytes({0x22, 0x01, 0x24}));
    EXPECT_EQ(f.events.progressSteps.back(), 0);
    EXPECT_FALSE(f.cable.isOpen());
}

namespace {

// One line per pause and per write, in the order they happened.
struct Timeline : Clock {
    QStringList events;
    // Records the requested pause instead of sleeping.
    void sleepMs(int ms) override { events << QStringLiteral("sleep %1").arg(ms); }
};

class WriteLogger : public velx::device::testing::CountingDriver {
public:
    WriteLogger(Driver& inner, Timeline& timeline) : CountingDriver(inner), timeline_(timeline) {}
    FtStatus write(FtHandle h, const std::uint8_t* b, std::uint32_t n, std::uint32_t* w) override
    {
        // Logs each write as spaced uppercase hex, e.g. "56 00 57", before passing it on to the
        // counting driver.
        timeline_.events << QByteArray(reinterpret_cast<const char*>(b), static_cast<int>(n)).toHex(' ').toUpper();
        return CountingDriver::write(h, b, n, w);
    }

private:
    Timeline& timeline_;
};

} // namespace

TEST(Pacing, PausesSitBetweenTheFramesTheyBelongTo)
{
    Fixture f;
    Timeline timeline;
    // The logger wraps the unit, and the cable and RTS module use the logger, so every write goes
    // through it.
    WriteLogger logger(f.unit, timeline);
    Cable cable(logger);
    cable.setClock(timeline);
    RtsModule rts(logger);
    std::array<std::uint8_t, kTransferredBytes> image{};
    const auto build = [&](const VersionInfo&) { return image; };
    ASSERT_EQ(D1_VELX_Zapisz_ustawienia(cable, rts, f.request, f.events, build).result, TransferResult::Done);

    const QStringList& e = timeline.events;
    // Returns the event right after the first occurrence of the given one, or "(none)".
    const auto after = [&](const char* event) {
        const qsizetype at = e.indexOf(QString::fromLatin1(event));
        return at >= 0 && at + 1 < e.size() ? e[at + 1].toStdString() : std::string("(none)");
    };
    // Joins count events starting at from, for compact comparisons.
    const auto run = [&](qsizetype from, qsizetype count) { return e.mid(from, count).join(" | ").toStdString(); };
    EXPECT_EQ(after("1F 01 21"), "sleep 10"); // version frame
    EXPECT_EQ(after("10 01 12"), "sleep 3");  // build frame
    EXPECT_EQ(after("55 7D D3"), "sleep 3");  // the password block
    // A block: frame, pause, its 8 data bytes, the pause after the try and after the block.
    const qsizetype block0 = e.indexOf("56 00 57");
    ASSERT_GE(block0, 0);
    EXPECT_EQ(run(block0, 5), "56 00 57 | sleep 3 | 00 00 00 00 00 00 00 00 | sleep 1 | sleep 5");
    // The end of the write: 30 ms before its frame and 10 ms after it.
    EXPECT_EQ(run(e.size() - 3, 3), "sleep 30 | 22 01 24 | sleep 10");
    // One 3 ms pause per frame that awaits its reply: build, password and every block.
    EXPECT_EQ(e.count("sleep 3"), 1 + 1 + kTransferredBlocks);
}

TEST(Pacing, OnlyAUnitThatTakesTimeIsWaitedFor)
{
    // What a whole settings write pauses, in all, recorded instead of slept.
    qint64 writePausesMs = 0;
    {
        Fixture f;
        Timeline timeline;
        f.cable.setClock(timeline);
        std::array<std::uint8_t, kTransferredBytes> image{};
        const auto build = [&](const VersionInfo&) { return image; };
        ASSERT_EQ(D1_VELX_Zapisz_ustawienia(f.cable, f.rts, f.request, f.events, build).result, TransferResult::Done);
        // Adds up every recorded pause of the write.
        for (const QString& event : std::as_const(timeline.events))
            if (event.startsWith(QLatin1String("sleep ")))
                writePausesMs += event.mid(6).toInt();
    }
    // Recorded pauses must exceed a second for the timing comparison below to mean anything.
    ASSERT_GT(writePausesMs, 1000);

    // A unit that answers at once is not waited for: the same write on its cable's own clock
    // is over long before those pauses would be.
    {
        Fixture f(QStringLiteral("timing=instant"));
        std::array<std::uint8_t, kTransferredBytes> image{};
        const auto build = [&](const VersionInfo&) { return image; };
        QElapsedTimer elapsed;
        elapsed.start();
        ASSERT_EQ(D1_VELX_Zapisz_ustawienia(f.cable, f.rts, f.request, f.events, build).result, TransferResult::Done);
        ASSERT_LT(elapsed.elapsed(), writePausesMs);
        // Not even a pause of a minute holds it.
        elapsed.restart();
        // On the instant unit's cable clock, a 60 s pause returns in well under 30 s.
        f.cable.clock().sleepMs(60000);
        EXPECT_LT(elapsed.elapsed(), 30000);
    }
    // A unit whose answers take the wire's time is: each pause is slept in full.
    {
        SimulatedCentralUnit wire(SimulatorOptions::parse(QStringLiteral("timing=wire")).value());
        Cable cable(wire);
        QElapsedTimer elapsed;
        elapsed.start();
        // On a wire-timed unit, four of the longer pauses take at least their full length.
        cable.clock().sleepMs(pacing::kAfterFailedBlockWriteMs * 4);
        EXPECT_GE(elapsed.elapsed(), pacing::kAfterFailedBlockWriteMs * 4);
    }
}

TEST(Pacing, EveryRefusedTryOfABlockIsFollowedByTheLongerPause)
{
    // The unit falls silent after the first blocks: the next block is tried again and again
    // and never taken.
    Fixture f(QStringLiteral("silent-after=13"));
    Timeline timeline;
    WriteLogger logger(f.unit, timeline);
    Cable cable(logger);
    cable.setClock(timeline);
    RtsModule rts(logger);
    std::array<std::uint8_t, kTransferredBytes> image{};
    const auto build = [&](const VersionInfo&) { return image; };
    EXPECT_EQ(D1_VELX_Zapisz_ustawienia(cable, rts, f.request, f.events, build).result, TransferResult::BlockFailed);

    // From the refused block's first frame to the end of the write, split after each longer
    // pause: every part is a try of that block, so each try ends with the longer pause.
    const QStringList& e = timeline.events;
    const QString longerPause = QStringLiteral("sleep %1").arg(pacing::kAfterFailedBlockWriteMs);
    const QString endOfWrite = QStringLiteral("sleep %1").arg(pacing::kBeforeEndOfWriteMs);
    // The last block frame in the log belongs to the refused block; its first occurrence marks the
    // first try.
    qsizetype lastBlock = -1;
    for (qsizetype i = 0; i < e.size(); ++i)
        if (e[i].startsWith(QLatin1String("56 ")))
            lastBlock = i;
    ASSERT_GE(lastBlock, 0);
    const QString refused = e[lastBlock];
    const qsizetype from = e.indexOf(refused);
    // The end is the pause before the end-of-write frame, searched for from the first try onward.
    const qsizetype end = e.indexOf(endOfWrite, from);
    ASSERT_GT(end, from);
    // Starts with one empty try; each longer pause closes the current try and opens the next.
    QList<QStringList> tries{{}};
    for (const QString& event : e.mid(from, end - from)) {
        tries.last() << event;
        if (event == longerPause)
            tries.append(QStringList{});
    }
    // A trailing empty list means that the last event before the end-of-write pause was the longer
    // pause.
    EXPECT_TRUE(tries.last().isEmpty()) << "the last try ends with the longer pause: " << tries.last().join(" | ").toStdString();
    tries.removeLast();
    EXPECT_GT(tries.size(), 1);
    // Every try begins with the same block frame, so no other block was sent between tries.
    for (const QStringList& attempt : tries)
        EXPECT_EQ(attempt.first(), refused) << attempt.join(" | ").toStdString();
}
