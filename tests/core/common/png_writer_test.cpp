// The screenshot's PNG packing, read back chunk by chunk.

#include "common/png_writer.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QtEndian>

#include <cstring>

#include <gtest/gtest.h>

namespace {

// One chunk as stored in the file: its four-byte type, its data, and the CRC that follows the
// data.
struct Chunk {
    QByteArray type;
    QByteArray data;
    quint32 crc = 0;
};

// Splits a PNG file after its signature into its chunks; empty on a short or broken file.
QList<Chunk> chunksOf(const QByteArray& png)
{
    QList<Chunk> chunks;
    // Chunks start after the eight-byte signature; each is a four-byte big-endian length, a
    // four-byte type, the data and a four-byte CRC, so 12 bytes beyond its data.
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        // A length that reaches past the end means a cut-off file, so no chunks are returned at
        // all.
        if (at + 12 + qsizetype(length) > png.size())
            return {};
        Chunk chunk;
        chunk.type = png.mid(at + 4, 4);
        chunk.data = png.mid(at + 8, length);
        chunk.crc = qFromBigEndian<quint32>(png.constData() + at + 8 + length);
        chunks << chunk;
        at += 12 + length;
    }
    // Leftover bytes too few for another chunk header also count as a broken file.
    return at == png.size() ? chunks : QList<Chunk>{};
}

// What the file says of its size, and its rows as stored (a filter byte before each).
struct Unpacked {
    quint32 width = 0;
    quint32 height = 0;
    QByteArray headerTail;
    QByteArray rows;
};

// Checks the framing (signature, exactly IHDR, IDAT and IEND, each CRC over type plus data) with
// non-fatal expectations and returns whatever could be read; rowBytes is one stored row including
// its filter byte, used only to size the inflated data.
Unpacked unpack(const QByteArray& png, qsizetype rowBytes)
{
    Unpacked result;
    EXPECT_TRUE(png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    const QList<Chunk> chunks = chunksOf(png);
    EXPECT_EQ(chunks.size(), 3);
    if (chunks.size() != 3)
        return result;
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.isEmpty());
    for (const Chunk& chunk : chunks)
        EXPECT_EQ(chunk.crc, velx::pngCrc32(chunk.type + chunk.data)) << chunk.type.constData();
    const QByteArray header = chunks[0].data;
    EXPECT_EQ(header.size(), 13);
    if (header.size() != 13)
        return result;
    result.width = qFromBigEndian<quint32>(header.constData());
    result.height = qFromBigEndian<quint32>(header.constData() + 4);
    result.headerTail = header.mid(8);
    // IDAT is a zlib stream; qUncompress wants the unpacked length in front of it.
    QByteArray sized(4, '\0');
    // For a picture 3 wide and 2 high, rowBytes is 1 + 3 * 3 = 10, so 20 goes in front as the
    // expected unpacked length.
    qToBigEndian<quint32>(quint32(rowBytes * result.height), sized.data());
    result.rows = qUncompress(sized + chunks[1].data);
    return result;
}

TEST(PngWriter, CrcIsTheStandardOne)
{
    // The CRC-32 check value for these nine digits, and the CRC every IEND chunk carries; no bytes
    // give 0.
    EXPECT_EQ(velx::pngCrc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(velx::pngCrc32("IEND"), 0xAE426082u);
    EXPECT_EQ(velx::pngCrc32({}), 0u);
}

// Both pixel layouts, rows with a gap after their pixels (which must not leak in), and a
// noisy picture whose packed data outgrows the writer's step.
TEST(PngWriter, RowsComeBackUnfilteredAsRgb)
{
    struct Case {
        const char* name;
        int width;
        int height;
        velx::PngPixels pixels;
        qsizetype gap;
    };
    const Case cases[] = {
        {"rgb 3x2", 3, 2, velx::PngPixels::Rgb, 5},
        {"xrgb 3x2", 3, 2, velx::PngPixels::Xrgb32, 4},
        {"rgb 1x1", 1, 1, velx::PngPixels::Rgb, 0},
        {"xrgb noise 300x400", 300, 400, velx::PngPixels::Xrgb32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype pixelBytes = c.pixels == velx::PngPixels::Rgb ? 3 : 4;
        const qsizetype stride = pixelBytes * c.width + c.gap;
        // Every byte starts as 0xEE, so any gap byte the writer copied into the picture would show
        // up as a mismatch.
        QByteArray pixels(stride * c.height, '\xEE');
        QByteArray expected;
        // A fixed seed makes the noisy case the same on every run.
        QRandomGenerator random(7);
        for (int y = 0; y < c.height; ++y) {
            expected.append('\0');
            for (int x = 0; x < c.width; ++x) {
                // Pictures wider than 100 get random colours; the small ones get a pattern from x
                // and y whose top byte is set, so an X byte that leaked into the output would be
                // seen.
                const quint32 colour = c.width > 100 ? random.generate() : quint32(0xA0000000u + 0x10203u * (x + 10 * y));
                const uchar red = uchar(colour >> 16), green = uchar(colour >> 8), blue = uchar(colour);
                char* at = pixels.data() + y * stride + x * pixelBytes;
                if (c.pixels == velx::PngPixels::Rgb) {
                    at[0] = char(red);
                    at[1] = char(green);
                    at[2] = char(blue);
                }
                else {
                    // Xrgb32 pixels hold the colour as one 32-bit word in host byte order, and the
                    // expected bytes are red, green and blue taken from that word.
                    std::memcpy(at, &colour, 4);
                }
                expected.append(char(red)).append(char(green)).append(char(blue));
            }
        }
        const QByteArray png =
            velx::encodePng(c.width, c.height, reinterpret_cast<const uchar*>(pixels.constData()), stride, c.pixels);
        // Both layouts come back the same way: each stored row is a zero filter byte plus three
        // bytes per pixel.
        const Unpacked back = unpack(png, 1 + 3 * qsizetype(c.width));
        EXPECT_EQ(back.width, quint32(c.width));
        EXPECT_EQ(back.height, quint32(c.height));
        EXPECT_EQ(back.headerTail, QByteArray("\x08\x02\x00\x00\x00", 5)); // 8-bit RGB, deflate, not interlaced
        EXPECT_TRUE(back.rows == expected);
    }
}

TEST(PngWriter, NoPictureForSizesThatMakeNone)
{
    const QByteArray pixels(64, '\0');
    const auto* data = reinterpret_cast<const uchar*>(pixels.constData());
    const auto rgb = velx::PngPixels::Rgb;
    EXPECT_TRUE(velx::encodePng(0, 2, data, 9, rgb).isEmpty());
    EXPECT_TRUE(velx::encodePng(3, 0, data, 9, rgb).isEmpty());
    // Stride 8 is one byte short of the 9 that three Rgb pixels need.
    EXPECT_TRUE(velx::encodePng(3, 2, data, 8, rgb).isEmpty()); // rows shorter than their pixels
    // Stride 11 is one byte short of the 12 that three Xrgb32 pixels need.
    EXPECT_TRUE(velx::encodePng(3, 2, data, 11, velx::PngPixels::Xrgb32).isEmpty());
    EXPECT_TRUE(velx::encodePng(3, 2, nullptr, 9, rgb).isEmpty());
    // 100000 rows of 300001 stored bytes come to about 3e10 bytes, more than a chunk's 32-bit
    // length can hold.
    EXPECT_TRUE(velx::encodePng(100000, 100000, data, 300000, rgb).isEmpty()); // beyond one chunk
    // The same buffer with a fitting size does encode, so each refusal above comes from its sizes
    // alone.
    EXPECT_FALSE(velx::encodePng(3, 2, data, 9, rgb).isEmpty());
}

} // namespace
