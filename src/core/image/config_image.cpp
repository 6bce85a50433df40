/*
 * Gives typed access to a fixed-size byte array: single bytes, 8-byte blocks, 7-byte text slots,
 * bit fields inside a byte, 16-bit values in either byte order, and per-apartment fields packed as
 * nibble, bit pair or bit. Every reader and writer goes through byte() and setByte(), so the range
 * assertion there guards all of them. The apartment helpers first turn an apartment number into a
 * BitField, then hand it to bits() or setBits().
 */
#include "image/config_image.h"

#include "common/number_helpers.h"

#include <algorithm>

namespace velx {

using layout::BitField;

quint8 ConfigImage::byte(int offset) const
{
    Q_ASSERT(offset >= 0 && offset < kSize);
    return bytes_[offset];
}

void ConfigImage::setByte(int offset, int value)
{
    Q_ASSERT(offset >= 0 && offset < kSize);
    // Only the low 8 bits are kept, so 0x1A5 stores 0xA5 and -1 stores 0xFF.
    bytes_[offset] = static_cast<quint8>(value & 0xFF);
}

std::span<quint8> ConfigImage::block(int n)
{
    Q_ASSERT(n >= 0 && n < layout::kBlockCount);
    // Block n starts at n * 8; block 5 is bytes 40..47.
    return bytes().subspan(n * layout::kBlockSize, layout::kBlockSize);
}

std::span<const quint8> ConfigImage::block(int n) const
{
    Q_ASSERT(n >= 0 && n < layout::kBlockCount);
    return bytes().subspan(n * layout::kBlockSize, layout::kBlockSize);
}

void ConfigImage::clearSettingsArea()
{
    std::ranges::fill(settingsArea(), quint8{0});
}

std::span<quint8> ConfigImage::textSlot(int slot)
{
    Q_ASSERT(slot >= 0 && slot < layout::kTextSlotCount);
    // Slot s starts at 2048 + 7s; slot 1 is bytes 2055..2061.
    return bytes().subspan(layout::kTextSlotsOffset + slot * layout::kTextSlotSize, layout::kTextSlotSize);
}

std::span<const quint8> ConfigImage::textSlot(int slot) const
{
    Q_ASSERT(slot >= 0 && slot < layout::kTextSlotCount);
    return bytes().subspan(layout::kTextSlotsOffset + slot * layout::kTextSlotSize, layout::kTextSlotSize);
}

std::span<quint8> ConfigImage::introSlot()
{
    return bytes().subspan(layout::kIntroSlotOffset, layout::kTextSlotSize);
}

std::span<const quint8> ConfigImage::introSlot() const
{
    return bytes().subspan(layout::kIntroSlotOffset, layout::kTextSlotSize);
}

std::span<quint8> ConfigImage::textArea()
{
    return bytes().subspan(layout::kTextSlotsOffset, layout::kTextAreaSize);
}

std::span<const quint8> ConfigImage::textArea() const
{
    return bytes().subspan(layout::kTextSlotsOffset, layout::kTextAreaSize);
}

int ConfigImage::bits(BitField field) const
{
    return Wartosc_bitow_Od_Do(field.firstBit, field.lastBit, byte(field.offset));
}

void ConfigImage::setBits(BitField field, int value)
{
    // The mask is the helper's result for 0xFF over the field's bits; clearing those bits and
    // OR-ing in the placed value leaves the byte's other bits as they were.
    const int mask = Wartosc_liczby_na_bitach_Od_Do(field.firstBit, field.lastBit, 0xFF);
    const int placed = Wartosc_liczby_na_bitach_Od_Do(field.firstBit, field.lastBit, value);
    setByte(field.offset, (byte(field.offset) & ~mask) | placed);
}

int ConfigImage::bigEndian16(int offset) const
{
    // High byte first: bytes 0x12 0x34 read as 0x1234 = 4660.
    return byte(offset) * 256 + byte(offset + 1);
}

void ConfigImage::setBigEndian16(int offset, int value)
{
    setByte(offset, (value >> 8) & 0xFF);
    setByte(offset + 1, value & 0xFF);
}

int ConfigImage::littleEndian16(int offset) const
{
    // Low byte first: bytes 0x34 0x12 read as 0x1234.
    return byte(offset) + 256 * byte(offset + 1);
}

void ConfigImage::setLittleEndian16(int offset, int value)
{
    setByte(offset, value & 0xFF);
    setByte(offset + 1, (value >> 8) & 0xFF);
}

BitField ConfigImage::nibbleOf(int base, int apartment)
{
    // Apartment 17 (odd) gives byte base + 8, bits 0..3; apartment 18 gives the same byte, bits
    // 4..7.
    const int first = (apartment % 2 != 0) ? 0 : 4;
    return {base + (apartment - 1) / 2, first, first + 3};
}

BitField ConfigImage::pairOf(int base, int apartment)
{
    // Four apartments share a byte: apartment 6 gives byte base + 1, bits 2..3.
    const int first = 2 * ((apartment - 1) % 4);
    return {base + (apartment - 1) / 4, first, first + 1};
}

BitField ConfigImage::bitOf(int base, int apartment)
{
    // Apartment 10 gives byte base + 1, bit 1.
    const int bit = (apartment - 1) % 8;
    return {base + (apartment - 1) / 8, bit, bit};
}

int ConfigImage::apartmentNibble(int base, int apartment) const { return bits(nibbleOf(base, apartment)); }
void ConfigImage::setApartmentNibble(int base, int apartment, int value) { setBits(nibbleOf(base, apartment), value); }
int ConfigImage::apartmentPair(int base, int apartment) const { return bits(pairOf(base, apartment)); }
void ConfigImage::setApartmentPair(int base, int apartment, int value) { setBits(pairOf(base, apartment), value); }
int ConfigImage::apartmentBit(int base, int apartment) const { return bits(bitOf(base, apartment)); }
void ConfigImage::setApartmentBit(int base, int apartment, int value) { setBits(bitOf(base, apartment), value); }

} // namespace velx
