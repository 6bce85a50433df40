#pragma once
// Small pure conversions shared by the image passes, the settings file and the
// device operations. None of them touches state or fails: out-of-range input gives
// the documented fallback value.

#include <QString>

namespace velx {

// "7" -> "07"; any text that is not exactly one character long comes back unchanged.
QString StrToStr(const QString& text);

// Two-digit pairs: a decimal number 0..99 held as a plain binary byte; a 4-digit
// code is two pairs. Reading is lenient, as the unit's memory may hold anything: bit 7 is
// cleared and a value above 99 is reduced modulo 100, so every byte shows two digits
// (0x85 -> "05", 120 -> "20").
QString twoDigitPairText(int byte);
// The 4 digits of a code held as two pairs.
QString fourDigitsFromPairs(int firstByte, int secondByte);
// The byte of the pair at `position` of a digit text ("7310", 2 -> 10).
int twoDigitPairByte(const QString& digits, int position);

// Reads a byte whose two hex digits are decimal digits (BCD) as a decimal number:
// (value mod 16) + (value div 16) * 10, so 0x25 gives 25.
int IntToHex(int value);

// Two characters read as a hex byte ("7F" -> 127); any other length gives 0.
// Characters other than 0-9 and A-F are not rejected and give meaningless values.
int HexToInt(const QString& text);

// Bit `bitNumber` (1 = least significant) of `byte`: 0 or 1. Bit numbers above 8 wrap
// ((n - 1) mod 8) + 1, so 9 acts as 1 and 16 as 8; 0 or less gives 0; a byte of 256 or
// more gives 3.
int IntToBina(int bitNumber, int byte);

// One 2-bit field: quarter 1 = bits 0-1 ... 4 = bits 6-7; quarter taken modulo 4.
int Cwiercbajt(int quarter, int byte);

// One 4-bit field: an odd nibble number selects bits 0-3, an even one bits 4-7.
int Polbajt(int nibble, int byte);

// The low nibble moved up: (value mod 16) * 16 for values >= 0; 0 for negative values.
int Polbajt_Zmien_Na_Polbajt_Bardziej_Znaczacy(int value);

// Bits first..last of `byte` shifted down to bit 0; 0 when last < first.
int Wartosc_bitow_Od_Do(int firstBit, int lastBit, int byte);

// The low (last - first + 1) bits of `value` shifted up to bit `first`; 0 when last < first.
int Wartosc_liczby_na_bitach_Od_Do(int firstBit, int lastBit, int value);

} // namespace velx
