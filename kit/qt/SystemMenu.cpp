// The Qt layer's system menu: each dialog window's own WindowMenu, reached
// through its handle.

#include "kit/Platform.h"
#include "kit/WindowMenu.h"
#include "kit/qt/DialogWindow.h"
#include "kit/qt/Handles.h"

// A handle whose widget is no DialogWindow, or a dialog without a menu, gives nullptr. With
// `revert` the appended entries are dropped first and the handle is still returned, so a caller
// can go on to append to the shortened menu.
HMENU platform::SystemMenuOf(HWND window, bool revert) {
    auto* dialog = qobject_cast<DialogWindow*>(WidgetOf(window));
    WindowMenu* menu = dialog ? dialog->Menu() : nullptr;
    if (!menu)
        return nullptr;
    if (revert)
        menu->Revert();
    return menu->Handle();
}

bool platform::AddMenuItem(HMENU menu, UINT flags, UINT_PTR id, const CString& text) {
    return WindowMenu::AppendTo(menu, flags, id, text);
}

int platform::MenuItemCount(HMENU menu) { return WindowMenu::CountOf(menu); }

bool platform::GetMenuItem(HMENU menu, int position, MenuItem& item) {
    return WindowMenu::ReadFrom(menu, position, item);
}
