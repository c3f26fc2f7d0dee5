#pragma once

#include <QImage>
#include <QList>

// A palette of at most `colours` entries for the opaque pixels of an image
// (alpha of 128 or more), by median cut: the box of colours with the widest
// channel range is split at its median until there are enough boxes; each
// box gives the mean of its colours. Short palettes are padded with black.
QList<QRgb> MedianCutPalette(const QImage& image, int colours);
