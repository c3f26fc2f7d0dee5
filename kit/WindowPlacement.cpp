#include "kit/WindowPlacement.h"

#include <algorithm>

namespace {

// The start of a span of `length` centred on [overStart, overEnd), kept
// within [areaStart, areaEnd) where it fits, and at areaStart where not.
int CentredStart(int length, int overStart, int overEnd, int areaStart, int areaEnd) {
    // Halves are taken towards the top-left, as integer division does.
    const int centred = overStart + (overEnd - overStart - length) / 2;
    return std::max(std::min(centred, areaEnd - length), areaStart);
}

} // namespace

RECT CentredFrame(const RECT& frame, const RECT& over, const RECT& workArea) {
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT placed{};
    placed.left = CentredStart(width, over.left, over.right, workArea.left, workArea.right);
    placed.top = CentredStart(height, over.top, over.bottom, workArea.top, workArea.bottom);
    placed.right = placed.left + width;
    placed.bottom = placed.top + height;
    return placed;
}

RECT CentringArea(const std::optional<OwnerFrame>& owner, const RECT& workArea) {
    return owner && !owner->minimised ? owner->frame : workArea;
}

RECT KeptOnWorkArea(const RECT& frame, const RECT& workArea) {
    // Centred over itself, a frame stays where it is, kept on the work area.
    return CentredFrame(frame, frame, workArea);
}

RECT PlacedAfterWorkAreaChange(const RECT& frame, bool movedByUser, const RECT& over,
                               const RECT& workArea) {
    return movedByUser ? KeptOnWorkArea(frame, workArea) : CentredFrame(frame, over, workArea);
}
