#pragma once
// The display-text table: 168 counted texts of the unit's display (two languages of 84) and
// the intro slot, kept in the configuration image (ConfigImage::textSlot / introSlot).
//
// A slot is 7 bytes: a length byte 0..6, then up to 6 characters in Windows-1250. Storing a
// text zeroes the bytes after its length; a slot taken from a file keeps its bytes as they
// are, and a length byte above 6 is read as 6.
//
// Usage: `storeText(image.textSlot(textSlotOf(1, 5)), u"ABC")`, `slotText(image.textSlot(s))`.

#include "image/config_image.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velx {

inline constexpr int kTextLanguages = 2;
inline constexpr int kTextsPerLanguage = layout::kTextsPerLanguage; // 84
inline constexpr int kTextSlots = layout::kTextSlotCount;           // 168
inline constexpr int kTextLength = layout::kTextCharacters;         // 6
inline constexpr int kTextAreaBytes = layout::kTextAreaSize;        // 1176

// Slot of text `number` (0..83) of `language` (0 basic, 1 additional).
constexpr int textSlotOf(int language, int number) { return language * kTextsPerLanguage + number; }
// The unit keeps the texts in four banks of 42 at addresses 0, 64, 128 and 192.
constexpr int textAddressOf(int slot) { return (slot / 42) * 64 + slot % 42; }

// The length a slot's text has: its length byte, at most 6.
int slotLength(std::span<const quint8> slot);
// The stored characters (Windows-1250 bytes), `slotLength` of them.
QByteArray slotBytes(std::span<const quint8> slot);
// The slot's text as the program shows it.
QString slotText(std::span<const quint8> slot);
// Stores `text`: Windows-1250 (a character without a code becomes "?"), cut to 6 characters,
// the bytes after the length zeroed.
void storeText(std::span<quint8> slot, QStringView text);
// Stores bytes already in Windows-1250 (at most the first 6 are taken).
void storeTextBytes(std::span<quint8> slot, QByteArrayView bytes);

// Empties the 84 slots of one language; the other language stays.
void clearLanguage(ConfigImage& image, int language);

} // namespace velx
