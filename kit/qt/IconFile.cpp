/*
 * Reads the directory of an icon file once, keeping entries whose data lies inside the file, then
 * picks and decodes one image per request. Bytes that fail a header check leave the directory
 * empty, and a request on it gives a null image. The decoders rely on the bounds checked at
 * construction.
 */
#include "kit/qt/IconFile.h"

#include <QtEndian>

namespace {

quint16 Read16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 Read32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

bool IsPng(const QByteArray& bytes, qsizetype at) {
    return bytes.mid(at, 8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

} // namespace

IconFile::IconFile(QByteArray bytes) : m_bytes(std::move(bytes)) {
    if (m_bytes.size() < 6 || Read16(m_bytes, 0) != 0 || Read16(m_bytes, 2) != 1)
        return;
    const int count = Read16(m_bytes, 4);
    if (m_bytes.size() < 6 + 16 * qsizetype(count))
        return;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * qsizetype(i);
        // The directory stores the width in one byte, where 0 means 256. The height byte is not
        // read.
        const int size = quint8(m_bytes[at]) == 0 ? 256 : quint8(m_bytes[at]);
        const Entry entry{size, Read16(m_bytes, at + 6), Read32(m_bytes, at + 12),
                          Read32(m_bytes, at + 8)};
        if (entry.offset + entry.length <= m_bytes.size())
            m_entries.push_back(entry);
    }
}

QImage IconFile::ImageFor(int pixels) const {
    const Entry* best = nullptr;
    for (const Entry& entry : m_entries) {
        if (entry.bitsPerPixel < 32)
            continue;
        const bool bigEnough = entry.size >= pixels;
        const bool bestBigEnough = best && best->size >= pixels;
        // An image that is big enough beats one that is not; among big ones the smaller wins,
        // among small ones the larger. For 24 pixels and sizes 16, 32, 48, 16 is taken first, 32
        // replaces it and 48 loses. Equal sizes keep the earlier entry.
        if (!best || (bigEnough && (!bestBigEnough || entry.size < best->size)) ||
            (!bigEnough && !bestBigEnough && entry.size > best->size))
            best = &entry;
    }
    if (!best)
        return {};
    QImage image = Decode(*best);
    if (!image.isNull() && image.width() != pixels)
        image = image.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage IconFile::Decode(const Entry& entry) const {
    if (IsPng(m_bytes, entry.offset))
        return QImage::fromData(m_bytes.mid(entry.offset, entry.length), "PNG");
    return DecodeTrueColourBitmap(entry);
}

// A 32-bit bitmap: a 40-byte header, then BGRA rows from the bottom up. Its
// alpha channel says all; the mask that follows is for older readers.
QImage IconFile::DecodeTrueColourBitmap(const Entry& entry) const {
    const qsizetype at = entry.offset;
    if (entry.length < 40 || Read32(m_bytes, at) != 40 || Read16(m_bytes, at + 14) != 32)
        return {};
    const int width = int(Read32(m_bytes, at + 4));
    // The header counts the colour rows and the mask rows together, so a 32-pixel icon states 64.
    const int height = int(Read32(m_bytes, at + 8)) / 2;
    if (width <= 0 || width > 256 || height != width ||
        40 + qsizetype(width) * height * 4 > entry.length)
        return {};
    QImage image(width, height, QImage::Format_ARGB32);
    const auto* pixels = reinterpret_cast<const uchar*>(m_bytes.constData() + at + 40);
    for (int y = 0; y < height; ++y) {
        // Output row 0 of a 32-pixel image comes from stored row 31, 3968 bytes into the pixels.
        const uchar* row = pixels + qsizetype(height - 1 - y) * qsizetype(width) * 4;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, row += 4)
            out[x] = qRgba(row[2], row[1], row[0], row[3]);
    }
    return image;
}
