// The Win32 layer's system menu: the window's own, as Windows makes it.

#include "kit/Platform.h"
#include "kit/win32/Text.h"

#include <string>

HMENU platform::SystemMenuOf(HWND window, bool revert) {
    if (!window)
        return nullptr;
    // With TRUE, GetSystemMenu discards the window's changed menu and returns no handle to use, so
    // the second call, with FALSE, fetches the current one. A handle obtained before the reset is
    // no longer valid.
    if (revert)
        GetSystemMenu(window, TRUE);
    return GetSystemMenu(window, FALSE);
}

bool platform::AddMenuItem(HMENU menu, UINT flags, UINT_PTR id, const CString& text) {
    return AppendMenuW(menu, flags, id, flags & MF_SEPARATOR ? nullptr : WideText(text)) != FALSE;
}

int platform::MenuItemCount(HMENU menu) { return GetMenuItemCount(menu); }

bool platform::GetMenuItem(HMENU menu, int position, MenuItem& item) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // No entry at that position: the caller's item is left untouched.
    if (state == static_cast<UINT>(-1))
        return false;
    item.flags = state;
    item.id = GetMenuItemID(menu, position);
    // Without a buffer the call gives only the length, not counting the terminating zero. A text
    // of 5 units gets a buffer of 6, and 5 are copied; an entry without text gets a buffer of 1
    // and reads as empty.
    const int length = GetMenuStringW(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const int copied = GetMenuStringW(menu, static_cast<UINT>(position), text.data(),
                                      static_cast<int>(text.size()), MF_BYPOSITION);
    item.text = FromWide(text.data(), static_cast<size_t>(copied > 0 ? copied : 0));
    return true;
}
