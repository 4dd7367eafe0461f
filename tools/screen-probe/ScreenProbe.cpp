/*
 * Turns the bytes of an X window dump into an image and measures how much of a rectangle in it is
 * painted. `readWindowDump` checks the header step by step and converts pixels only after every
 * check has passed, so the copying loops need no bounds tests. `inspect` then counts colours in
 * the clipped rectangle. It reads scan lines as 32-bit pixels, which the RGB32 image made here
 * satisfies; an image in another layout must be converted first. Neither function keeps state
 * between calls.
 */
#include "ScreenProbe.h"

#include <QHash>
#include <QtEndian>

namespace nv::tools {

namespace {

// The header words read below lie within these 25 words, so at least 100 bytes must be there
// before the first is read.
constexpr int headerWords = 25;
constexpr quint32 zPixmap = 2;
constexpr int colourEntrySize = 12;

// Word 19, for example, is bytes 76 to 79. There is no bounds check here; the caller tests the
// length first.
quint32 word(const QByteArray& bytes, int index) {
    return qFromBigEndian<quint32>(bytes.constData() + 4 * index);
}

// Returns the empty result itself, so a check can report and leave in one statement. `error` may
// be null.
std::optional<QImage> fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return std::nullopt;
}

} // namespace

std::optional<QImage> readWindowDump(const QByteArray& bytes, QString* error) {
    if (bytes.size() < 4 * headerWords)
        return fail(error, QStringLiteral("too short for a window dump header"));
    // Header words are read big-endian whatever the dump's byte order field says; that field
    // matters just for the pixels.
    const quint32 headerSize = word(bytes, 0);
    const quint32 format = word(bytes, 2);
    const quint32 width = word(bytes, 4);
    const quint32 height = word(bytes, 5);
    const quint32 byteOrder = word(bytes, 7); // 0: least significant byte first
    const quint32 bitsPerPixel = word(bytes, 11);
    const quint32 bytesPerLine = word(bytes, 12);
    const quint32 redMask = word(bytes, 14);
    const quint32 greenMask = word(bytes, 15);
    const quint32 blueMask = word(bytes, 16);
    const quint32 colourCount = word(bytes, 19);
    if (format != zPixmap || (bitsPerPixel != 24 && bitsPerPixel != 32))
        return fail(error, QStringLiteral("not a 24 or 32 bit ZPixmap dump"));
    // The shifts in the pixel loop assume exactly these masks, so any other channel layout is
    // refused here.
    if (redMask != 0xff0000 || greenMask != 0xff00 || blueMask != 0xff)
        return fail(error, QStringLiteral("not an 8-bit-per-channel RGB dump"));
    const quint32 bytesPerPixel = bitsPerPixel / 8;
    // The size limits come first in the condition, which keeps `width * bytesPerPixel` at 65536 or
    // less. A longer line is accepted as padding: 1280 pixels of 4 bytes need 5120.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || bytesPerLine < width * bytesPerPixel)
        return fail(error, QStringLiteral("implausible size %1x%2").arg(width).arg(height));
    // Pixels start after the header, at its own stated size, and the colour table: 100 + 256 * 12
    // = 3172. The sums are 64-bit so that large header values cannot wrap round and pass the
    // length check.
    const qint64 pixels = qint64(headerSize) + qint64(colourCount) * colourEntrySize;
    if (pixels + qint64(bytesPerLine) * height > bytes.size())
        return fail(error, QStringLiteral("cut off: %1 bytes").arg(bytes.size()));

    QImage image(int(width), int(height), QImage::Format_RGB32);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData() + pixels);
    for (quint32 y = 0; y < height; ++y) {
        // Steps by the stored line length, not by the width, so padding at the line's end is
        // skipped.
        const uchar* row = data + qint64(y) * bytesPerLine;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            const uchar* p = row + x * bytesPerPixel;
            quint32 value = 0;
            for (quint32 i = 0; i < bytesPerPixel; ++i) {
                // Puts the bytes together in the dump's order. For 24 bits, the bytes 11 22 33
                // (hex) become 0x332211 with the least significant first and 0x112233 otherwise.
                // With 32 bits the top byte is dropped below.
                const quint32 shift = byteOrder == 0 ? 8 * i : 8 * (bytesPerPixel - 1 - i);
                value |= quint32(p[i]) << shift;
            }
            out[x] = qRgb(int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff));
        }
    }
    return image;
}

PaintedArea inspect(const QImage& image, const QRect& area) {
    // An area wholly outside the image leaves nothing, and the default result then reads as not
    // drawn. Returning early also avoids dividing by zero.
    const QRect inside = area & image.rect();
    PaintedArea result;
    if (inside.isEmpty())
        return result;
    QHash<QRgb, qint64> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Forces the alpha byte to full, since RGB32 leaves it without meaning and equal colours
        // might otherwise be counted as different.
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[row[x] | 0xff000000u];
    }
    // The most frequent colour is taken as the background, and everything else is ink. In 10000
    // pixels with 9900 of one colour the share is 0.01.
    qint64 most = 0;
    for (const qint64 n : std::as_const(counts))
        most = std::max(most, n);
    const qint64 total = qint64(inside.width()) * inside.height();
    // The cap limits the number reported, not the counting, so the ink share is still exact.
    result.colours = int(std::min<qsizetype>(counts.size(), 256));
    result.inkShare = double(total - most) / double(total);
    return result;
}

} // namespace nv::tools
