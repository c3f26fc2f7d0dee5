#include "kit/TabOrder.h"

namespace {

bool IsTabStop(const TabOrderControl& control) {
    return control.tabStop && control.enabled && control.visible;
}

} // namespace

int NextTabStop(std::span<const TabOrderControl> controls, int focus, bool forward) {
    const int count = static_cast<int>(controls.size());
    if (count == 0)
        return -1;
    // Without a focus, the search starts just outside the list: before its
    // first control going forward, after its last going backward.
    const bool focused = focus >= 0 && focus < count;
    int at = focused ? focus : (forward ? count - 1 : 0);
    const int step = forward ? 1 : count - 1;
    for (int tried = 0; tried < count; ++tried) {
        at = (at + step) % count;
        if (IsTabStop(controls[static_cast<size_t>(at)]))
            return at;
    }
    return -1;
}
