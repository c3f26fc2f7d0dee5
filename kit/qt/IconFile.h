#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// An icon file (.ico) read without Qt's image plugins: the directory, and
// the images the kit draws with, decoded on demand. True-colour bitmaps are
// decoded here; PNG images by Qt's built-in PNG reader. Palettised images
// are listed but never chosen while a true-colour one exists, as a desktop
// with millions of colours would do.
class IconFile {
public:
    struct Entry {
        int size; // width and height in pixels
        int bitsPerPixel;
        qsizetype offset; // of the image data in the file
        qsizetype length;
    };

    // An empty directory when the bytes are no icon file.
    explicit IconFile(QByteArray bytes);

    const std::vector<Entry>& Entries() const { return m_entries; }
    // The image for a square of `pixels`: the smallest image at least that
    // large (the largest there is otherwise), of the deepest colour, scaled
    // to exactly `pixels` where it differs. A null image when none decodes.
    QImage ImageFor(int pixels) const;

private:
    QImage Decode(const Entry& entry) const;
    QImage DecodeTrueColourBitmap(const Entry& entry) const;

    QByteArray m_bytes;
    std::vector<Entry> m_entries;
};
