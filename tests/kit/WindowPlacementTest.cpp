#include "kit/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

RECT Rect(int left, int top, int right, int bottom) {
    RECT rect;
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return rect;
}

struct PlacementCase {
    const char* name;
    RECT frame;
    RECT over;
    RECT workArea;
    int left;
    int top;
};

const RECT kScreen = Rect(0, 0, 1024, 768);
// A work area less a panel of 32 pixels at the top.
const RECT kBelowPanel = Rect(0, 32, 1024, 768);

const PlacementCase kPlacements[] = {
    // Centred over the work area, or over an owner's frame.
    {"on the screen", Rect(0, 0, 300, 200), kScreen, kScreen, 362, 284},
    {"below a panel", Rect(0, 0, 300, 200), kBelowPanel, kBelowPanel, 362, 300},
    {"over its owner", Rect(0, 0, 100, 60), Rect(400, 300, 700, 500), kScreen, 500, 370},
    {"where the frame was does not count", Rect(900, 700, 1000, 760), Rect(400, 300, 700, 500),
     kScreen, 500, 370},
    {"an odd pixel goes to the right and bottom", Rect(0, 0, 101, 61), Rect(0, 0, 200, 100),
     kScreen, 49, 19},
    {"larger than its owner", Rect(0, 0, 300, 200), Rect(400, 300, 500, 400), kScreen, 300, 250},
    // Kept on the work area.
    {"owner near the left edge", Rect(0, 0, 300, 200), Rect(0, 300, 100, 400), kScreen, 0, 250},
    {"owner near the bottom right", Rect(0, 0, 300, 200), Rect(950, 700, 1024, 768), kScreen, 724,
     568},
    {"owner under the panel", Rect(0, 0, 300, 200), Rect(400, 0, 500, 40), kBelowPanel, 300, 32},
    {"owner off the screen", Rect(0, 0, 300, 200), Rect(-900, -900, -500, -700), kScreen, 0, 0},
    {"work area on a second screen", Rect(0, 0, 300, 200), Rect(1024, 0, 2048, 768),
     Rect(1024, 0, 2048, 768), 1386, 284},
    // Too big for the work area: the top-left corner stays on it.
    {"wider than the screen", Rect(0, 0, 1200, 200), kScreen, kScreen, 0, 284},
    {"taller than the work area", Rect(0, 0, 300, 900), kBelowPanel, kBelowPanel, 362, 32},
};

TEST(WindowPlacement, CentresOverItsOwnerOnTheWorkArea) {
    for (const PlacementCase& c : kPlacements) {
        const RECT placed = CentredFrame(c.frame, c.over, c.workArea);
        EXPECT_EQ(placed.left, c.left) << c.name;
        EXPECT_EQ(placed.top, c.top) << c.name;
        // The frame keeps its size.
        EXPECT_EQ(placed.right - placed.left, c.frame.right - c.frame.left) << c.name;
        EXPECT_EQ(placed.bottom - placed.top, c.frame.bottom - c.frame.top) << c.name;
    }
}

struct AreaCase {
    const char* name;
    std::optional<OwnerFrame> owner;
    RECT over;
};

const RECT kOwner = Rect(400, 300, 700, 500);

// What a dialog or a message box is centred over.
const AreaCase kAreas[] = {
    {"its owner", OwnerFrame{kOwner, false}, kOwner},
    {"no owner: the work area", std::nullopt, kBelowPanel},
    {"a minimised owner: the work area", OwnerFrame{kOwner, true}, kBelowPanel},
};

TEST(WindowPlacement, CentresOverItsOwnerUnlessThereIsNoneOrItIsMinimised) {
    for (const AreaCase& c : kAreas) {
        const RECT over = CentringArea(c.owner, kBelowPanel);
        EXPECT_EQ(over.left, c.over.left) << c.name;
        EXPECT_EQ(over.top, c.over.top) << c.name;
        EXPECT_EQ(over.right, c.over.right) << c.name;
        EXPECT_EQ(over.bottom, c.over.bottom) << c.name;
    }
}

} // namespace
