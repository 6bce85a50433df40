/*
 * Checks decodeWindows1250 and encodeWindows1250 on single bytes of Polish and Slovak letters and
 * a few symbols, on a round trip of all 256 byte values, and on characters the code page lacks,
 * which encode to a replacement byte that is a question mark unless another is given.
 */
#include "common/windows1250.h"

#include <gtest/gtest.h>

using namespace velx;

TEST(Windows1250, PolishAndSlovakLetters)
{
    const struct { unsigned char byte; char16_t unicode; } cases[] = {
        {0xB9, u'ą'}, {0xE6, u'ć'}, {0xEA, u'ę'}, {0xB3, u'ł'}, {0xF1, u'ń'}, {0xF3, u'ó'},
        {0x9C, u'ś'}, {0x9F, u'ź'}, {0xBF, u'ż'}, {0xA5, u'Ą'}, {0xC6, u'Ć'}, {0xCA, u'Ę'},
        {0xA3, u'Ł'}, {0xD1, u'Ń'}, {0xD3, u'Ó'}, {0x8C, u'Ś'}, {0x8F, u'Ź'}, {0xAF, u'Ż'},
        {0xBE, u'ľ'}, {0x9D, u'ť'}, {0xE8, u'č'}, {0xF4, u'ô'}, {0xE4, u'ä'}, {0xE5, u'ĺ'},
        {0x8A, u'Š'}, {0x8E, u'Ž'}, {0x80, u'€'}, {0x84, u'„'}, {0x41, u'A'},
        {0x81, char16_t(0x81)},  // undefined in the code page: the control character
    };
    for (const auto& c : cases) {
        const char byte = char(c.byte);
        EXPECT_EQ(decodeWindows1250(QByteArrayView(&byte, 1)), QString(QChar(c.unicode)))
            << int(c.byte);
        EXPECT_EQ(encodeWindows1250(QString(QChar(c.unicode))), QByteArray(1, byte))
            << int(c.byte);
    }
}

TEST(Windows1250, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString decoded = decodeWindows1250(all);
    // One character per byte, undefined bytes included, which is what lets the round trip be
    // exact.
    EXPECT_EQ(decoded.size(), 256);
    EXPECT_EQ(encodeWindows1250(decoded), all);
}

TEST(Windows1250, CharactersOutsideTheCodePageBecomeTheReplacement)
{
    EXPECT_EQ(encodeWindows1250(QString::fromUtf8("a\xd0\x96z")), QByteArray("a?z"));       // Cyrillic
    // A character beyond the basic plane takes two UTF-16 units yet gives a single replacement
    // byte.
    EXPECT_EQ(encodeWindows1250(QString::fromUtf8("\xf0\x9f\x94\x94!")), QByteArray("?!"));  // one character
    EXPECT_EQ(encodeWindows1250(QString::fromUtf8("\xc3\xb1"), '_'), QByteArray("_"));      // ñ
}
