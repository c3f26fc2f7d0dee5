// The web layer's windows: their texts, state and size, and the default
// processing of each kind of window.

#include "kit/EditLimit.h"
#include "kit/Platform.h"
#include "kit/WindowProcedure.h"
#include "kit/web/Dom.h"
#include "kit/web/MessageQueue.h"
#include "kit/web/WebIcon.h"
#include "kit/web/WebWindow.h"

#include <string>

CString platform::GetText(HWND handle) {
    WebWindow* window = WebWindow::From(handle);
    if (!window)
        return CString();
    std::u16string text(static_cast<size_t>(qdom_text_length(window->number)) + 1, u'\0');
    const int length =
        qdom_copy_text(window->number, text.data(), static_cast<int>(text.size()) - 1);
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    return CString(text);
}

// A text the program sets is not limited, and shows from its first
// character, the caret before it.
void platform::SetText(HWND handle, const CString& text) {
    if (WebWindow* window = WebWindow::From(handle))
        qdom_set_text(window->number, text.GetString(), text.GetLength());
}

bool platform::Enable(HWND handle, bool enable) {
    WebWindow* window = WebWindow::From(handle);
    if (!window)
        return false;
    const bool wasDisabled = !window->enabled;
    window->enabled = enable;
    qdom_enable(window->number, enable);
    return wasDisabled;
}

bool platform::IsMinimised(HWND handle) {
    const WebWindow* window = WebWindow::From(handle);
    return window && window->minimised;
}

RECT platform::ClientArea(HWND handle) {
    RECT rect{};
    if (const WebWindow* window = WebWindow::From(handle)) {
        rect.right = window->clientWidth;
        rect.bottom = window->clientHeight;
    }
    return rect;
}

namespace {

// A minimised window waits as a button on the page's bottom edge, with the
// icon the program gave it.
void SetMinimised(WebWindow* window, bool minimised) {
    if (window->minimised == minimised)
        return;
    window->minimised = minimised;
    if (window->menu)
        window->menu->SetMinimised(minimised);
    const CString icon = window->icon ? WebIcon::From(window->icon)->url : CString();
    qdom_set_minimised(window->number, minimised, icon.GetString(), icon.GetLength());
    MessageQueue::Post(window->number, WM_PAINT, 0, 0);
}

// The window system's part of a system command: minimise, restore, move
// (with the keyboard), and closing, which comes back to the dialog as
// WM_CLOSE. A window on the page is neither sized nor maximised.
void SystemCommand(WebWindow* window, UINT command) {
    switch (command) {
    case SC_MOVE:
        if (!window->minimised) {
            window->movedFrom = platform::WindowFrame(window->Handle());
            window->movedByUserFrom = window->movedByUser;
            qdom_begin_keyboard_move(window->number);
        }
        break;
    case SC_CLOSE:
        if (window->procedure)
            window->procedure->Deliver(WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        if (window->style & WS_MINIMIZEBOX)
            SetMinimised(window, true);
        break;
    case SC_RESTORE:
        SetMinimised(window, false);
        break;
    default:
        break;
    }
}

} // namespace

LRESULT platform::DefaultProcessing(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    WebWindow* window = WebWindow::From(handle);
    if (!window)
        return 0;
    switch (message) {
    case EM_LIMITTEXT:
        window->limit = EditLimitFromMessage(wParam);
        return 0;
    case WM_SETICON:
        if (lParam) {
            window->icon = reinterpret_cast<HICON>(lParam);
            const CString& url = WebIcon::From(window->icon)->url;
            qdom_set_icon(window->number, url.GetString(), url.GetLength());
            if (wParam == ICON_BIG && WebIcon::ApplicationIcon().IsEmpty())
                WebIcon::ApplicationIcon() = url;
        }
        return 0;
    case WM_ICONERASEBKGND:
        return 1;
    case WM_SYSCOMMAND:
        SystemCommand(window, static_cast<UINT>(wParam) & 0xFFF0);
        return 0;
    default:
        return 0;
    }
}
