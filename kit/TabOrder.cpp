#include "kit/TabOrder.h"

#include "kit/RingSearch.h"

namespace {

bool IsTabStop(const TabOrderControl& control) {
    return control.tabStop && control.enabled && control.visible;
}

} // namespace

int NextTabStop(std::span<const TabOrderControl> controls, int focus, bool forward) {
    return NextInRing(static_cast<int>(controls.size()), focus, forward,
                      [controls](int at) { return IsTabStop(controls[static_cast<size_t>(at)]); });
}
