// The USB test console's core: its INI section, its log lines, text addresses and the three
// exchanges against the simulated unit.

#include "service_tools/info_texts.h"
#include "ui_language/result_words.h"
#include "service_tools/usb_test.h"

#include "sim/simulated_unit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velx::service {
namespace {

// A bad option string fails the test with its English message but falls back to default options.
device::SimulatorOptions simulator(const QString& text = {})
{
    Failure error;
    auto options = device::SimulatorOptions::parse(text, error);
    EXPECT_TRUE(options.has_value()) << failureText(kEnglish, error).toStdString();
    return options.value_or(device::SimulatorOptions{});
}

struct Link {
    // The unit is declared before the cable, so it is built first and the cable can drive it.
    explicit Link(const QString& options = {}) : unit(simulator(options)), cable(unit)
    {
        EXPECT_TRUE(cable.openAndConfigure());
    }
    device::SimulatedCentralUnit unit;
    device::Cable cable;
};

TEST(UsbTestSettings, MissingSectionGivesZerosAndTheDefaultCaption)
{
    // With no USB Test section, every entry of the fixed-size list is zero and carries the default
    // caption.
    const ShortCommands commands = readShortCommands(IniFile::fromBytes("[VELX]\nJezyk=1\n"));
    for (const ShortCommand& command : commands) {
        EXPECT_EQ(command.command, 0);
        EXPECT_EQ(command.argument, 0);
        EXPECT_EQ(command.caption, QStringLiteral("Wy\u015blij"));
    }
}

TEST(UsbTestSettings, ValuesOutsideAByteCountAsZero)
{
    const IniFile ini = IniFile::fromBytes("[USB Test]\n8r_1=31\n8a_1=1\n8r_2=256\n8a_2=-1\n8r_3=abc\n8a_3=1.5\n"
                                           "8r_10=255\n8a_10= 7 \n8c_10=Wersja\n");
    // 256, -1, abc and 1.5 all become 0, while " 7 " is trimmed to 7. Suffix 10 fills commands[9],
    // so suffixes count from 1, and an entry with no caption key keeps the default caption.
    const ShortCommands commands = readShortCommands(ini);
    EXPECT_EQ(commands[0], (ShortCommand{31, 1, QStringLiteral("Wy\u015blij")}));
    EXPECT_EQ(commands[1].command, 0);
    EXPECT_EQ(commands[1].argument, 0);
    EXPECT_EQ(commands[2].command, 0);
    EXPECT_EQ(commands[2].argument, 0);
    EXPECT_EQ(commands[9], (ShortCommand{255, 7, QStringLiteral("Wersja")}));
}

TEST(UsbTestSettings, WrittenSectionReadsBackAndKeepsOtherLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velx.ini"));
    IniFile ini = IniFile::fromBytes("; notes\n[VELX]\nJezyk=2\n", path);
    ShortCommands commands;
    commands[0] = {31, 1, QStringLiteral("Wersja ćma")};
    commands[9] = {16, 1, QStringLiteral("Kompilacja")};
    writeShortCommands(ini, commands);
    ASSERT_FALSE(ini.save());
    const IniFile again = IniFile::load(path);
    EXPECT_EQ(readShortCommands(again), commands);
    EXPECT_EQ(again.value(QStringLiteral("VELX"), QStringLiteral("Jezyk")), QStringLiteral("2"));
    // The comment line and the VELX section stay first and unchanged, so the written section
    // follows them.
    EXPECT_TRUE(again.toBytes().startsWith("; notes\n[VELX]\nJezyk=2\n"));
}

TEST(UsbTestLog, ReplyLineShowsEveryByteWithoutBreakingTheLog)
{
    const struct {
        QByteArray bytes;
        QString line;
    } cases[] = {
        {QByteArray(), QStringLiteral("Char:     Int.: ")},
        {QByteArray(1, '\xA5'), QStringLiteral("Char: \u0104    Int.: 165 ")},   // Windows-1250 Ą
        {QByteArray(1, '\0'), QStringLiteral("Char:      Int.: 0 ")},
        {QByteArray("A\r\n\xFD", 4), QStringLiteral("Char: A  \u00FD    Int.: 65 13 10 253 ")},
    };
    // Each byte appears as a Windows-1250 character and as a decimal followed by a space. Bytes 0,
    // CR and LF show as spaces in the character part, so 'A', CR, LF and 0xFD give "A  ý" and "65
    // 13 10 253 ".
    for (const auto& c : cases) {
        EXPECT_EQ(replyLine(c.bytes), c.line) << c.bytes.toHex().toStdString();
        EXPECT_FALSE(replyLine(c.bytes).contains(QLatin1Char('\n')));
    }
}

TEST(UsbTestText, AddressesFollowTheFourBanks)
{
    const struct {
        int language, number, address;
    } cases[] = {
        {0, 0, 0}, {0, 41, 41}, {0, 42, 64}, {0, 83, 105}, {1, 0, 128}, {1, 41, 169}, {1, 42, 192}, {1, 83, 233},
    };
    // Each language has two banks of 42 numbers that start 64 apart, and language 1 begins at 128:
    // number 42 of language 0 goes to 64, and number 41 of language 1 goes to 128 + 41 = 169.
    for (const auto& c : cases)
        EXPECT_EQ(testTextAddress(c.language, c.number), c.address) << c.language << "/" << c.number;
}

TEST(UsbTestText, TextIsRightAlignedToSixWindows1250Bytes)
{
    // Shorter text is padded with spaces on the left to six bytes, longer text keeps its first
    // six, and a character missing from Windows-1250 becomes '?'.
    EXPECT_EQ(testTextBytes(QStringLiteral("AB")), QByteArray("    AB"));
    EXPECT_EQ(testTextBytes(QString()), QByteArray("      "));
    EXPECT_EQ(testTextBytes(QStringLiteral("Łódź")), QByteArray("  \xA3\xF3\x64\x9F"));
    EXPECT_EQ(testTextBytes(QStringLiteral("ABCDEFGH")), QByteArray("ABCDEF"));
    EXPECT_EQ(testTextBytes(QStringLiteral("\u4E2D")), QByteArray("     ?"));
}

TEST(UsbTestExchange, VersionQueryAsAShortCommand)
{
    Link link(QStringLiteral("version=155"));
    // Command 31 with argument 1 goes out as 0x1F 0x01 0x21, and the reply comes back raw, here
    // the single byte 155.
    const ShortCommandResult result = sendShortCommand(link.cable, 31, 1);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.reply, QByteArray(1, char(155)));
    ASSERT_EQ(link.unit.receivedFrames().size(), 1);
    EXPECT_EQ(link.unit.receivedFrames().first(), QByteArray::fromHex("1F0121"));
}

TEST(UsbTestExchange, ShortCommandWithoutAnswerGivesAnEmptyReply)
{
    Link link(QStringLiteral("silent-after=0"));
    EXPECT_TRUE(sendShortCommand(link.cable, 31, 1).reply.isEmpty());
}

TEST(UsbTestExchange, BlockWriteStoresTheEightValues)
{
    Link link;
    const std::array<std::uint8_t, 8> values{1, 2, 3, 4, 250, 251, 252, 0};
    // Block 5 lands at settings offset 8 × 5 = 40, and its frame is 0x56 0x05 with check byte
    // 0x5C.
    const ManualWriteOutcome outcome = writeTestBlock(link.cable, 5, values);
    EXPECT_EQ(outcome.result, ManualWriteResult::Done);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), link.unit.settings().begin() + 40));
    EXPECT_EQ(link.unit.receivedFrames().first(), QByteArray::fromHex("56055C"));
}

TEST(UsbTestExchange, MissingAcknowledgesStopTheWrites)
{
    {
        // The start frame is never acknowledged, so no data goes out and settings[40] stays 0; the
        // text write still read a start reply.
        Link link(QStringLiteral("silent-after=0"));
        const ManualWriteOutcome block = writeTestBlock(link.cable, 5, {9, 9, 9, 9, 9, 9, 9, 9});
        EXPECT_EQ(block.result, ManualWriteResult::StartNotAcknowledged);
        EXPECT_EQ(link.unit.settings()[40], 0);
        const ManualWriteOutcome text = writeTestText(link.cable, 128, "ABCDEF");
        EXPECT_EQ(text.result, ManualWriteResult::StartNotAcknowledged);
        EXPECT_TRUE(text.startReplyRead);
    }
    {
        Link link;
        // The unit answers frames but not data, so both writes fail one step later.
        link.unit.setDataAcknowledge(false);
        EXPECT_EQ(writeTestBlock(link.cable, 5, {9, 9, 9, 9, 9, 9, 9, 9}).result, ManualWriteResult::DataNotAcknowledged);
        EXPECT_EQ(writeTestText(link.cable, 3, "ABCDEF").result, ManualWriteResult::DataNotAcknowledged);
    }
}

TEST(UsbTestExchange, TextWriteGoesToItsAddress)
{
    Link link;
    const ManualWriteOutcome outcome = writeTestText(link.cable, testTextAddress(1, 0), testTextBytes(QStringLiteral("Łódź")));
    EXPECT_EQ(outcome.result, ManualWriteResult::Done);
    // Texts are six bytes each, so address 128 begins at byte 768 of the text store, and its frame
    // is 0x58 with argument 0x80.
    const auto* text = reinterpret_cast<const char*>(link.unit.texts().data()) + 128 * 6;
    EXPECT_EQ(QByteArray(text, 6), QByteArray("  \xA3\xF3\x64\x9F"));
    EXPECT_EQ(link.unit.receivedFrames().first(), QByteArray::fromHex("5880D9"));
}

TEST(InfoTexts, LanguageRules)
{
    // Only languages 0 and 2 get their own cable text; languages 1, 3, 4 and 5 get English.
    EXPECT_EQ(cableTextFor(0), CableTextLanguage::Polish);
    EXPECT_EQ(cableTextFor(2), CableTextLanguage::German);
    for (const int language : {1, 3, 4, 5})
        EXPECT_EQ(cableTextFor(language), CableTextLanguage::English);
    EXPECT_EQ(aboutPictureFor(0), 1);
    EXPECT_EQ(aboutPictureFor(2), 3);
    EXPECT_EQ(aboutPictureFor(5), 0);
    EXPECT_TRUE(cableText(CableTextLanguage::English).contains(QStringLiteral("70-velx-cable.rules")));
    EXPECT_NE(supportAddress(0), supportAddress(1));
}

TEST(InfoTexts, OnlyHttpsAndMailtoLinksOpen)
{
    // Every link the program builds, for languages 0 and 1, must pass isOpenableLink.
    for (const int language : {0, 1})
        for (const QUrl& url : {homePage(), manualsPage(), supportSite(language), supportMail(language)})
            EXPECT_TRUE(isOpenableLink(url)) << url.toString().toStdString();
    const QUrl mail = supportMail(1);
    EXPECT_EQ(mail.path(), supportAddress(1));
    EXPECT_EQ(mail.query(QUrl::FullyDecoded), QStringLiteral("subject=Dot. programu ORB VEL"));
    // Refused are plain http, local files, scripts, other schemes, an https link with no host and
    // a mailto with no usable address.
    for (const char* refused : {"http://velx.example/", "file:///etc/passwd", "javascript:alert(1)", "https://",
                                "ftp://velx.example/", "mailto:", "mailto:../../x", "smb://host/share"})
        EXPECT_FALSE(isOpenableLink(QUrl(QString::fromLatin1(refused)))) << refused;
}

} // namespace
} // namespace velx::service
