#pragma once

#include <cstdint>

// An edit box's limit (EM_LIMITTEXT) and the room it leaves for what the
// user types, pastes or commits by an input method. Lengths are in UTF-16
// code units. The limit binds only the user: a text that the program sets
// may be longer, and then the room is negative.

// The limit of a box that was given none, and the largest there is.
inline constexpr int kEditNoLimit = 0x7FFFFFFE;

// The limit EM_LIMITTEXT sets from its wParam: 0, and anything above the
// largest limit, mean no limit.
int EditLimitFromMessage(std::uintptr_t wParam);

// An edit box's text as the limit sees it: its length and its selection
// [start, end), the caret where the two are equal.
struct EditSelection {
    int length = 0;
    int start = 0;
    int end = 0;
};

// The units a box of that limit takes in place of its selection: the limit
// less the length of the text outside the selection.
int EditRoom(int limit, EditSelection text);

// The room for an input method's commit that also replaces the units from
// `replacementStart` (counted from the caret, which stands at the start of
// the selection) for `replacementLength`, within the text that is left once
// the selection is removed: those units are given back as room.
int EditRoomForCommit(int limit, EditSelection text, int replacementStart, int replacementLength);
