/*
 * Fixes the results of small number helpers for text padding, hex digits, bit, quarter and nibble
 * fields, and two-digit pairs. It also pins what they return for indexes and values outside the
 * usual range.
 */
#include "common/number_helpers.h"

#include <gtest/gtest.h>

using namespace velx;

// Only a one-character string gets a leading 0; empty and longer strings come back unchanged.
TEST(NumberHelpers, StrToStrPadsOnlySingleCharacters)
{
    EXPECT_EQ(StrToStr("7"), "07");
    EXPECT_EQ(StrToStr("12"), "12");
    EXPECT_EQ(StrToStr(""), "");
    EXPECT_EQ(StrToStr("123"), "123");
}

TEST(NumberHelpers, HexConversions)
{
    struct Case { QString text; int value; };
    // Exactly two hex characters convert; one, none or three characters give 0.
    const Case hexToInt[] = {{"7F", 127}, {"00", 0}, {"FF", 255}, {"A0", 160}, {"7", 0}, {"", 0}, {"123", 0}};
    for (const auto& c : hexToInt)
        EXPECT_EQ(HexToInt(c.text), c.value) << c.text.toStdString();

    // IntToHex reads the two hex digits as decimal digits, so 0x1A gives 1·10 + 10 = 20.
    EXPECT_EQ(IntToHex(0x99), 99);
    EXPECT_EQ(IntToHex(0x25), 25);
    EXPECT_EQ(IntToHex(0x1A), 20); // 10 + 1 * 10
    EXPECT_EQ(IntToHex(0), 0);
    EXPECT_EQ(IntToHex(-0x25), -25); // truncation toward zero on both parts
}

TEST(NumberHelpers, IntToBinaBitsAndFallbacks)
{
    // Bits are numbered 1 to 8 from the lowest, and 9 to 16 wrap onto 1 to 8. Zero and negatives
    // give 0, and a byte above 255 gives 3 whatever the bit.
    struct Case { int bit; int byte; int expected; };
    const Case cases[] = {
        {8, 0x80, 1}, {1, 0x80, 0}, {1, 0x01, 1}, {7, 0x80, 0},
        {9, 0x01, 1},   // 9 acts as 1
        {16, 0x80, 1},  // 16 acts as 8
        {17, 0x01, 1},  // 17 acts as 1
        {0, 0xFF, 0}, {-3, 0xFF, 0},
        {1, 300, 3}, {5, 256, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntToBina(c.bit, c.byte), c.expected) << "bit " << c.bit << " of " << c.byte;
}

TEST(NumberHelpers, QuarterAndNibbleFields)
{
    // Index 4 and index 0 both pick the top two bits, and 1 picks the lowest two. Index 3 of
    // 0b00100000 reads bits 5 and 4, binary 10, so 2.
    EXPECT_EQ(Cwiercbajt(4, 0xC0), 3);
    EXPECT_EQ(Cwiercbajt(0, 0xC0), 3);
    EXPECT_EQ(Cwiercbajt(1, 0xC0), 0);
    EXPECT_EQ(Cwiercbajt(2, 0b00001100), 3);
    EXPECT_EQ(Cwiercbajt(3, 0b00100000), 2);
    EXPECT_EQ(Cwiercbajt(5, 0b00000001), 1); // 5 acts as 1

    // Odd indexes pick the low nibble; even ones, 0 included, pick the high nibble.
    EXPECT_EQ(Polbajt(1, 0x3A), 0xA);
    EXPECT_EQ(Polbajt(2, 0x3A), 0x3);
    EXPECT_EQ(Polbajt(3, 0x3A), 0xA);
    EXPECT_EQ(Polbajt(0, 0x3A), 0x3);

    // The low nibble moves up and the high one is dropped; a negative value gives 0.
    EXPECT_EQ(Polbajt_Zmien_Na_Polbajt_Bardziej_Znaczacy(0x3A), 0xA0);
    EXPECT_EQ(Polbajt_Zmien_Na_Polbajt_Bardziej_Znaczacy(5), 0x50);
    EXPECT_EQ(Polbajt_Zmien_Na_Polbajt_Bardziej_Znaczacy(-1), 0);
}

TEST(NumberHelpers, BitRangesAreInverses)
{
    // Bits are counted from 0: the first call reads bits 2 to 4 as 7, and the second puts 7 back
    // there. A reversed range gives 0 both ways.
    EXPECT_EQ(Wartosc_bitow_Od_Do(2, 4, 0b00011100), 7);
    EXPECT_EQ(Wartosc_liczby_na_bitach_Od_Do(2, 4, 7), 0b00011100);
    EXPECT_EQ(Wartosc_bitow_Od_Do(5, 4, 0xFF), 0);
    EXPECT_EQ(Wartosc_liczby_na_bitach_Od_Do(5, 4, 7), 0);
    // Higher bits of the deposited value are dropped.
    EXPECT_EQ(Wartosc_liczby_na_bitach_Od_Do(6, 7, 0xFF), 0xC0);
    EXPECT_EQ(Wartosc_bitow_Od_Do(0, 7, 0x1A5), 0xA5);

    // For every range and byte, putting back the read field must equal the byte masked to that
    // range, the mask being 0xFF put into the range.
    for (int first = 0; first < 8; ++first)
        for (int last = first; last < 8; ++last)
            for (int byte = 0; byte < 256; ++byte) {
                const int field = Wartosc_bitow_Od_Do(first, last, byte);
                const int mask = Wartosc_liczby_na_bitach_Od_Do(first, last, 0xFF);
                ASSERT_EQ(Wartosc_liczby_na_bitach_Od_Do(first, last, field), byte & mask);
            }
}

TEST(NumberHelpers, TwoDigitPairs)
{
    struct Case { int byte; const char* digits; };
    const Case cases[] = {{0, "00"}, {7, "07"}, {73, "73"}, {99, "99"}, {100, "00"}, {120, "20"},
                          {0x85, "05"}, {0xE3, "99"}, {0xFF, "27"}};
    // Values 0 to 99 print as two decimal digits; the larger values in the table pin what the
    // conversion gives beyond that.
    for (const auto& c : cases)
        EXPECT_EQ(twoDigitPairText(c.byte), c.digits) << c.byte;
    EXPECT_EQ(fourDigitsFromPairs(73, 10), "7310");
    EXPECT_EQ(twoDigitPairByte("7310", 0), 73);
    EXPECT_EQ(twoDigitPairByte("7310", 2), 10);
    // Reading the printed pair back must return each value from 0 to 99.
    for (int v = 0; v <= 99; ++v)
        EXPECT_EQ(twoDigitPairByte(twoDigitPairText(v), 0), v);
}
