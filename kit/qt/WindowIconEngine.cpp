/*
 * Sorts the offered sizes and removes duplicates once, so that the size list and the nearest-size
 * search walk the same ascending vector. Both pixmap() and paint() end in one cache keyed by
 * device pixels, which asks the icon file for an image only on a miss.
 */
#include "kit/qt/WindowIconEngine.h"

#include "kit/qt/IconFile.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

WindowIconEngine::WindowIconEngine(const IconFile& file, std::vector<int> pixelSizes,
                                   qreal devicePixelRatio)
    : m_file(file), m_pixelSizes(std::move(pixelSizes)), m_devicePixelRatio(devicePixelRatio) {
    std::sort(m_pixelSizes.begin(), m_pixelSizes.end());
    m_pixelSizes.erase(std::unique(m_pixelSizes.begin(), m_pixelSizes.end()), m_pixelSizes.end());
}

QList<QSize> WindowIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (int pixels : m_pixelSizes) {
        // At ratio 1.5, 32 device pixels are listed as 21 (21.33 rounded). The minimum of 1 keeps
        // a tiny size from becoming an empty QSize.
        const int logical = std::max(1, int(std::lround(pixels / m_devicePixelRatio)));
        sizes.append(QSize(logical, logical));
    }
    return sizes;
}

int WindowIconEngine::NearestOffered(int pixels) const {
    int nearest = m_pixelSizes.empty() ? pixels : m_pixelSizes.front();
    // The strict comparison keeps the smaller size on a tie: with 16 and 32 offered, a request for
    // 24 gives 16.
    for (int offered : m_pixelSizes)
        if (std::abs(offered - pixels) < std::abs(nearest - pixels))
            nearest = offered;
    return nearest;
}

QPixmap WindowIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    const int pixels = NearestOffered(std::max(size.width(), size.height()));
    auto made = m_made.find(pixels);
    if (made == m_made.end())
        made = m_made.emplace(pixels, QPixmap::fromImage(m_file.ImageFor(pixels))).first;
    return made->second;
}

void WindowIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
    // pixmap() applies no ratio itself, so the logical rectangle is scaled to device pixels here
    // before a size is chosen.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap image = pixmap(rect.size() * ratio, mode, state);
    painter->drawPixmap(rect, image);
}

QIconEngine* WindowIconEngine::clone() const { return new WindowIconEngine(*this); }
