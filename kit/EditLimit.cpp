/*
 * Works out how many units may still go into an edit box. Both room functions first put the
 * selection in order, then subtract from the limit the text outside it.
 */
#include "kit/EditLimit.h"

#include <algorithm>

namespace {

// The selection within the text, its ends in order: a caller's stale or
// reversed selection still gives a defined room.
EditSelection Ordered(EditSelection text) {
    text.length = std::max(text.length, 0);
    const int start = std::clamp(text.start, 0, text.length);
    const int end = std::clamp(text.end, 0, text.length);
    text.start = std::min(start, end);
    text.end = std::max(start, end);
    return text;
}

int Outside(EditSelection text) { return text.length - (text.end - text.start); }

} // namespace

int EditLimitFromMessage(std::uintptr_t wParam) {
    // Compared at full unsigned width before the cast, so a wParam too large for int becomes no
    // limit instead of wrapping to a negative one.
    if (wParam == 0 || wParam > static_cast<std::uintptr_t>(kEditNoLimit))
        return kEditNoLimit;
    return static_cast<int>(wParam);
}

int EditRoom(int limit, EditSelection text) { return limit - Outside(Ordered(text)); }

int EditRoomForCommit(int limit, EditSelection text, int replacementStart, int replacementLength) {
    text = Ordered(text);
    const int left = Outside(text);
    const int room = limit - left;
    if (replacementLength <= 0)
        return room;
    // The sum is made in 64 bits, since caret plus offset could overflow int before the clamp.
    // With length 10, selection [4, 6), offset -2 and replacement length 5, `left` is 8, `start` 2
    // and `end` 7, so 5 units are added to the room.
    const int start = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{text.start} + replacementStart, 0, left));
    const int end =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{start} + replacementLength, left));
    return room + (end - start);
}
