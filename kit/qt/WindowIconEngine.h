#pragma once

#include <QIconEngine>
#include <QPixmap>

#include <map>
#include <vector>

class IconFile;

// The window icon as a window manager receives it: one image for each size
// offered, exactly that many device pixels square, drawn from the icon
// file's image that fits best and made when first asked for.
//
// A QIcon built from pixmaps of a given pixel ratio answers the window
// system's requests (logical sizes, scaled by the application's ratio) with
// its nearest bigger pixmap, so at scale 2 the small and the large icon both
// came out as the same 64 px image. This engine lists its sizes in logical
// pixels for the ratio it was made for, and answers each request with the
// offered size nearest to it, so every offered size arrives once.
class WindowIconEngine : public QIconEngine {
public:
    // `pixelSizes` in device pixels; `devicePixelRatio` of the window's screen.
    WindowIconEngine(const IconFile& file, std::vector<int> pixelSizes, qreal devicePixelRatio);

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    int NearestOffered(int pixels) const;

    const IconFile& m_file; // the kit keeps icon files for the life of the process
    std::vector<int> m_pixelSizes;
    qreal m_devicePixelRatio;
    std::map<int, QPixmap> m_made;
};
