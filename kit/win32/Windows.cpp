// The Win32 layer's windows: texts, state and size are Windows' own, and
// so is the default processing, but for the two things the kit adds: F1
// with no modifier key held becomes the help command, and the end of the
// session ends the running dialogs.

#include "kit/Platform.h"
#include "kit/win32/DialogProcedure.h"
#include "kit/win32/SessionEnd.h"
#include "kit/win32/Text.h"

#include <string>

CString platform::GetText(HWND window) {
    if (!window)
        return CString();
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return FromWide(text.data(), static_cast<size_t>(length > 0 ? length : 0));
}

void platform::SetText(HWND window, const CString& text) {
    if (window)
        SetWindowTextW(window, WideText(text));
}

bool platform::Enable(HWND window, bool enable) {
    return window && EnableWindow(window, enable ? TRUE : FALSE) != FALSE;
}

bool platform::IsMinimised(HWND window) { return window && IsIconic(window) != FALSE; }

RECT platform::ClientArea(HWND window) {
    RECT rect{};
    if (window)
        GetClientRect(window, &rect);
    return rect;
}

namespace {

bool ModifierKeyHeld() {
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

} // namespace

LRESULT platform::DefaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window)
        return 0;
    const WNDPROC dialogProcedure = DialogProcedure::Original(window);
    if (!dialogProcedure)
        // A control keeps its own procedure: the message goes straight to it.
        return SendMessageW(window, message, wParam, lParam);
    switch (message) {
    case WM_HELP:
        // Windows sends WM_HELP for F1 whatever the modifier keys.
        if (!ModifierKeyHeld())
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            SessionEnd::Run();
        return 0;
    default:
        return CallWindowProcW(dialogProcedure, window, message, wParam, lParam);
    }
}
