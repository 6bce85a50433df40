/*
 * Converts between Unicode and the unit's display codes by way of Windows-1250. PolToChar encodes
 * the text, then maps each byte to a display code. CharToPol maps display codes back to
 * Windows-1250 bytes, then to Unicode. Some capitals become plain ASCII letters on the way to the
 * unit, so they do not come back as they went. Intro lines also pass filterIntroLine and are cut
 * or padded to kIntroLineLength bytes.
 */
#include "texts/char_conversion.h"

#include <array>

namespace velx {

namespace {

// Unicode of Windows-1250 bytes 0x80..0xFF; bytes below 0x80 are ASCII. The unassigned
// bytes carry the control character of their own value.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Windows-1250 codes of the Polish capitals, and what the display uses for them.
struct DeviceLetter {
    quint8 windows1250;
    quint8 device;
};
constexpr DeviceLetter kToDevice[] = {
    {0x8C, 0x53}, // Ś -> S
    {0x8F, 0x04}, // Ź
    {0xA3, 0x05}, // Ł
    {0xA5, 0x02}, // Ą
    {0xAF, 0x5A}, // Ż -> Z
    {0xC6, 0x43}, // Ć -> C
    {0xCA, 0x01}, // Ę
    {0xD1, 0x4E}, // Ń -> N
    {0xD3, 0x03}, // Ó
};
constexpr quint8 kFromDevice[6] = {0x8C, 0xCA, 0xA5, 0xD3, 0x8F, 0xA3}; // Ś Ę Ą Ó Ź Ł

struct Replacement {
    char16_t typed;
    char16_t becomes;
};
constexpr Replacement kIntroFilter[] = {
    {u'_', u'-'},
    {u'Ś', u'S'}, {u'ś', u's'}, {u'Ż', u'Z'}, {u'ż', u'z'},
    {u'Ć', u'C'}, {u'ć', u'c'}, {u'Ń', u'N'}, {u'ń', u'n'},
    {u'ź', u'Ź'}, {u'ł', u'Ł'}, {u'ą', u'Ą'}, {u'ę', u'Ę'}, {u'ó', u'Ó'},
};

constexpr quint8 kQuestionMark = '?';
constexpr quint8 kSpace = ' ';

} // namespace

// A linear search of the high half. Code points above U+FFFF never equal a char16_t entry, and any
// other unlisted one becomes '?'.
quint8 toWindows1250(char32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<quint8>(codePoint);
    for (int i = 0; i < int(kHighHalf.size()); ++i) {
        if (kHighHalf[i] == codePoint)
            return static_cast<quint8>(0x80 + i);
    }
    return kQuestionMark;
}

QChar fromWindows1250(quint8 byte)
{
    return byte < 0x80 ? QChar(byte) : QChar(kHighHalf[byte - 0x80]);
}

// Bytes below 0x20 become spaces and the listed capitals are replaced; all other bytes pass
// unchanged.
quint8 polToCharByte(quint8 windows1250)
{
    if (windows1250 < 0x20)
        return kSpace;
    for (const auto& letter : kToDevice) {
        if (letter.windows1250 == windows1250)
            return letter.device;
    }
    return windows1250;
}

// Codes 0..5 index kFromDevice, 6..0x1F become '?', and the rest pass through. So 0xA3 → 0x05 →
// 0xA3 comes back, while 0x8C → 0x53 returns as 0x53.
quint8 charToPolByte(quint8 deviceCode)
{
    if (deviceCode < 6)
        return kFromDevice[deviceCode];
    if (deviceCode < 0x20)
        return kQuestionMark;
    return deviceCode;
}

QByteArray PolToChar(QStringView text)
{
    QByteArray bytes = encodeWindows1250(text);
    for (char& b : bytes)
        b = char(polToCharByte(static_cast<quint8>(b)));
    return bytes;
}

QString CharToPol(QByteArrayView deviceCodes)
{
    QString text;
    text.reserve(deviceCodes.size());
    for (const char b : deviceCodes)
        text.append(fromWindows1250(charToPolByte(static_cast<quint8>(b))));
    return text;
}

// One pass per character: the first matching entry wins, and its result is not looked up again.
QString filterIntroLine(QStringView text)
{
    QString filtered = text.toString();
    for (QChar& c : filtered) {
        for (const auto& r : kIntroFilter) {
            if (c.unicode() == r.typed) {
                c = QChar(r.becomes);
                break;
            }
        }
    }
    return filtered;
}

QByteArray introLineToDevice(QStringView text)
{
    // Cut after conversion, then padded with spaces, so "AB" becomes "AB" followed by
    // kIntroLineLength − 2 spaces.
    QByteArray bytes = PolToChar(text).left(kIntroLineLength);
    while (bytes.size() < kIntroLineLength)
        bytes.append(char(kSpace));
    return bytes;
}

QString introLineFromDevice(QByteArrayView deviceCodes)
{
    // The filter runs after decoding, so text read from the unit follows the same replacements as
    // typed text.
    return filterIntroLine(CharToPol(deviceCodes));
}

} // namespace velx
