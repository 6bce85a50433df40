// Text transfers against the simulated unit.

#include "sim/simulated_unit.h"
#include "transfer/text_transfer.h"

#include <gtest/gtest.h>

#include <vector>

// Lets gtest print a QString as quoted text in failure messages. It is defined at global scope,
// where lookup on a QString argument finds it.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace velx;
using namespace velx::device;

namespace {

// Stores each requested wait instead of sleeping. Tests therefore run at once and can still check
// which waits a transfer asked for.
struct RecordingClock : Clock {
    std::vector<int> sleeps;
    void sleepMs(int ms) override { sleeps.push_back(ms); }
};

// Builds a simulated unit from option text such as silent-after=12 or absent, and puts a cable
// with the recording clock on it. It also collects every progress report, in order.
struct Fixture {
    explicit Fixture(const QString& options = {})
        : unit(SimulatorOptions::parse(options).value()), cable(unit)
    {
        // The clock is set before any transfer, so every wait the cable asks for lands in
        // clock.sleeps.
        cable.setClock(clock);
        // The lambda captures this, so the fixture must stay where it was built for reports to
        // reach progress.
        events.progress = [this](int p) { progress.push_back(p); };
    }
    // The unit's texts lie six bytes each, back to back. For example, address 169 starts at byte 6
    // * 169 = 1014.
    QByteArray unitText(int address)
    {
        return QByteArray(reinterpret_cast<const char*>(unit.texts().data()) + 6 * address, 6);
    }
    // Copies exactly six bytes, so codes must hold at least six.
    void setUnitText(int address, const QByteArray& codes)
    {
        std::copy_n(codes.constData(), 6, unit.texts().begin() + 6 * address);
    }
    // The frames after the version and build queries.
    QList<QByteArray> textFrames() const
    {
        QList<QByteArray> frames;
        // Frames are filtered by their first byte alone. Each kept frame is one text call, retries
        // included.
        for (const QByteArray& f : unit.receivedFrames())
            if (f[0] == char(CmdReadText) || f[0] == char(CmdWriteText))
                frames << f;
        return frames;
    }
    // Declared before cable, which is constructed from it; members are built in declaration order.
    SimulatedCentralUnit unit;
    Cable cable;
    RecordingClock clock;
    ConfigImage image;
    TextTransferEvents events;
    std::vector<int> progress;
};

} // namespace

TEST(TextTransfer, ShortTextGoesRightAlignedAndComesBackWithItsSpaces)
{
    Fixture f;
    // Language 1, text 41 is image slot 84 + 41 = 125, as the read below checks at 125 * 7.
    storeText(f.image.textSlot(textSlotOf(1, 41)), u"AB");
    TextTransferRequest request{.language = 1, .from = 41, .to = 41};
    const TextWriteResult written = D1_VELX_Zapisz_teksty(f.cable, f.image.textArea(), request, f.events);
    ASSERT_EQ(written.result, TextTransferResult::Done);
    EXPECT_EQ(written.textsWritten, 1);
    // The two letters are padded on the left with four spaces (0x20) to fill the unit's six bytes.
    EXPECT_EQ(f.unitText(169), QByteArray::fromHex("202020204142"));
    EXPECT_EQ(f.textFrames(), QList<QByteArray>{QByteArray::fromHex("58a902")}); // 0x58, 169, 169 + 0x59

    const TextReadResult read = D1_VELX_Odczytaj_teksty(f.cable, f.image.textArea(), request, f.events);
    ASSERT_EQ(read.result, TextTransferResult::Done);
    // Each image slot is 7 bytes. The read keeps the padding, so the text comes back as six
    // characters.
    EXPECT_EQ(slotText(std::span(read.textArea).subspan(125 * 7, 7)), QStringLiteral("    AB"));
    // The first byte of a slot holds the text's length, 6 after this read.
    EXPECT_EQ(read.textArea[125 * 7], 6);
    // The simulator with default options answers version 161.
    EXPECT_EQ(read.version.code, 161);
    // A text read waits 10 ms after its frame; the write's frame 3 ms.
    EXPECT_NE(std::find(f.clock.sleeps.begin(), f.clock.sleeps.end(), 10), f.clock.sleeps.end());
}

TEST(TextTransfer, WhatTheDisplayCanShow)
{
    struct Case { QString stored; QByteArray device; QString readBack; };
    // Every text is right-aligned to six. Ś, Ż, Ć and Ń become plain letters, while Ę, Ą, Ó, Ź and
    // Ł go as the single codes 0x01 to 0x05. A tab becomes a space, a letter with no mapping
    // becomes ?, and an empty text becomes six spaces.
    const Case cases[] = {
        {QStringLiteral("ŚŻĆŃ"), QByteArray("  SZCN"), QStringLiteral("  SZCN")},
        {QStringLiteral("ĘĄÓŹŁ"), QByteArray::fromHex("200102030405"), QStringLiteral(" ĘĄÓŹŁ")},
        {QStringLiteral("A\tB"), QByteArray("   A B"), QStringLiteral("   A B")},
        {QStringLiteral("Ж"), QByteArray("     ?"), QStringLiteral("     ?")},
        {QString(), QByteArray("      "), QStringLiteral("      ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // A fresh fixture per case keeps one case's unit memory and frames out of the next.
        Fixture f;
        storeText(f.image.textSlot(3), c.stored);
        // With the language left at its default, slot 3 lands at unit address 3, as unitText(3)
        // checks.
        const TextTransferRequest request{.from = 3, .to = 3};
        ASSERT_EQ(D1_VELX_Zapisz_teksty(f.cable, f.image.textArea(), request, f.events).result, TextTransferResult::Done);
        EXPECT_EQ(f.unitText(3), c.device);
        const TextReadResult read = D1_VELX_Odczytaj_teksty(f.cable, f.image.textArea(), request, f.events);
        EXPECT_EQ(slotText(std::span(read.textArea).subspan(3 * 7, 7)), c.readBack);
    }
    // Codes the program never sends: 0x00 shows as Ś, 0x06..0x1F as "?".
    Fixture f;
    // Slot 42 is read from unit address 64, where the codes 0x00 and 0x06 come before ABCD.
    f.setUnitText(64, QByteArray::fromHex("000641424344"));
    const TextReadResult read = D1_VELX_Odczytaj_teksty(f.cable, f.image.textArea(), {.from = 42, .to = 42}, f.events);
    EXPECT_EQ(slotText(std::span(read.textArea).subspan(42 * 7, 7)), QStringLiteral("Ś?ABCD"));
}

TEST(TextTransfer, RangeOfOneStillRunsTheBarTo84)
{
    Fixture f;
    f.setUnitText(5, QByteArray("HELLO!"));
    f.setUnitText(6, QByteArray("OTHER "));
    const TextReadResult read = D1_VELX_Odczytaj_teksty(f.cable, f.image.textArea(), {.from = 5, .to = 5}, f.events);
    ASSERT_EQ(read.result, TextTransferResult::Done);
    // Only one read frame goes out, for text 5. Its last byte is the address plus the command plus
    // one: 0x05 + 0x58 = 0x5d, the same rule as the write frame's 169 + 0x59.
    EXPECT_EQ(f.textFrames(), QList<QByteArray>{QByteArray::fromHex("57055d")});
    EXPECT_EQ(slotText(std::span(read.textArea).subspan(5 * 7, 7)), QStringLiteral("HELLO!"));
    // Address 6 holds OTHER but lies outside the range, so slot 6 stays empty.
    EXPECT_EQ(slotLength(std::span(read.textArea).subspan(6 * 7, 7)), 0);
    // Whatever the range, the bar counts through all 84 texts of the language, and a closing 0
    // ends the job.
    std::vector<int> expected;
    for (int p = 1; p <= 84; ++p)
        expected.push_back(p);
    expected.push_back(0);
    EXPECT_EQ(f.progress, expected);
}

TEST(TextTransfer, SelectedModeTakesOnlyTheTickedTexts)
{
    Fixture f;
    TextTransferRequest request{.language = 1, .selectedOnly = true};
    const TextReadResult none = D1_VELX_Odczytaj_teksty(f.cable, f.image.textArea(), request, f.events);
    EXPECT_EQ(none.result, TextTransferResult::Done);
    EXPECT_TRUE(f.textFrames().isEmpty());
    // With nothing ticked, no text frame goes out, yet the bar still gets 84 reports plus the
    // closing 0.
    EXPECT_EQ(f.progress.size(), 85u);

    // Ticking texts 0 and 50 of language 1 selects slots 84 and 134.
    request.selected[0] = request.selected[50] = true;
    D1_VELX_Zapisz_teksty(f.cable, f.image.textArea(), request, f.events);
    // Slot 84 at 128 (0x80), slot 134 at 192 + 8 (0xC8).
    EXPECT_EQ(f.textFrames(), (QList<QByteArray>{QByteArray::fromHex("5880d9"), QByteArray::fromHex("58c821")}));
}

TEST(TextTransfer, ReadThatStopsAtText10KeepsTheTable)
{
    // Version and build queries, then texts 0..9; the unit is silent from text 10 on.
    Fixture f(QStringLiteral("silent-after=12"));
    // Addresses 0 to 41 hold NEWNEW, so a read that kept a partial result would replace slot 2's
    // OLD.
    for (int a = 0; a < 42; ++a)
        f.setUnitText(a, QByteArray("NEWNEW"));
    storeText(f.image.textSlot(2), u"OLD");
    const TextReadResult read = D1_VELX_Odczytaj_teksty(f.cable, f.image.textArea(), {}, f.events);
    EXPECT_EQ(read.result, TextTransferResult::TextFailed);
    EXPECT_EQ(read.failedText, 10);
    // A failed read hands back the table it started from, not one filled up to text 9.
    EXPECT_TRUE(std::ranges::equal(read.textArea, f.image.textArea()));
    EXPECT_EQ(f.textFrames().size(), 10 + 16); // 4 calls of 4 tries for text 10
    EXPECT_EQ(f.progress.back(), 0);
    // The bar stops at the 10 texts read before the failure, then gets the closing 0.
    EXPECT_EQ(f.progress[f.progress.size() - 2], 10);
    EXPECT_EQ(textTransferMessageRows(read.result, false), (QList<int>{705, 711}));
}

TEST(TextTransfer, WriteThatFailsPartWay)
{
    Fixture f(QStringLiteral("silent-after=7")); // version, build, then 5 texts
    for (int s = 0; s < 84; ++s)
        storeText(f.image.textSlot(s), u"T");
    const TextWriteResult written = D1_VELX_Zapisz_teksty(f.cable, f.image.textArea(), {}, f.events);
    EXPECT_EQ(written.result, TextTransferResult::TextFailed);
    // Texts 0 to 4 went through, so text 5 is the one named and five texts are counted as written.
    EXPECT_EQ(written.failedText, 5);
    EXPECT_EQ(written.textsWritten, 5);
    // The last text written is on the unit, right-aligned, while address 5 still holds six spaces.
    EXPECT_EQ(f.unitText(4), QByteArray("     T"));
    EXPECT_EQ(f.unitText(5), QByteArray("      "));
    EXPECT_EQ(textTransferMessageRows(written.result, true), (QList<int>{705, 706, 707}));
}

TEST(TextTransfer, UnitThatDoesNotAcknowledgeTheData)
{
    Fixture f;
    // The simulator acknowledges each frame but never the data that follows it.
    f.unit.setDataAcknowledge(false);
    storeText(f.image.textSlot(0), u"A");
    const TextWriteResult written = D1_VELX_Zapisz_teksty(f.cable, f.image.textArea(), {.from = 0, .to = 0}, f.events);
    EXPECT_EQ(written.result, TextTransferResult::TextFailed);
    EXPECT_EQ(f.textFrames().size(), 4); // 4 calls; each frame was acknowledged, the data never
    // Per call: 10 checked reads 20 ms apart and one more read.
    EXPECT_EQ(std::count(f.clock.sleeps.begin(), f.clock.sleeps.end(), 20), 4 * 11);
}

TEST(TextTransfer, NoCableOrNoUnitIsToldBeforeAnyText)
{
    // With the unit absent, opening the cable fails. When the request says no cable is present,
    // NoCable is returned instead.
    Fixture absent(QStringLiteral("absent"));
    EXPECT_EQ(D1_VELX_Odczytaj_teksty(absent.cable, absent.image.textArea(), {}, absent.events).result,
              TextTransferResult::OpenFailed);
    EXPECT_EQ(D1_VELX_Odczytaj_teksty(absent.cable, absent.image.textArea(), {.cablePresent = false}, absent.events).result,
              TextTransferResult::NoCable);
    // A unit that answers version 54 is refused before any text frame, and the message table gives
    // that result a single row.
    Fixture other(QStringLiteral("version=54"));
    EXPECT_EQ(D1_VELX_Zapisz_teksty(other.cable, other.image.textArea(), {}, other.events).result,
              TextTransferResult::Unsupported);
    EXPECT_TRUE(other.textFrames().isEmpty());
    EXPECT_EQ(textTransferMessageRows(TextTransferResult::Unsupported, true), QList<int>{708});
}

TEST(TextTransfer, ConfirmedReadsDoNotTakeADamagedReplyForTheUnitsText)
{
    // A noisy line: about one reply in ten carries a wrong byte, and a text's reply has no
    // check sum. A single read takes some damaged text; confirmed reads take none.
    auto readAll = [](bool confirm) {
        // garbage=10 damages about one reply in ten, and the fixed seed makes the damaged replies
        // repeat from run to run.
        Fixture f(QStringLiteral("garbage=10,seed=11"));
        for (int slot = 0; slot < kTextsPerLanguage; ++slot)
            f.setUnitText(textAddressOf(slot), QByteArray("ABCDEF"));
        TextTransferRequest request;
        request.confirmReads = confirm;
        const TextReadResult read = D1_VELX_Odczytaj_teksty(f.cable, f.image.textArea(), request, f.events);
        int wrong = 0;
        for (int slot = 0; slot < kTextsPerLanguage; ++slot)
            wrong += slotText(std::span(read.textArea).subspan(slot * 7, 7)) != QStringLiteral("ABCDEF");
        return std::pair{read.result, wrong};
    };
    const auto [singleResult, singleWrong] = readAll(false);
    const auto [confirmedResult, confirmedWrong] = readAll(true);
    EXPECT_GT(singleWrong, 0); // the fault this guards against shows without the check
    EXPECT_EQ(confirmedResult, TextTransferResult::Done);
    // With confirmation, every slot matches, and the noise still lets the read finish as Done.
    EXPECT_EQ(confirmedWrong, 0);
}
