// The placement rule applied to a window through the lower layer. In a file
// of its own, so that what links the rule alone (its tests) needs no lower
// layer.

#include "kit/Platform.h"
#include "kit/WindowPlacement.h"

void CentreWindow(HWND window, HWND owner) {
    const RECT workArea = platform::WorkArea(owner ? owner : window);
    std::optional<OwnerFrame> ownerFrame;
    if (owner)
        ownerFrame = OwnerFrame{platform::WindowFrame(owner), platform::IsMinimised(owner)};
    const RECT over = CentringArea(ownerFrame, workArea);
    const RECT placed = CentredFrame(platform::WindowFrame(window), over, workArea);
    platform::MoveWindowFrame(window, placed.left, placed.top);
}
