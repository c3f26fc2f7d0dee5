#pragma once

#include "kit/qt/IconFile.h"

#include <QIcon>
#include <QPixmap>

// What an icon handle points to: one icon resource with all its images.
// Loaded once per resource number and never destroyed, so handles can be
// shared freely.
class LoadedIcon {
public:
    explicit LoadedIcon(IconFile file) : m_file(std::move(file)) {}

    // The icon drawn `size` device-independent pixels square on a device with
    // that pixel ratio, from the image that fits best.
    QPixmap Pixmap(int size, qreal devicePixelRatio) const;
    // The window icon for a screen of that pixel ratio: the images a window
    // manager picks from, each exactly its size.
    QIcon WindowIcon(qreal devicePixelRatio) const;
    const IconFile& File() const { return m_file; }

private:
    IconFile m_file;
    mutable QIcon m_windowIcon;
    mutable qreal m_windowIconRatio = 0;
};
