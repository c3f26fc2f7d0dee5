// The web layer's system menu: a list of entries for each window with
// WS_SYSMENU (WindowMenu), which the page pops up from the caption's icon,
// a right-click, Shift+F10 or Alt+Space.

#include "kit/Platform.h"
#include "kit/web/WebWindow.h"

namespace {

WindowMenu* MenuOf(HMENU menu) { return reinterpret_cast<WindowMenu*>(menu); }

} // namespace

HMENU platform::SystemMenuOf(HWND handle, bool revert) {
    const WebWindow* window = WebWindow::From(handle);
    if (!window || !window->menu)
        return nullptr;
    if (revert)
        window->menu->Revert();
    return reinterpret_cast<HMENU>(window->menu.get());
}

bool platform::AddMenuItem(HMENU menu, UINT flags, UINT_PTR id, const CString& text) {
    if (!menu)
        return false;
    MenuOf(menu)->Append(flags, id, text);
    return true;
}

int platform::MenuItemCount(HMENU menu) { return menu ? MenuOf(menu)->Count() : -1; }

bool platform::GetMenuItem(HMENU menu, int position, MenuItem& item) {
    return menu && MenuOf(menu)->Read(position, item);
}
