#include "common/png_writer.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace velx {

namespace {

constexpr std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> kCrcTable = makeCrcTable();

void appendBigEndian(QByteArray& out, quint32 value)
{
    out.append(char(value >> 24));
    out.append(char(value >> 16));
    out.append(char(value >> 8));
    out.append(char(value));
}

// The chunk's length and type, to go in front of its data.
void beginChunk(QByteArray& out, const char (&type)[5], qsizetype dataSize)
{
    appendBigEndian(out, quint32(dataSize));
    out.append(type, 4);
}

// The CRC of the chunk's type and data, which end the file so far.
void endChunk(QByteArray& out, qsizetype dataSize)
{
    appendBigEndian(out, pngCrc32(QByteArrayView(out).last(dataSize + 4)));
}

// zlib at its lightest effort: the screenshot run ends by packing the picture, and a
// person waits for it.
constexpr int kZlibLevel = 1;
constexpr qsizetype kPackedStep = 64 * 1024;

void rowToRgb(const uchar* from, int width, PngPixels pixels, uchar* to)
{
    if (pixels == PngPixels::Rgb) {
        std::memcpy(to, from, size_t(width) * 3);
        return;
    }
    for (int x = 0; x < width; ++x) {
        quint32 word;
        std::memcpy(&word, from + 4 * qsizetype(x), 4);
        *to++ = uchar(word >> 16);
        *to++ = uchar(word >> 8);
        *to++ = uchar(word);
    }
}

} // namespace

quint32 pngCrc32(QByteArrayView bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = kCrcTable[(c ^ quint8(byte)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray encodePng(int width, int height, const uchar* rows, qsizetype bytesPerLine, PngPixels pixels)
{
    const qsizetype pixelBytes = pixels == PngPixels::Rgb ? 3 : 4;
    // PNG allows 2^31 - 1 in each direction; the packed data must fit one chunk.
    if (width <= 0 || height <= 0 || !rows || bytesPerLine < pixelBytes * width
        || (1 + 3 * qsizetype(width)) * height >= std::numeric_limits<int>::max() / 2)
        return {};

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    beginChunk(png, "IHDR", 13);
    appendBigEndian(png, quint32(width));
    appendBigEndian(png, quint32(height));
    png.append(char(8)); // bits per sample
    png.append(char(2)); // truecolour
    png.append(char(0)); // deflate
    png.append(char(0)); // filters of PNG's one method
    png.append(char(0)); // not interlaced
    endChunk(png, 13);

    // The IDAT chunk's length is known once the rows are packed; it is written over the
    // four bytes kept for it.
    const qsizetype lengthAt = png.size();
    beginChunk(png, "IDAT", 0);
    const qsizetype dataAt = png.size();

    z_stream stream{};
    if (deflateInit(&stream, kZlibLevel) != Z_OK)
        return {};
    // Every row is stored as it stands: filter type 0 before its pixels.
    std::vector<uchar> row(1 + 3 * size_t(width));
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        row[0] = 0;
        rowToRgb(rows + y * bytesPerLine, width, pixels, row.data() + 1);
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        const int flush = y == height - 1 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            const qsizetype before = png.size();
            png.resize(before + kPackedStep);
            stream.next_out = reinterpret_cast<Bytef*>(png.data() + before);
            stream.avail_out = uInt(kPackedStep);
            result = deflate(&stream, flush);
            png.resize(before + kPackedStep - stream.avail_out);
            ok = result == Z_OK || result == Z_BUF_ERROR || result == Z_STREAM_END;
        } while (ok && (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END)));
    }
    deflateEnd(&stream);
    if (!ok)
        return {};

    const qsizetype packed = png.size() - dataAt;
    for (int i = 0; i < 4; ++i)
        png[lengthAt + i] = char(quint32(packed) >> (24 - 8 * i));
    endChunk(png, packed);
    beginChunk(png, "IEND", 0);
    endChunk(png, 0);
    return png;
}

} // namespace velx
