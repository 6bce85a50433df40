/*
 * Checks the character conversions behind display texts: Windows-1250 encoding and decoding, the
 * byte mapping between Windows-1250 and the display's own codes in both directions, and the
 * intro-line filter with its fixed six-byte image. Each test feeds literal Polish letters or raw
 * bytes and compares them with exact expected bytes or strings, so a change to any mapping table
 * fails as a named case.
 */
#include "texts/char_conversion.h"

#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace velx;

namespace {
// Builds raw bytes from ints; each value is cut to a char, so 0xA3 becomes the single byte A3 and
// not a two-byte sequence.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}
} // namespace

TEST(Windows1250, PolishLettersAndUnmappableCharacters)
{
    struct Case { char16_t c; int code; };
    const Case cases[] = {
        {u'Ą', 0xA5}, {u'Ć', 0xC6}, {u'Ę', 0xCA}, {u'Ł', 0xA3}, {u'Ń', 0xD1},
        {u'Ó', 0xD3}, {u'Ś', 0x8C}, {u'Ź', 0x8F}, {u'Ż', 0xAF},
        {u'ą', 0xB9}, {u'ć', 0xE6}, {u'ę', 0xEA}, {u'ł', 0xB3}, {u'ń', 0xF1},
        {u'ó', 0xF3}, {u'ś', 0x9C}, {u'ź', 0x9F}, {u'ż', 0xBF},
        {u'€', 0x80}, {u'A', 0x41}, {u'Ж', '?'}, {u'中', '?'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.c));
        EXPECT_EQ(encodeWindows1250(QString(QChar(c.c))), QByteArray(1, char(c.code)));
        // Unmappable characters encode to '?', and '?' decodes back to '?' rather than to the
        // original, so only mappable cases are checked in reverse.
        if (c.code != '?') {
            EXPECT_EQ(decodeWindows1250(QByteArray(1, char(c.code))), QString(QChar(c.c)));
        }
    }
    // A character outside the BMP is one character, so one "?".
    EXPECT_EQ(encodeWindows1250(u"a\U0001F600b"), QByteArray("a?b"));
    // In a mixed word Ł, ó and ź take their Windows-1250 codes while d stays ASCII 0x64.
    EXPECT_EQ(encodeWindows1250(u"Łódź"), bytes({0xA3, 0xF3, 0x64, 0x9F}));
}

TEST(DeviceCharacters, PolToCharTable)
{
    struct Case { int windows1250; int device; };
    // Only some Polish capitals get special display codes: Ą 0xA5 becomes 0x02, while Ś 0x8C
    // becomes 0x53, the plain ASCII S.
    const Case cases[] = {
        {0x00, 0x20}, {0x09, 0x20}, {0x1F, 0x20},             // control characters become spaces
        {0x8C, 0x53}, {0x8F, 0x04}, {0xA3, 0x05}, {0xA5, 0x02}, {0xAF, 0x5A},
        {0xC6, 0x43}, {0xCA, 0x01}, {0xD1, 0x4E}, {0xD3, 0x03},
        {0xB9, 0xB9}, {0xF3, 0xF3}, {0x20, 0x20}, {0x41, 0x41}, {0xFF, 0xFF}, // others pass
    };
    for (const auto& c : cases)
        EXPECT_EQ(polToCharByte(quint8(c.windows1250)), c.device) << std::hex << c.windows1250;
    // Exhaustive check over all 256 inputs that no byte ever maps to 0x00.
    for (int b = 0; b < 256; ++b)
        EXPECT_NE(polToCharByte(quint8(b)), 0) << "the device code 0x00 is never sent";
}

TEST(DeviceCharacters, CharToPolTable)
{
    // Display codes 0 to 5 are the six Polish capitals, in this order.
    EXPECT_EQ(CharToPol(bytes({0, 1, 2, 3, 4, 5})), QStringLiteral(u"ŚĘĄÓŹŁ"));
    // Other codes below 0x20 have no letter and read as '?'; from 0x20 up, bytes are decoded as
    // Windows-1250.
    EXPECT_EQ(CharToPol(bytes({0x06, 0x10, 0x1F})), QStringLiteral("???"));
    EXPECT_EQ(CharToPol(bytes({0x41, 0xB9, 0xA3, 0x20})), QStringLiteral(u"AąŁ "));
}

TEST(DeviceCharacters, ThereAndBackLosesOnlyWhatTheDisplayCannotShow)
{
    // Ś, Ż, Ć and Ń are sent as the plain letters S, Z, C and N, so they come back without
    // accents, while the other five capitals have display codes and survive.
    EXPECT_EQ(CharToPol(PolToChar(u"ŚŻĆŃ")), QStringLiteral("SZCN"));
    EXPECT_EQ(CharToPol(PolToChar(u"ĄĘÓŹŁ")), QStringLiteral(u"ĄĘÓŹŁ"));
    EXPECT_EQ(CharToPol(PolToChar(u"a\tb")), QStringLiteral("a b"));
    EXPECT_EQ(CharToPol(PolToChar(u"Ж")), QStringLiteral("?"));
    // One display byte per character, accented ones included.
    EXPECT_EQ(PolToChar(u"ŁÓDŹ").size(), 4);
}

TEST(IntroLine, FilterTable)
{
    EXPECT_EQ(filterIntroLine(u"A_B"), QStringLiteral("A-B"));
    EXPECT_EQ(filterIntroLine(u"ż_ą"), QStringLiteral(u"z-Ą"));
    // Accented letters without a display code become plain letters in either case, while lowercase
    // ź ł ą ę ó become the capitals that do have one.
    EXPECT_EQ(filterIntroLine(u"ŚśŻżĆćŃń"), QStringLiteral("SsZzCcNn"));
    EXPECT_EQ(filterIntroLine(u"źłąęó"), QStringLiteral(u"ŹŁĄĘÓ"));
    EXPECT_EQ(filterIntroLine(u"ŹŁĄĘÓ xY9"), QStringLiteral(u"ŹŁĄĘÓ xY9"));
    const QString once = filterIntroLine(u"ść_ółż");
    EXPECT_EQ(filterIntroLine(once), once) << "running the filter again finds nothing to replace";
}

TEST(IntroLine, ImageBytesArePaddedDeviceCodes)
{
    // The image is always six bytes: shorter lines are padded with spaces and longer ones are cut.
    EXPECT_EQ(introLineToDevice(u"AB"), QByteArray("AB    "));
    EXPECT_EQ(introLineToDevice(u"ABCDEF"), QByteArray("ABCDEF"));
    EXPECT_EQ(introLineToDevice(u"ABCDEFGH"), QByteArray("ABCDEF"));
    EXPECT_EQ(introLineToDevice(u""), QByteArray("      "));
    // Ą is U+0104: its Windows-1250 code 0xA5 gives the display code 0x02, never 0x04 (Ź).
    EXPECT_EQ(introLineToDevice(u"Ą"), bytes({0x02, 0x20, 0x20, 0x20, 0x20, 0x20}));
    EXPECT_EQ(introLineToDevice(u"ŁÓDŹ"), bytes({0x05, 0x03, 0x44, 0x04, 0x20, 0x20}));

    // Reading back keeps the padding spaces; nothing is trimmed.
    EXPECT_EQ(introLineFromDevice(bytes({0x05, 0x03, 0x44, 0x04, 0x20, 0x20})), QStringLiteral(u"ŁÓDŹ  "));
    // 0x00 reads as Ś, which the field's filter turns into S.
    EXPECT_EQ(introLineFromDevice(bytes({0x00, 0x41, 0x20, 0x20, 0x20, 0x20})), QStringLiteral("SA    "));
}
