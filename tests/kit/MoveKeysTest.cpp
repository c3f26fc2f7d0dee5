/*
 * Checks through one table what each key does while a window is moved by the keyboard: the action,
 * and the distance that goes with it.
 */
#include "kit/MoveKeys.h"

#include <gtest/gtest.h>

namespace {

using Action = MoveKey::Action;

struct MoveKeyCase {
    const char* name;
    UINT key;
    Action action;
    int dx;
    int dy;
};

// An arrow steps 8 along one axis, with y growing downwards, so Up is -8. Keys that are no step
// must leave dx and dy at 0.
const MoveKeyCase kKeys[] = {
    {"Left", VK_LEFT, Action::Step, -8, 0},   {"Right", VK_RIGHT, Action::Step, 8, 0},
    {"Up", VK_UP, Action::Step, 0, -8},       {"Down", VK_DOWN, Action::Step, 0, 8},
    {"Enter", VK_RETURN, Action::Keep, 0, 0}, {"Escape", VK_ESCAPE, Action::TakeBack, 0, 0},
    {"Tab", VK_TAB, Action::Ignore, 0, 0},    {"Space", VK_SPACE, Action::Ignore, 0, 0},
    {"a letter", 'A', Action::Ignore, 0, 0},
};

TEST(MoveKeys, EachKeyWhileAWindowMovesByTheKeyboard) {
    for (const MoveKeyCase& c : kKeys) {
        const MoveKey move = MoveKeyFor(c.key);
        EXPECT_EQ(move.action, c.action) << c.name;
        EXPECT_EQ(move.dx, c.dx) << c.name;
        EXPECT_EQ(move.dy, c.dy) << c.name;
    }
}

} // namespace
