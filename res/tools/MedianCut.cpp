/*
 * Reduces an image's opaque pixels to a small palette. The pixels start in one box, which is split
 * again and again at the median of its widest channel, and each final box yields its mean colour.
 * A colour is stored once per pixel, so areas of one colour weigh more in both the medians and the
 * means. No box is ever empty, and both methods of Box depend on that.
 */
#include "res/tools/MedianCut.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Colour = std::array<int, 3>;

struct Box {
    std::vector<Colour> colours;

    // Needs at least one colour, since it dereferences the minimum and maximum. The range starts
    // at -1 so that even a width of 0 is recorded; on a tie the earlier of red, green and blue
    // wins.
    int WidestChannel(int* range) const {
        int best = 0;
        *range = -1;
        for (int channel = 0; channel < 3; ++channel) {
            const auto [low, high] = std::minmax_element(
                colours.begin(), colours.end(),
                [channel](const Colour& a, const Colour& b) { return a[channel] < b[channel]; });
            const int width = (*high)[channel] - (*low)[channel];
            if (width > *range) {
                *range = width;
                best = channel;
            }
        }
        return best;
    }

    // Divides by the number of colours, so the box must not be empty. The division truncates: reds
    // 10 and 15 give 25 / 2 = 12.
    QRgb Mean() const {
        long sum[3] = {0, 0, 0};
        for (const Colour& colour : colours)
            for (int c = 0; c < 3; ++c)
                sum[c] += colour[c];
        const long n = static_cast<long>(colours.size());
        return qRgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n));
    }
};

} // namespace

QList<QRgb> MedianCutPalette(const QImage& image, int colours) {
    Box all;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (const QRgb pixel = argb.pixel(x, y); qAlpha(pixel) >= 128)
                all.colours.push_back({qRed(pixel), qGreen(pixel), qBlue(pixel)});

    std::vector<Box> boxes;
    if (!all.colours.empty())
        boxes.push_back(std::move(all));
    while (static_cast<int>(boxes.size()) < colours) {
        // Split the box with the widest range that still has two colours.
        int chosen = -1, chosenRange = 0, chosenChannel = 0;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            int range = 0;
            const int channel = boxes[i].WidestChannel(&range);
            // Starting from 0, this strict test passes over boxes of a single colour, however many
            // pixels they hold.
            if (range > chosenRange) {
                chosen = i;
                chosenRange = range;
                chosenChannel = channel;
            }
        }
        if (chosen < 0)
            break; // every box holds one colour only
        auto& source = boxes[static_cast<size_t>(chosen)].colours;
        // A chosen box has a range above 0 and so at least two entries, which leaves neither half
        // empty: three entries split into 1 and 2.
        const auto middle = source.begin() + static_cast<long>(source.size() / 2);
        std::nth_element(source.begin(), middle, source.end(),
                         [chosenChannel](const Colour& a, const Colour& b) {
                             return a[chosenChannel] < b[chosenChannel];
                         });
        Box upper{std::vector<Colour>(middle, source.end())};
        source.erase(middle, source.end());
        // This comes last because push_back may move the boxes and leave the reference source
        // dangling.
        boxes.push_back(std::move(upper));
    }

    QList<QRgb> palette;
    for (const Box& box : boxes)
        palette.push_back(box.Mean());
    // An image without opaque pixels has no boxes and gets a palette of black alone.
    while (palette.size() < colours)
        palette.push_back(qRgb(0, 0, 0));
    return palette;
}
