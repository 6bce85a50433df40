#pragma once
// The configuration image: a byte-for-byte copy of the unit's settings memory (blocks
// 0..255, bytes 0..2047), followed by the 168 display-text slots (2048..3223) and the
// intro slot (3224..3230). A plain value type: copy it, compare it, hand out spans.
//
// Usage:
//   ConfigImage image;                                  // all zero
//   image.block(5)                                      // 8 bytes of block 5, writable
//   image.settingsArea()                                // bytes 0..2047 (what a settings file holds)
//   image.textSlot(s), image.introSlot()                // 7-byte counted texts
//   image.apartmentNibble(layout::kRingsNibbles, 17)    // packed per-apartment fields
//   image.bits(layout::kModule2Function)                // bit fields of image_layout.h
// Offsets outside the image are a programming error (asserted), never a user input case.

#include "image/image_layout.h"

#include <QtGlobal>

#include <array>
#include <span>

namespace velx {

class ConfigImage {
public:
    static constexpr int kSize = layout::kImageSize;

    ConfigImage() { bytes_.fill(0); }

    std::span<quint8> bytes() { return bytes_; }
    std::span<const quint8> bytes() const { return bytes_; }

    quint8 byte(int offset) const;
    void setByte(int offset, int value); // keeps the low 8 bits

    // Bytes 0..2047: the 256 blocks of the settings area.
    std::span<quint8> settingsArea() { return bytes().first(layout::kSettingsAreaSize); }
    std::span<const quint8> settingsArea() const { return bytes().first(layout::kSettingsAreaSize); }
    // Block n (0..255): bytes 8n..8n+7.
    std::span<quint8> block(int n);
    std::span<const quint8> block(int n) const;
    // Sets bytes 0..2047 to 0; text and intro slots stay.
    void clearSettingsArea();

    // Display-text slot s (0..167), intro slot, and all 168 text slots together (1176 bytes).
    std::span<quint8> textSlot(int slot);
    std::span<const quint8> textSlot(int slot) const;
    std::span<quint8> introSlot();
    std::span<const quint8> introSlot() const;
    std::span<quint8> textArea();
    std::span<const quint8> textArea() const;

    // Packed fields.
    int bits(layout::BitField field) const;
    void setBits(layout::BitField field, int value); // value's bits beyond the field's width are dropped
    int bigEndian16(int offset) const;
    void setBigEndian16(int offset, int value);
    int littleEndian16(int offset) const;
    void setLittleEndian16(int offset, int value);

    // Per-apartment fields, apartment n = 1..255 (n 0 and 256 address the unused entries).
    // Nibble: byte base + (n-1)/2, odd n low nibble, even n high nibble.
    int apartmentNibble(int base, int apartment) const;
    void setApartmentNibble(int base, int apartment, int value);
    // Bit pair: byte base + (n-1)/4, bits 2*((n-1) mod 4) and the one above.
    int apartmentPair(int base, int apartment) const;
    void setApartmentPair(int base, int apartment, int value);
    // Bit: byte base + (n-1)/8, bit (n-1) mod 8.
    int apartmentBit(int base, int apartment) const;
    void setApartmentBit(int base, int apartment, int value);

    friend bool operator==(const ConfigImage&, const ConfigImage&) = default;

private:
    static layout::BitField nibbleOf(int base, int apartment);
    static layout::BitField pairOf(int base, int apartment);
    static layout::BitField bitOf(int base, int apartment);

    std::array<quint8, kSize> bytes_;
};

} // namespace velx
