// Activations that come from the page itself: a key while the focus is on
// the page (after a click on its background, say), a press on the page's
// background, or one on a window that a modal box has disabled. The page's
// listeners ask here, synchronously, which window the activation ends on,
// by the kit's rule (kit/ModalActivation.h); that window is activated, its
// focus back on the control that had it.

#include "kit/ModalActivation.h"
#include "kit/Platform.h"
#include "kit/web/WebWindow.h"

#include <emscripten/emscripten.h>
#include <vector>

namespace {

// The modal chain on the page: from the window that runs the first modal
// box to the window in front, each disabled window owning the next.
std::vector<HWND> ModalChain() {
    std::vector<HWND> chain;
    for (WebWindow* window = WebWindow::Front(); window;) {
        chain.insert(chain.begin(), window->Handle());
        WebWindow* owner = WebWindow::Find(window->owner);
        window = owner && !owner->enabled ? owner : nullptr;
    }
    return chain;
}

} // namespace

extern "C" {

// The user reached the window numbered `window` with a press on it, or the
// page itself (0) with a key or a press on its background. Activates the
// window that this ends on: by the rule, the topmost modal box for a
// window it disables; the window in front for the page. Returns that
// window's number, or 0 when none takes it (no window, or the active one
// minimised), and the browser acts as usual. It never waits.
EMSCRIPTEN_KEEPALIVE int quandrel_page_activation(int window) {
    const std::vector<HWND> chain = ModalChain();
    WebWindow* reached = WebWindow::Find(window);
    const HWND target = reached         ? ActivationTarget(reached->Handle(), chain)
                        : chain.empty() ? nullptr
                                        : chain.back();
    WebWindow* active = WebWindow::From(target);
    if (!active || active->kind == WebWindow::Kind::Control || active->minimised ||
        !active->enabled)
        return 0;
    platform::ActivateWindow(target);
    return active->number;
}
}
