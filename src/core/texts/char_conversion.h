#pragma once
// Character conversions between the program's text and the bytes the unit and the files hold.
//
// - Windows-1250 (app/windows1250.h) is the single-byte code page of display texts, texts
//   files and the settings file's description.
// - The unit's display has a character set of its own in which six Polish capitals have the
//   codes 0x00..0x05: PolToChar (program text -> device codes) and CharToPol (device codes ->
//   program text). Both keep the length: one device byte per character.
// - filterIntroLine is the input filter of the six intro-line fields: it turns Polish letters
//   into letters the display can show and "_" into "-".
// - introLineToDevice / introLineFromDevice: one intro line as the 6 bytes of the image.
//
// Usage: `image bytes = introLineToDevice(u"ŁÓDŹ")`; `field text = introLineFromDevice(bytes)`.

#include "common/windows1250.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace velx {

// Device code of one Windows-1250 byte, and back.
quint8 polToCharByte(quint8 windows1250);
quint8 charToPolByte(quint8 deviceCode);

// Program text -> device codes: Windows-1250 first, then control characters become spaces
// and the Polish capitals take their display codes (Ś, Ż, Ć, Ń lose their accent).
QByteArray PolToChar(QStringView text);
// Device codes -> program text: 0x00..0x05 are the Polish capitals, 0x06..0x1F show "?",
// everything else is read as Windows-1250.
QString CharToPol(QByteArrayView deviceCodes);

// The intro-line field's input filter (idempotent).
QString filterIntroLine(QStringView text);

inline constexpr int kIntroLineLength = 6;

// The 6 image bytes of an intro line: PolToChar of the text, right-padded with spaces or cut
// to 6 characters.
QByteArray introLineToDevice(QStringView text);
// The text an intro field shows for 6 image bytes: CharToPol, then the input filter (setting
// a field's text runs its filter).
QString introLineFromDevice(QByteArrayView deviceCodes);

} // namespace velx
