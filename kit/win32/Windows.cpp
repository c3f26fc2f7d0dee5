// The Win32 layer's windows: texts, state and size are Windows' own, and
// so is the default processing, but for the two things the kit adds: F1
// becomes the help command as the kit's key rule says (with no modifier key
// held), and the end of the session ends the running dialogs.

#include "kit/DialogKeys.h"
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

bool Held(int key) { return GetKeyState(key) < 0; }

// The modifier keys held as the kit's key rule counts them.
unsigned HeldModifiers() {
    unsigned modifiers = 0;
    if (Held(VK_SHIFT))
        modifiers |= kShiftKey;
    if (Held(VK_CONTROL))
        modifiers |= kCtrlKey;
    if (Held(VK_MENU))
        modifiers |= kAltKey;
    if (Held(VK_LWIN) || Held(VK_RWIN))
        modifiers |= kMetaKey;
    return modifiers;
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
        // Windows sends WM_HELP for F1 whatever the modifier keys; the
        // kit's rule says which F1 is the help command. Windows' own dialog
        // manager does the rest of the keys.
        if (DialogKeyFor(VK_F1, HeldModifiers(), FocusKind::Other, false).action ==
            DialogAction::Help)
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
