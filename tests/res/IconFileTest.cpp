// The icon file that the build makes from the SVG master, checked against
// the table of its 13 images, and decoded by Qt's own icon reader.

#include "kit/Platform.h"
#include "kit/qt/Handles.h"
#include "kit/qt/LoadedIcon.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

struct ExpectedImage {
    int size;
    int bitsPerPixel;
    bool png;
};

const ExpectedImage kExpected[13] = {
    {48, 4, false},  {32, 4, false},  {24, 4, false},  {16, 4, false},  {48, 8, false},
    {32, 8, false},  {24, 8, false},  {16, 8, false},  {256, 32, true}, {48, 32, false},
    {32, 32, false}, {24, 32, false}, {16, 32, false},
};

quint16 Read16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 Read32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}
int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

class IconFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(QStringLiteral(QUANDREL_ICON_FILE));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        data = file.readAll();
        ASSERT_GE(data.size(), 6 + 13 * 16);
    }
    QByteArray Image(int index) const {
        const qsizetype entry = 6 + 16 * index;
        return data.mid(Read32(data, entry + 12), Read32(data, entry + 8));
    }
    QByteArray data;
};

TEST_F(IconFileTest, DirectoryMatchesTheTable) {
    EXPECT_EQ(Read16(data, 0), 0);
    EXPECT_EQ(Read16(data, 2), 1); // an icon, not a cursor
    ASSERT_EQ(Read16(data, 4), 13);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i + 1);
        const qsizetype entry = 6 + 16 * i;
        const ExpectedImage& expected = kExpected[i];
        const int recordedSize = expected.size == 256 ? 0 : expected.size;
        EXPECT_EQ(quint8(data[entry]), recordedSize);
        EXPECT_EQ(quint8(data[entry + 1]), recordedSize);
        EXPECT_EQ(quint8(data[entry + 2]), expected.bitsPerPixel == 4 ? 16 : 0);
        EXPECT_EQ(quint8(data[entry + 3]), 0);
        EXPECT_EQ(Read16(data, entry + 4), 1); // planes
        EXPECT_EQ(Read16(data, entry + 6), expected.bitsPerPixel);
        EXPECT_LE(qsizetype(Read32(data, entry + 12)) + qsizetype(Read32(data, entry + 8)),
                  data.size());
    }
}

TEST_F(IconFileTest, EveryImageHeaderMatchesItsEntry) {
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i + 1);
        const ExpectedImage& expected = kExpected[i];
        const QByteArray image = Image(i);
        if (expected.png) {
            ASSERT_TRUE(image.startsWith("\x89PNG\r\n\x1a\n"));
            EXPECT_EQ(qFromBigEndian<quint32>(image.constData() + 16), 256u); // IHDR width
            EXPECT_EQ(qFromBigEndian<quint32>(image.constData() + 20), 256u); // height
            EXPECT_EQ(quint8(image[24]), 8);                                  // bits per channel
            EXPECT_EQ(quint8(image[25]), 6);                                  // RGBA
            continue;
        }
        ASSERT_GE(image.size(), 40);
        EXPECT_EQ(Read32(image, 0), 40u);
        EXPECT_EQ(int(Read32(image, 4)), expected.size);
        EXPECT_EQ(int(Read32(image, 8)), expected.size * 2); // colours and mask
        EXPECT_EQ(Read16(image, 12), 1);
        EXPECT_EQ(Read16(image, 14), expected.bitsPerPixel);
        EXPECT_EQ(Read32(image, 16), 0u); // uncompressed
        const int paletteBytes = expected.bitsPerPixel < 32 ? 4 << expected.bitsPerPixel : 0;
        const int colourBytes = RowBytes(expected.size, expected.bitsPerPixel) * expected.size;
        const int maskBytes = RowBytes(expected.size, 1) * expected.size;
        EXPECT_EQ(image.size(), 40 + paletteBytes + colourBytes + maskBytes) << "mask present";
    }
}

// Qt's icon reader decodes each image; the palettised ones stay close to
// the true-colour image of the same size (mean error per channel, over the
// pixels both show).
TEST_F(IconFileTest, QtDecodesEveryImageAndThePalettesFitTheArtwork) {
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), 13);
    std::vector<QImage> images;
    for (int i = 0; i < 13; ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << i + 1 << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), kExpected[i].size);
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    }
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        const QImage& palettised = images[static_cast<size_t>(i)];
        const QImage& reference = images[static_cast<size_t>(9 + i % 4)];
        double error = 0;
        int counted = 0;
        for (int y = 0; y < reference.height(); ++y) {
            for (int x = 0; x < reference.width(); ++x) {
                const QRgb a = palettised.pixel(x, y), b = reference.pixel(x, y);
                EXPECT_EQ(qAlpha(a) >= 128, qAlpha(b) >= 128) << x << "," << y;
                if (qAlpha(a) < 128 || qAlpha(b) < 128)
                    continue;
                error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                         std::abs(qBlue(a) - qBlue(b));
                ++counted;
            }
        }
        ASSERT_GT(counted, reference.width() * reference.height() / 2);
        const double meanPerChannel = error / counted / 3;
        EXPECT_LT(meanPerChannel, kExpected[i].bitsPerPixel == 4 ? 12.0 : 4.0);
    }
}

// The 16 px images are drawn for their size, on the pixel grid: every pixel
// is opaque or transparent (only the four corners are), and each row holds
// the drawing's flat colours and one shade of the background, without the
// blends that a scaled-down drawing leaves at its edges.
TEST_F(IconFileTest, The16PxImageIsDrawnOnThePixelGrid) {
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ico");
    ASSERT_TRUE(reader.jumpToImage(12)); // the true-colour 16 px image
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.width(), 16);
    const QRgb flat[] = {qRgb(0xff, 0xff, 0xff), qRgb(0xff, 0xd4, 0x5a), qRgb(0x1b, 0x5e, 0x7a),
                         qRgb(0x7a, 0x4a, 0x00)};
    int transparent = 0;
    for (int y = 0; y < 16; ++y) {
        std::set<QRgb> background;
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                ++transparent;
                continue;
            }
            EXPECT_EQ(qAlpha(pixel), 255) << x << "," << y;
            if (std::find(std::begin(flat), std::end(flat), pixel) == std::end(flat))
                background.insert(pixel);
        }
        EXPECT_LE(background.size(), 1u) << "row " << y;
    }
    EXPECT_EQ(transparent, 4);
}

// The kit reads the icon file itself: every size comes from the true-colour
// image of that size, and sizes in between from the next larger one.
TEST(ApplicationIcon, LoadIconDrawsEverySizeFromTheRightImage) {
    const LoadedIcon* icon = IconOf(platform::LoadIconResource(128));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(platform::LoadIconResource(128), HandleOf(icon)) << "one shared handle";
    EXPECT_EQ(platform::LoadIconResource(129), nullptr);

    QFile file(QStringLiteral(QUANDREL_ICON_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QBuffer buffer;
    buffer.setData(file.readAll());
    QImageReader reader(&buffer, "ico");
    for (int index : {8, 9, 10, 11, 12}) { // the true-colour images, decoded by Qt
        ASSERT_TRUE(reader.jumpToImage(index));
        const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
        const QImage chosen =
            icon->File().ImageFor(expected.width()).convertToFormat(QImage::Format_ARGB32);
        // Qt's reader also applies the mask, which marks the pixels of alpha
        // below 128, and works premultiplied (a step of rounding); everywhere
        // else the pixels must agree within that rounding.
        ASSERT_EQ(chosen.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (const QRgb a = chosen.pixel(x, y), b = expected.pixel(x, y);
                    qAlpha(b) >= 128 &&
                    (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                     std::abs(qBlue(a) - qBlue(b)) > 2 || qAlpha(a) != qAlpha(b)))
                    ++differing;
        EXPECT_EQ(differing, 0) << expected.width();
        EXPECT_EQ(icon->Pixmap(expected.width(), 1.0).width(), expected.width());
    }
    // At a pixel ratio of 2 the 32 px icon is 64 device pixels, from the 256 px image.
    const QPixmap crisp = icon->Pixmap(32, 2.0);
    EXPECT_EQ(crisp.width(), 64);
    EXPECT_EQ(crisp.devicePixelRatio(), 2.0);
    EXPECT_EQ(icon->File().ImageFor(64).width(), 64);
}

TEST(ApplicationIcon, IconFileRejectsWhatIsNoIcon) {
    EXPECT_TRUE(IconFile(QByteArray()).Entries().empty());
    EXPECT_TRUE(IconFile(QByteArray("\0\0\2\0\1\0", 6)).Entries().empty()) << "a cursor";
    QByteArray truncated("\0\0\1\0\1\0"
                         "\x20\x20\0\0\1\0\x20\0"
                         "\xff\xff\0\0\x16\0\0\0",
                         22);
    EXPECT_TRUE(IconFile(truncated).Entries().empty()) << "image data past the end";
    EXPECT_TRUE(IconFile(truncated).ImageFor(32).isNull());
}

} // namespace
