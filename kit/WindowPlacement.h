#pragma once

#include "kit/PlatformTypes.h"

#include <optional>

// Where a dialog goes when it opens: its frame centred over `over` (its
// owner's frame, or the work area of the screen for a window without one),
// then kept on `workArea`. A window too big for the work area keeps its
// top-left corner on it, so that the caption and the first controls can be
// reached. Returns the new top-left corner of the frame.
//
// Example: a 300 × 200 frame over a 100 × 100 owner at (0, 0) on a work area
// from (0, 0) to (1024, 768) would start at (−100, −50); it is kept at (0, 0).
RECT CentredFrame(const RECT& frame, const RECT& over, const RECT& workArea);

// Where a window the user has put somewhere (dragged by its caption, or
// moved with the keyboard) stays: where it was put, pulled back onto
// `workArea` only as far as needed; a window too big for the work area
// keeps its top-left corner on it.
RECT KeptOnWorkArea(const RECT& frame, const RECT& workArea);

// Where a window goes when the work area changes its size (the page
// resized, a phone turned): one the user has moved stays where it was put
// (KeptOnWorkArea); one never moved is placed again as it was placed when
// it opened, centred over `over` (CentringArea) and kept on the work area.
RECT PlacedAfterWorkAreaChange(const RECT& frame, bool movedByUser, const RECT& over,
                               const RECT& workArea);

// A window's owner as the placement sees it.
struct OwnerFrame {
    RECT frame;
    bool minimised = false;
};

// What a dialog or a message box is centred over: its owner's frame, or the
// work area for a window without an owner or with a minimised one (whose
// frame is only its taskbar entry, or nowhere).
RECT CentringArea(const std::optional<OwnerFrame>& owner, const RECT& workArea);

// Moves `window` where that rule puts it: over its owner's frame, or over
// the work area for a window without an owner or with a minimised one.
void CentreWindow(HWND window, HWND owner);

// Moves `window` where PlacedAfterWorkAreaChange puts it, once the work
// area has changed its size (the owner placed first).
void PlaceAfterWorkAreaChange(HWND window, HWND owner, bool movedByUser);
