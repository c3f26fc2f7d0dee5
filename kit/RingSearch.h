#pragma once

// The first of `count` items in a ring after (forward) or before item
// `from`, wrapping round, that `wanted(index)` accepts: the search for the
// next tab stop or the next menu entry. From no item (an index outside the
// ring, such as -1), forward starts at the first item and backward at the
// last. Returns the item's index, or -1 when the ring holds none wanted.
template <typename Wanted> int NextInRing(int count, int from, bool forward, Wanted wanted) {
    if (count <= 0)
        return -1;
    int at = from >= 0 && from < count ? from : (forward ? count - 1 : 0);
    const int step = forward ? 1 : count - 1;
    for (int tried = 0; tried < count; ++tried) {
        at = (at + step) % count;
        if (wanted(at))
            return at;
    }
    return -1;
}
