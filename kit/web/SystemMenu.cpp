// The web layer's system menu: a list of entries for each window with
// WS_SYSMENU (WindowMenu), which the page pops up from the caption's icon,
// a right-click, Shift+F10 or Alt+Space.

#include "kit/Platform.h"
#include "kit/web/WebWindow.h"

HMENU platform::SystemMenuOf(HWND handle, bool revert) {
    const WebWindow* window = WebWindow::From(handle);
    if (!window || !window->menu)
        return nullptr;
    if (revert)
        window->menu->Revert();
    return window->menu->Handle();
}

bool platform::AddMenuItem(HMENU menu, UINT flags, UINT_PTR id, const CString& text) {
    return WindowMenu::AppendTo(menu, flags, id, text);
}

int platform::MenuItemCount(HMENU menu) { return WindowMenu::CountOf(menu); }

bool platform::GetMenuItem(HMENU menu, int position, MenuItem& item) {
    return WindowMenu::ReadFrom(menu, position, item);
}
