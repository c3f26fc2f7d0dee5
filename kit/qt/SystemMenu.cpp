// The Qt layer's system menu: each dialog window's own WindowMenu, reached
// through its handle.

#include "kit/Platform.h"
#include "kit/WindowMenu.h"
#include "kit/qt/DialogWindow.h"
#include "kit/qt/Handles.h"

HMENU platform::SystemMenuOf(HWND window, bool revert) {
    // The cast gives null for a null widget or one of another class, and the caller then gets a
    // null handle.
    auto* dialog = qobject_cast<DialogWindow*>(WidgetOf(window));
    WindowMenu* menu = dialog ? dialog->Menu() : nullptr;
    if (!menu)
        return nullptr;
    // Unlike Win32's GetSystemMenu, a revert still returns the menu's handle.
    if (revert)
        menu->Revert();
    return HandleOf(menu);
}

bool platform::AddMenuItem(HMENU menu, UINT flags, UINT_PTR id, const CString& text) {
    if (!menu)
        return false;
    MenuOf(menu)->Append(flags, id, text);
    return true;
}

// -1 marks a null handle, which keeps it apart from an empty menu's 0.
int platform::MenuItemCount(HMENU menu) { return menu ? MenuOf(menu)->Count() : -1; }

bool platform::GetMenuItem(HMENU menu, int position, MenuItem& item) {
    return menu && MenuOf(menu)->Read(position, item);
}
