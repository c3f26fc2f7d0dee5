#pragma once

#include "kit/PlatformTypes.h"

// A rectangle with its width and height.
class CRect : public RECT {
public:
    CRect() : RECT{} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
