// The placement rule applied to a window through the lower layer. In a file
// of its own, so that what links the rule alone (its tests) needs no lower
// layer.

#include "kit/Platform.h"
#include "kit/WindowPlacement.h"

namespace {

// What a window of `owner` is centred over: its frame, or `workArea`.
RECT CentringAreaOf(HWND owner, const RECT& workArea) {
    std::optional<OwnerFrame> ownerFrame;
    if (owner)
        ownerFrame = OwnerFrame{platform::WindowFrame(owner), platform::IsMinimised(owner)};
    return CentringArea(ownerFrame, workArea);
}

} // namespace

// Opening places a window as a change of the work area places one the user
// never moved.
void CentreWindow(HWND window, HWND owner) { PlaceAfterWorkAreaChange(window, owner, false); }

void PlaceAfterWorkAreaChange(HWND window, HWND owner, bool movedByUser) {
    const RECT workArea = platform::WorkArea(owner ? owner : window);
    const RECT over = CentringAreaOf(owner, workArea);
    const RECT placed =
        PlacedAfterWorkAreaChange(platform::WindowFrame(window), movedByUser, over, workArea);
    platform::MoveWindowFrame(window, placed.left, placed.top);
}
