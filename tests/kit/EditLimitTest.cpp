/*
 * Checks how much text an edit box still takes. Three tables each feed one test: the limit read
 * from a message's wParam, the room once the selection is discounted, and the room when a commit
 * also replaces a range of text. EXPECT lets a loop go on after a failing row, and the streamed
 * name tells which row it was.
 */
#include "kit/EditLimit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct LimitCase {
    const char* name;
    std::uintptr_t wParam;
    int limit;
};

// Windows' value for a box without a limit, written out here on purpose.
constexpr int kWindowsNoLimit = 0x7FFFFFFE;

// 0x7FFFFFFD is the largest value kept as it is. A bare cast to int would turn 0xFFFFFFFF into -1,
// so larger values must be capped.
const LimitCase kLimits[] = {
    {"0 means no limit", 0, kWindowsNoLimit},
    {"one unit", 1, 1},
    {"box 1000", 10, 10},
    {"just below no limit", 0x7FFFFFFD, 0x7FFFFFFD},
    {"the no-limit value itself", 0x7FFFFFFE, kWindowsNoLimit},
    {"one above", 0x7FFFFFFF, kWindowsNoLimit},
    {"the largest 32-bit value", 0xFFFFFFFF, kWindowsNoLimit},
};

TEST(EditLimit, LimitTextSetsTheLimitOrNone) {
    EXPECT_EQ(kEditNoLimit, kWindowsNoLimit);
    for (const LimitCase& c : kLimits)
        EXPECT_EQ(EditLimitFromMessage(c.wParam), c.limit) << c.name;
}

struct RoomCase {
    const char* name;
    int limit;
    EditSelection text;
    int room;
};

// The text is given as length, selection start, selection end. With limit 7, {7, 2, 5} leaves 4
// units outside the selection, so room 3. An overlong text gives a negative room, not 0.
const RoomCase kRooms[] = {
    {"empty box", 10, {0, 0, 0}, 10},
    {"caret at the end", 7, {6, 6, 6}, 1},
    {"caret inside", 7, {6, 2, 2}, 1},
    {"full box", 7, {7, 7, 7}, 0},
    {"selection given back", 7, {7, 2, 5}, 3},
    {"whole text selected", 7, {7, 0, 7}, 7},
    {"a longer text the program set", 7, {12, 12, 12}, -5},
    {"no limit, nearly full", kEditNoLimit, {kEditNoLimit - 1, 0, 0}, 1},
    // A selection out of order or past the text still gives a room.
    {"selection backwards", 7, {7, 5, 2}, 3},
    {"selection past the end", 7, {4, 2, 9}, 5},
    {"negative selection", 7, {4, -3, 1}, 4},
};

TEST(EditLimit, RoomIsTheLimitLessTheTextOutsideTheSelection) {
    for (const RoomCase& c : kRooms)
        EXPECT_EQ(EditRoom(c.limit, c.text), c.room) << c.name;
}

struct CommitCase {
    const char* name;
    int limit;
    EditSelection text;
    int replacementStart;
    int replacementLength;
    int room;
};

// The start counts from the caret after the selection is gone: {7, 2, 4} leaves 5 units with the
// caret at 2, so -2 and 3 cover 0 to 3, 2 units stay and the room is 5.
const CommitCase kCommits[] = {
    {"nothing replaced", 7, {6, 6, 6}, 0, 0, 1},
    {"one unit before the caret", 7, {7, 7, 7}, -1, 1, 1},
    {"two units after the caret", 7, {7, 3, 3}, 0, 2, 2},
    {"a range past the end is cut at it", 7, {7, 6, 6}, 0, 5, 1},
    {"a range before the start begins at it", 7, {7, 1, 1}, -4, 3, 3},
    {"a range wholly past the end", 7, {7, 7, 7}, 3, 2, 0},
    {"the selection goes first", 7, {7, 2, 4}, -2, 3, 5},
    {"a negative length replaces nothing", 7, {7, 7, 7}, -2, -2, 0},
    {"huge numbers stay in range", 7, {7, 7, 7}, -0x7FFFFFFF, 0x7FFFFFFF, 7},
};

TEST(EditLimit, CommitGetsTheRoomOfWhatItReplaces) {
    for (const CommitCase& c : kCommits)
        EXPECT_EQ(EditRoomForCommit(c.limit, c.text, c.replacementStart, c.replacementLength),
                  c.room)
            << c.name;
}

} // namespace
