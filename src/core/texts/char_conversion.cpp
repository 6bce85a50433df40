/*
 * Converts between program text and the display's byte codes, with Windows-1250 in between. Text
 * is encoded first and then mapped byte by byte by polToCharByte; bytes coming back are mapped by
 * charToPolByte and then decoded. The intro-line functions add the six-place padding and the input
 * filter.
 */
#include "texts/char_conversion.h"


namespace velx {

namespace {

// Windows-1250 codes of the Polish capitals, and what the display uses for them.
struct DeviceLetter {
    quint8 windows1250;
    quint8 device;
};
// Searched in order; a byte that is not listed passes unchanged, so lowercase Polish letters keep
// their Windows-1250 codes.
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
// Indexed by device codes 0..5. Ś, Ż, Ć and Ń are written as plain letters, so a read gives them
// back plain.
constexpr quint8 kFromDevice[6] = {0x8C, 0xCA, 0xA5, 0xD3, 0x8F, 0xA3}; // Ś Ę Ą Ó Ź Ł

struct Replacement {
    char16_t typed;
    char16_t becomes;
};
// Each character is replaced at most once (first match, then break), and no target is also a typed
// character, so a second pass changes nothing.
constexpr Replacement kIntroFilter[] = {
    {u'_', u'-'},
    {u'Ś', u'S'}, {u'ś', u's'}, {u'Ż', u'Z'}, {u'ż', u'z'},
    {u'Ć', u'C'}, {u'ć', u'c'}, {u'Ń', u'N'}, {u'ń', u'n'},
    {u'ź', u'Ź'}, {u'ł', u'Ł'}, {u'ą', u'Ą'}, {u'ę', u'Ę'}, {u'ó', u'Ó'},
};

constexpr quint8 kQuestionMark = '?';
constexpr quint8 kSpace = ' ';

} // namespace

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
    QByteArray windows1250;
    windows1250.reserve(deviceCodes.size());
    for (const char b : deviceCodes)
        windows1250.append(static_cast<char>(charToPolByte(static_cast<quint8>(b))));
    return decodeWindows1250(windows1250);
}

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
    // Cut first, then padded: "ŁÓDŹ" gives four codes and two spaces, and a seven-character text
    // loses its last character.
    QByteArray bytes = PolToChar(text).left(kIntroLineLength);
    while (bytes.size() < kIntroLineLength)
        bytes.append(char(kSpace));
    return bytes;
}

QString introLineFromDevice(QByteArrayView deviceCodes)
{
    return filterIntroLine(CharToPol(deviceCodes));
}

} // namespace velx
