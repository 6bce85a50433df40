/*
 * Tests the fixed layout of the configuration image and its packing helpers: where each area,
 * block and text slot sits, how per-apartment values of four, one and two bits share bytes, and
 * the byte order of 16-bit fields. Each packing case compares the image with a zeroed copy through
 * changedOffsets, so a write that touches any other byte fails.
 */
#include "image/config_image.h"

#include <gtest/gtest.h>

using namespace velx;

namespace {

// The offsets of every byte that differs between two images.
std::vector<int> changedOffsets(const ConfigImage& a, const ConfigImage& b)
{
    // Collects every differing offset instead of stopping at the first, so a failure shows all
    // stray writes at once.
    std::vector<int> offsets;
    for (int i = 0; i < ConfigImage::kSize; ++i) {
        if (a.byte(i) != b.byte(i))
            offsets.push_back(i);
    }
    return offsets;
}

} // namespace

TEST(ConfigImage, AreasAndSlotsSitWhereTheUnitExpectsThem)
{
    ConfigImage image;
    EXPECT_EQ(image.bytes().size(), 3231u);
    EXPECT_EQ(image.settingsArea().size(), 2048u);
    EXPECT_EQ(image.block(0).data(), image.bytes().data());
    // Blocks take 8 bytes each, so block 127 starts at 127 * 8 = 1016 and block 255 at 2040, the
    // last eight bytes of the 2048-byte settings area.
    EXPECT_EQ(image.block(127).data() - image.bytes().data(), 1016);
    EXPECT_EQ(image.block(255).data() - image.bytes().data(), 2040);
    EXPECT_EQ(image.textSlot(0).data() - image.bytes().data(), 2048);
    EXPECT_EQ(image.textSlot(84).data() - image.bytes().data(), 2048 + 84 * 7);
    // Text slots take 7 bytes from offset 2048: slot 167 sits at 2048 + 167 * 7 = 3217. The intro
    // slot follows the 168 slots at 3224 and ends the 3231-byte image.
    EXPECT_EQ(image.textSlot(167).data() - image.bytes().data(), 3217);
    EXPECT_EQ(image.introSlot().data() - image.bytes().data(), 3224);
    EXPECT_EQ(image.introSlot().size(), 7u);
    EXPECT_EQ(image.textArea().size(), 1176u);

    // Filling the image with 0xEE first makes both the cleared bytes and the untouched ones
    // visible.
    for (auto& b : image.bytes())
        b = 0xEE;
    image.clearSettingsArea();
    EXPECT_EQ(image.byte(2047), 0);
    EXPECT_EQ(image.byte(2048), 0xEE) << "clearing the settings area must leave the texts";
    EXPECT_EQ(image.byte(3230), 0xEE);
}

TEST(ConfigImage, ApartmentPackingUsesTheRightByteAndBits)
{
    // apartment, nibble byte at base 512 and whether it is the high nibble,
    // bit byte at base 848 and bit, pair byte at base 880 and its first bit.
    struct Case { int n; int nibbleByte; bool high; int bitByte; int bit; int pairByte; int pairShift; };
    // The expected values follow from n - 1. The nibble byte is base + (n - 1) / 2, high for even
    // n. The bit byte is base + (n - 1) / 8 at bit (n - 1) % 8. The pair byte is base + (n - 1) /
    // 4, shifted by 2 * ((n - 1) % 4). For n = 255 that gives 639 low, 879 bit 6 and 943 shift 4.
    const Case cases[] = {
        {1, 512, false, 848, 0, 880, 0},
        {15, 519, false, 849, 6, 883, 4},
        {16, 519, true, 849, 7, 883, 6},
        {17, 520, false, 850, 0, 884, 0},
        {32, 527, true, 851, 7, 887, 6},
        {255, 639, false, 879, 6, 943, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const ConfigImage zero;
        ConfigImage image;
        image.setApartmentNibble(512, c.n, 0xB);
        EXPECT_EQ(changedOffsets(zero, image), std::vector<int>{c.nibbleByte});
        EXPECT_EQ(image.byte(c.nibbleByte), c.high ? 0xB0 : 0x0B);
        EXPECT_EQ(image.apartmentNibble(512, c.n), 0xB);

        image = zero;
        image.setApartmentBit(848, c.n, 1);
        EXPECT_EQ(changedOffsets(zero, image), std::vector<int>{c.bitByte});
        EXPECT_EQ(image.byte(c.bitByte), 1 << c.bit);

        image = zero;
        image.setApartmentPair(880, c.n, 2);
        EXPECT_EQ(changedOffsets(zero, image), std::vector<int>{c.pairByte});
        EXPECT_EQ(image.byte(c.pairByte), 2 << c.pairShift);
        EXPECT_EQ(image.apartmentPair(880, c.n), 2);
    }
}

TEST(ConfigImage, NeighboursSharingAByteKeepTheirValues)
{
    ConfigImage image;
    image.setApartmentNibble(512, 15, 3);
    image.setApartmentNibble(512, 16, 5);
    image.setApartmentNibble(512, 15, 7);
    // 0x57 holds apartment 16's 5 in the high nibble and apartment 15's latest value, 7, in the
    // low one.
    EXPECT_EQ(image.byte(519), 0x57);

    image.setApartmentPair(880, 1, 1);
    image.setApartmentPair(880, 4, 3);
    image.setApartmentPair(880, 1, 0);
    EXPECT_EQ(image.byte(880), 0xC0);

    image.setByte(1011, 0xFF);
    image.setBits(layout::kExtraNumber[0].rings, 0);
    // Clearing the 3-bit rings field on a byte of 0xFF leaves 0xE3, so the field is bits 2 to 4
    // (mask 0x1C).
    EXPECT_EQ(image.byte(1011), 0xE3);
    image.setBits(layout::kExtraNumber[0].rings, 0xFF); // wider than the field: only 3 bits land
    EXPECT_EQ(image.byte(1011), 0xFF);
}

TEST(ConfigImage, SixteenBitFieldsKeepTheirByteOrder)
{
    ConfigImage image;
    // 600 is 0x0258 and is stored high byte first; 300 below is 0x012C and is stored low byte
    // first.
    image.setBigEndian16(layout::kShift, 600);
    EXPECT_EQ(image.byte(1020), 0x02);
    EXPECT_EQ(image.byte(1021), 0x58);
    EXPECT_EQ(image.bigEndian16(layout::kShift), 600);

    image.setLittleEndian16(layout::kExtraNumber[0].number, 300);
    EXPECT_EQ(image.byte(1008), 0x2C);
    EXPECT_EQ(image.byte(1009), 0x01);
    EXPECT_EQ(image.littleEndian16(layout::kExtraNumber[0].number), 300);
}
