// Builds the program's icon from its SVG drawings: the master, and a small
// drawing made on the pixel grid of its own size (16 px), which gives the
// images of that size and smaller, where the master scaled down would blur:
//  - an icon file (.ico) with the 13 images the program carries, in order:
//    4-bit (16 colours) and 8-bit (256 colours) bitmaps with transparency
//    masks at 48, 32, 24 and 16 px, a 256 px PNG, and 32-bit bitmaps with
//    alpha at 48, 32, 24 and 16 px;
//  - PNG files at 16, 24, 32, 48 and 256 px for the desktop's icon theme.
// The palettes are made for the artwork (median cut), not fixed ones.
// Usage: icon_builder MASTER.svg SMALL.svg OUT.ico PNG_DIR

#include "res/tools/MedianCut.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

struct ImageSpec {
    int size;
    int bitsPerPixel; // 4, 8 or 32; a 256 px image is stored as PNG
};

const ImageSpec kImages[] = {
    {48, 4}, {32, 4},   {24, 4},  {16, 4},  {48, 8},  {32, 8},  {24, 8},
    {16, 8}, {256, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32},
};

// The two drawings, and which one draws a size.
struct Drawings {
    QSvgRenderer master;
    QSvgRenderer smallSize;

    QSvgRenderer& For(int size) {
        return size <= smallSize.defaultSize().width() ? smallSize : master;
    }
};

QImage Render(Drawings& drawings, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawings.For(size).render(&painter);
    return image;
}

void Append16(QByteArray& out, quint16 value) {
    const quint16 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), 2);
}

void Append32(QByteArray& out, quint32 value) {
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), 4);
}

int RowBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

bool IsOpaque(QRgb pixel) { return qAlpha(pixel) >= 128; }

// The AND mask: 1 where the pixel is transparent, bottom row first.
void AppendMask(QByteArray& out, const QImage& image) {
    const int rowBytes = RowBytes(image.width(), 1);
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < image.width(); ++x)
            if (!IsOpaque(image.pixel(x, y)))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
}

void AppendInfoHeader(QByteArray& out, int size, int bitsPerPixel, int colours) {
    const int imageBytes = (RowBytes(size, bitsPerPixel) + RowBytes(size, 1)) * size;
    Append32(out, 40);
    Append32(out, static_cast<quint32>(size));
    Append32(out, static_cast<quint32>(size * 2)); // colour bitmap and mask together
    Append16(out, 1);
    Append16(out, static_cast<quint16>(bitsPerPixel));
    Append32(out, 0); // BI_RGB
    Append32(out, static_cast<quint32>(imageBytes));
    Append32(out, 0);
    Append32(out, 0);
    Append32(out, static_cast<quint32>(colours));
    Append32(out, 0);
}

QByteArray PalettedBitmap(const QImage& image, int bitsPerPixel) {
    const int colours = 1 << bitsPerPixel;
    const QList<QRgb> palette = MedianCutPalette(image, colours);
    // Each opaque pixel takes its nearest palette colour (no dithering: the
    // artwork is flat, and at 16 px dither is only noise). Transparent ones
    // become index 0 under the mask.
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    const QImage indexed =
        opaque.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);

    QByteArray out;
    AppendInfoHeader(out, image.width(), bitsPerPixel, colours);
    for (int i = 0; i < colours; ++i) {
        const QRgb colour = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qBlue(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qRed(colour)));
        out.append('\0');
    }
    const int rowBytes = RowBytes(image.width(), bitsPerPixel);
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const int index = IsOpaque(image.pixel(x, y)) ? indexed.pixelIndex(x, y) : 0;
            if (bitsPerPixel == 8)
                row[x] = static_cast<char>(index);
            else
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
        }
        out.append(row);
    }
    AppendMask(out, image);
    return out;
}

QByteArray TrueColourBitmap(const QImage& image) {
    QByteArray out;
    AppendInfoHeader(out, image.width(), 32, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.append(static_cast<char>(qBlue(pixel)));
            out.append(static_cast<char>(qGreen(pixel)));
            out.append(static_cast<char>(qRed(pixel)));
            out.append(static_cast<char>(qAlpha(pixel)));
        }
    }
    AppendMask(out, image);
    return out;
}

QByteArray Png(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGBA8888).save(&buffer, "PNG");
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s MASTER.svg SMALL.svg OUT.ico PNG_DIR\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    Drawings drawings;
    for (int i : {1, 2}) {
        QSvgRenderer& renderer = i == 1 ? drawings.master : drawings.smallSize;
        if (!renderer.load(QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
    }

    std::vector<QByteArray> images;
    for (const ImageSpec& spec : kImages) {
        const QImage picture = Render(drawings, spec.size);
        if (spec.size == 256)
            images.push_back(Png(picture));
        else if (spec.bitsPerPixel == 32)
            images.push_back(TrueColourBitmap(picture));
        else
            images.push_back(PalettedBitmap(picture, spec.bitsPerPixel));
    }

    // ICONDIR, then one ICONDIRENTRY per image, then the images.
    QByteArray file;
    Append16(file, 0);
    Append16(file, 1);
    Append16(file, static_cast<quint16>(images.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const ImageSpec& spec = kImages[i];
        file.append(static_cast<char>(spec.size == 256 ? 0 : spec.size));
        file.append(static_cast<char>(spec.size == 256 ? 0 : spec.size));
        file.append(static_cast<char>(spec.bitsPerPixel == 4 ? 16 : 0));
        file.append('\0');
        Append16(file, 1);
        Append16(file, static_cast<quint16>(spec.bitsPerPixel));
        Append32(file, static_cast<quint32>(images[i].size()));
        Append32(file, offset);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& image : images)
        file.append(image);

    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    const QDir pngDir(QString::fromLocal8Bit(argv[4]));
    QDir().mkpath(pngDir.path());
    for (int size : {16, 24, 32, 48, 256}) {
        if (!Render(drawings, size).save(pngDir.filePath(QString::number(size) + ".png"), "PNG")) {
            std::fprintf(stderr, "cannot write the %d px PNG\n", size);
            return 1;
        }
    }
    return 0;
}
