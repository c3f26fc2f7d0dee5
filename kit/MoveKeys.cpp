/*
 * Translates a virtual-key code into one step or the end of a keyboard move.
 */
#include "kit/MoveKeys.h"

MoveKey MoveKeyFor(UINT key) {
    switch (key) {
    case VK_LEFT:
        return {MoveKey::Action::Step, -kMoveStep, 0};
    case VK_RIGHT:
        return {MoveKey::Action::Step, kMoveStep, 0};
    case VK_UP:
        // Screen y grows downwards, so Up is the negative step.
        return {MoveKey::Action::Step, 0, -kMoveStep};
    case VK_DOWN:
        return {MoveKey::Action::Step, 0, kMoveStep};
    case VK_RETURN:
        return {MoveKey::Action::Keep};
    case VK_ESCAPE:
        return {MoveKey::Action::TakeBack};
    default:
        // The member defaults make this Ignore with no offset.
        return {};
    }
}
