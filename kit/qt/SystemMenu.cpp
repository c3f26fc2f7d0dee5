// The Qt layer's system menu: each dialog window's own WindowMenu, reached
// through its handle.

#include "kit/Platform.h"
#include "kit/qt/DialogWindow.h"
#include "kit/qt/Handles.h"
#include "kit/qt/WindowMenu.h"

HMENU platform::SystemMenuOf(HWND window, bool revert) {
    auto* dialog = qobject_cast<DialogWindow*>(WidgetOf(window));
    WindowMenu* menu = dialog ? dialog->Menu() : nullptr;
    if (!menu)
        return nullptr;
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

int platform::MenuItemCount(HMENU menu) { return menu ? MenuOf(menu)->Count() : -1; }

UINT platform::MenuItemId(HMENU menu, int position) {
    const WindowMenu::Item* item = menu ? MenuOf(menu)->At(position) : nullptr;
    return item ? static_cast<UINT>(item->id) : 0;
}

CString platform::MenuItemText(HMENU menu, int position) {
    const WindowMenu::Item* item = menu ? MenuOf(menu)->At(position) : nullptr;
    return item ? item->text : CString();
}

UINT platform::MenuItemFlags(HMENU menu, int position) {
    const WindowMenu::Item* item = menu ? MenuOf(menu)->At(position) : nullptr;
    return item ? item->flags : static_cast<UINT>(-1);
}
