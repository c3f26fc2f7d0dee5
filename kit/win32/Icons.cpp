// The Win32 layer's icons and painting: Windows' own.

#include "kit/Platform.h"

#include <map>

HICON platform::LoadIconResource(UINT id) {
    // LoadIconW picks the image for the standard large size and shares the
    // handle for the life of the process.
    return LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
}

int platform::SystemMetric(int index) { return GetSystemMetrics(index); }

namespace {

// The painting now going on, per window: one WM_PAINT at a time each.
std::map<HWND, PAINTSTRUCT>& Paintings() {
    static std::map<HWND, PAINTSTRUCT> paintings;
    return paintings;
}

} // namespace

HDC platform::BeginPainting(HWND window) {
    PAINTSTRUCT& painting = Paintings()[window];
    return BeginPaint(window, &painting);
}

void platform::EndPainting(HWND window, HDC /*context*/) {
    const auto found = Paintings().find(window);
    if (found == Paintings().end())
        return;
    EndPaint(window, &found->second);
    Paintings().erase(found);
}

bool platform::PaintIcon(HDC context, int x, int y, HICON icon) {
    return icon && DrawIcon(context, x, y, icon) != FALSE;
}
