#include "kit/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// Takes the four edges, not a width and height: the width is right - left.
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
    // The owner's frame, or the work area itself when the window is centred on the screen.
    RECT over;
    RECT workArea;
    int left;
    int top;
};

const RECT kScreen = Rect(0, 0, 1024, 768);
// A work area less a panel of 32 pixels at the top.
const RECT kBelowPanel = Rect(0, 32, 1024, 768);

// Over its owner, a 100 by 60 frame gets left 400 + (300 - 100) / 2 = 500 and top 300 + (200 - 60)
// / 2 = 370. Near the bottom right, centring gives 837, but 1024 - 300 = 724 is the furthest left
// edge that fits. A frame 1200 wide would start at -88, and there the left edge of the work area
// wins over the right.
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

struct WorkAreaChangeCase {
    const char* name;
    RECT frame; // where the window was before the work area changed
    bool movedByUser;
    RECT over; // its owner's frame, or the new work area
    RECT workArea;
    int left;
    int top;
};

// A phone turned: the page from upright to landscape, and back.
const RECT kUpright = Rect(0, 0, 390, 844);
const RECT kLandscape = Rect(0, 0, 844, 390);

const WorkAreaChangeCase kWorkAreaChanges[] = {
    // Never moved: placed again as it opened, centred over the new area or
    // over its owner where the owner is now.
    {"never moved: centred on the new page", Rect(0, 322, 390, 522), false, kLandscape, kLandscape,
     227, 95},
    {"never moved, though far from the centre", Rect(0, 0, 390, 200), false, kUpright, kUpright, 0,
     322},
    {"never moved: over its owner's new frame", Rect(100, 400, 200, 460), false,
     Rect(500, 100, 800, 300), kLandscape, 600, 170},
    // Moved by the user: stays where it was put while it fits.
    {"moved: stays on a larger page", Rect(10, 20, 310, 220), true, kScreen, kScreen, 10, 20},
    {"moved: stays where it still fits", Rect(500, 100, 800, 300), true, kLandscape, kLandscape,
     500, 100},
    {"moved: its owner's move does not carry it", Rect(40, 50, 140, 110), true,
     Rect(500, 100, 800, 300), kLandscape, 40, 50},
    // Moved, but the page got too small for where it is: pulled back only
    // as far as needed.
    {"moved: pulled back from the right edge", Rect(600, 100, 900, 300), true, kLandscape,
     kLandscape, 544, 100},
    {"moved: pulled back from the bottom", Rect(40, 700, 340, 900), true, kUpright, kUpright, 40,
     644},
    {"moved: pulled back from both edges", Rect(700, 300, 1000, 500), true, kLandscape, kLandscape,
     544, 190},
    {"moved: too big keeps its top-left corner on the page", Rect(100, 50, 1000, 500), true,
     kLandscape, kLandscape, 0, 0},
};

TEST(WindowPlacement, AfterTheWorkAreaChangesAMovedWindowStaysWhereItWasPut) {
    for (const WorkAreaChangeCase& c : kWorkAreaChanges) {
        const RECT placed = PlacedAfterWorkAreaChange(c.frame, c.movedByUser, c.over, c.workArea);
        EXPECT_EQ(placed.left, c.left) << c.name;
        EXPECT_EQ(placed.top, c.top) << c.name;
        EXPECT_EQ(placed.right - placed.left, c.frame.right - c.frame.left) << c.name;
        EXPECT_EQ(placed.bottom - placed.top, c.frame.bottom - c.frame.top) << c.name;
    }
}

// A window the user drags (or moves with the keyboard) goes where it is put,
// kept on the work area.
TEST(WindowPlacement, AMovedWindowIsKeptOnTheWorkArea) {
    const RECT kept = KeptOnWorkArea(Rect(-50, 700, 250, 900), kBelowPanel);
    EXPECT_EQ(kept.left, 0);
    EXPECT_EQ(kept.top, 568);
    const RECT inside = KeptOnWorkArea(Rect(10, 40, 310, 240), kBelowPanel);
    EXPECT_EQ(inside.left, 10);
    EXPECT_EQ(inside.top, 40);
}

} // namespace
