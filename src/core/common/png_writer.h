#pragma once
// PNG pictures of the main window (the screenshot run): 8-bit RGB, packed for speed. A
// window's flat colours pack well without PNG's row filters, and zlib's lightest effort
// costs a fraction of the usual one for a file only a little larger. Rows are packed one
// at a time, so the picture is never held a second time.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace velx {

enum class PngPixels {
    Rgb,    // three bytes a pixel: red, green, blue
    Xrgb32, // one 32-bit word a pixel in the machine's byte order, 0xXXRRGGBB (the X byte is
            // not stored): a window's picture as Qt paints it
};

// The bytes of a PNG file holding `height` rows of `width` pixels, row y starting at
// rows + y * bytesPerLine. Empty when the sizes make no picture (no pixels, rows shorter
// than their pixels, beyond PNG's limits).
QByteArray encodePng(int width, int height, const uchar* rows, qsizetype bytesPerLine, PngPixels pixels);

// The CRC-32 of PNG chunks (and of zlib and gzip): polynomial 0xEDB88320, reflected.
quint32 pngCrc32(QByteArrayView bytes);

} // namespace velx
