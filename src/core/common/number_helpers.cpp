/*
 * Pure conversions of bytes and digit texts: bit fields are read by shifting the byte, taken as
 * unsigned, down and masking it with lowMask, and pair texts are padded to two digits through
 * StrToStr.
 */
#include "common/number_helpers.h"

namespace velx {

namespace {
// Bits 0..width-1 set; widths of 32 or more give all bits.
unsigned lowMask(int width)
{
    if (width <= 0)
        return 0;
    if (width >= 32)
        return ~0u;
    // Widths of 32 are kept out here because shifting a 32-bit unsigned by 32 is undefined; width
    // 5 gives 0x1F.
    return (1u << width) - 1u;
}
} // namespace

QString StrToStr(const QString& text)
{
    return text.size() == 1 ? QStringLiteral("0") + text : text;
}

QString twoDigitPairText(int byte)
{
    int value = byte & 0x7F;
    // With bit 7 cleared, 0xE4 (228) becomes 100, then 0, shown as "00".
    if (value > 99)
        value %= 100;
    return StrToStr(QString::number(value));
}

QString fourDigitsFromPairs(int firstByte, int secondByte)
{
    return twoDigitPairText(firstByte) + twoDigitPairText(secondByte);
}

int twoDigitPairByte(const QString& digits, int position)
{
    return QStringView(digits).mid(position, 2).toInt();
}

int IntToHex(int value)
{
    // C++ division truncates toward zero, as the conversion is defined.
    return value % 16 + (value / 16) * 10;
}

int HexToInt(const QString& text)
{
    if (text.size() != 2)
        return 0;
    auto digit = [](QChar c) {
        const int code = c.unicode();
        return code < 58 ? code - 48 : code - 55;
    };
    return 16 * digit(text.at(0)) + digit(text.at(1));
}

int IntToBina(int bitNumber, int byte)
{
    if (byte >= 256)
        return 3;
    if (bitNumber <= 0)
        return 0;
    const int bit = (bitNumber - 1) % 8; // 0-based; 9 acts as 1, 16 as 8
    return (static_cast<unsigned>(byte) >> bit) & 1u;
}

int Cwiercbajt(int quarter, int byte)
{
    int q = quarter % 4;
    // The C++ remainder keeps the sign, so quarter -1 gives -1 here, then 3, which is bits 4-5.
    if (q <= 0)
        q += 4; // 0 and 4 both name bits 6-7
    return (static_cast<unsigned>(byte) >> (2 * (q - 1))) & 3u;
}

int Polbajt(int nibble, int byte)
{
    const bool low = nibble % 2 != 0;
    return (static_cast<unsigned>(byte) >> (low ? 0 : 4)) & 0xFu;
}

int Polbajt_Zmien_Na_Polbajt_Bardziej_Znaczacy(int value)
{
    if (value < 0)
        return 0;
    return (value % 16) * 16;
}

int Wartosc_bitow_Od_Do(int firstBit, int lastBit, int byte)
{
    if (lastBit < firstBit || firstBit < 0 || firstBit >= 32)
        return 0;
    // For example, bits 2..4 of 0xBC are 0x2F masked with 0x7, giving 7.
    return static_cast<int>((static_cast<unsigned>(byte) >> firstBit) & lowMask(lastBit - firstBit + 1));
}

int Wartosc_liczby_na_bitach_Od_Do(int firstBit, int lastBit, int value)
{
    if (lastBit < firstBit || firstBit < 0 || firstBit >= 32)
        return 0;
    // Bits pushed past bit 31 are lost; bits 4..5 of value 7 give 3 << 4 = 48.
    return static_cast<int>((static_cast<unsigned>(value) & lowMask(lastBit - firstBit + 1)) << firstBit);
}

} // namespace velx
