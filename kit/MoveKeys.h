#pragma once

#include "kit/PlatformTypes.h"

// The keys of a window that the user moves with the keyboard (its system
// menu's Move entry), for a lower layer that moves the window itself (the
// page): an arrow moves it a step, Enter keeps it where it is, Escape takes
// it back where it was. The move takes every key while it goes on: none
// reaches the dialog.
struct MoveKey {
    enum class Action {
        Step,     // an arrow: by (dx, dy)
        Keep,     // Enter: the move ends here
        TakeBack, // Escape: the move ends where it began
        Ignore,   // any other key: the move goes on
    };
    Action action = Action::Ignore;
    int dx = 0;
    int dy = 0;
};

// How far an arrow moves the window, in pixels.
inline constexpr int kMoveStep = 8;

MoveKey MoveKeyFor(UINT key);
