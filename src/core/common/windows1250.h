#pragma once
// Windows-1250 (Central European) text: the code page of the unit's texts and of older
// INI files. Bytes 0x00..0x7F are ASCII; the upper half comes from a fixed table.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace velx {

// Every byte has a character: the five bytes the code page leaves undefined (0x81, 0x83,
// 0x88, 0x90, 0x98) decode to the control characters of the same number, as Windows does.
QString decodeWindows1250(QByteArrayView bytes);

// A character the code page cannot hold (a surrogate pair counts as one) becomes
// `replacement`.
QByteArray encodeWindows1250(QStringView text, char replacement = '?');

} // namespace velx
