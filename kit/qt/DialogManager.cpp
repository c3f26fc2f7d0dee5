// The Qt layer's dialog manager: a dialog's window and controls made from
// its template, the controls found by id, where the window goes, its system
// menu, and the string resources.

#include "kit/Platform.h"
#include "kit/qt/ResourceLookup.h"
#include "kit/WindowProcedure.h"
#include "kit/qt/DialogWindow.h"
#include "kit/qt/Handles.h"
#include "kit/qt/SystemMenu.h"

HWND platform::CreateDialogWindow(UINT templateId, WindowProcedure* procedure, HWND owner) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(static_cast<int>(templateId));
    // An unknown template id gives null before the procedure is touched.
    if (!dialogTemplate)
        return nullptr;
    DialogWindow* window = DialogWindow::FromTemplate(*dialogTemplate, procedure, WidgetOf(owner));
    const HWND handle = HandleOf(window);
    // The object must know its window before WM_INITDIALOG, whose handler may already use it.
    procedure->Attach(handle);
    // A nonzero result asks for the default focus; a handler that has set the focus itself returns
    // 0.
    if (window->Deliver(WM_INITDIALOG, 0, 0))
        window->FocusFirstTabStop();
    return handle;
}

// Qt deletes child widgets with their parent, so handles to them end here as well.
void platform::DestroyDialogWindow(HWND dialog) { delete WidgetOf(dialog); }

HWND platform::DialogItem(HWND dialog, int id) {
    auto* window = qobject_cast<DialogWindow*>(WidgetOf(dialog));
    return window ? HandleOf(window->FindControl(id)) : nullptr;
}

void platform::CentreWindow(HWND dialog, HWND owner) {
    if (auto* window = qobject_cast<DialogWindow*>(WidgetOf(dialog)))
        window->CentreOver(WidgetOf(owner));
}

void platform::ShowDialogWindow(HWND dialog) {
    QWidget* window = WidgetOf(dialog);
    window->show();
    // Showing alone may leave the window behind others or without the keyboard, so it is also
    // raised and activated. The handle must not be null.
    window->raise();
    window->activateWindow();
}

void platform::ActivateWindow(HWND window) {
    if (window)
        WidgetOf(window)->activateWindow();
}

CString platform::LoadStringResource(UINT id) {
    const StringResource* found = FindStringResource(static_cast<int>(id));
    // An unknown id and an entry without text both give an empty string.
    return found && found->text ? CString(found->text) : CString();
}

HMENU platform::SystemMenuOf(HWND window, bool revert) {
    auto* dialog = qobject_cast<DialogWindow*>(WidgetOf(window));
    ::SystemMenu* menu = dialog ? dialog->Menu() : nullptr;
    // A window that is no dialog, or a dialog without a menu, has no handle to give.
    if (!menu)
        return nullptr;
    // The handle is returned after a revert too, unlike Windows' GetSystemMenu, and names the same
    // menu.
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

// -1 tells a missing menu from an empty one.
int platform::MenuItemCount(HMENU menu) { return menu ? MenuOf(menu)->Count() : -1; }

UINT platform::MenuItemId(HMENU menu, int position) {
    const ::SystemMenu::Item* item = menu ? MenuOf(menu)->At(position) : nullptr;
    // 0 stands for a missing menu, a position out of range and a separator alike.
    return item ? static_cast<UINT>(item->id) : 0;
}

CString platform::MenuItemText(HMENU menu, int position) {
    const ::SystemMenu::Item* item = menu ? MenuOf(menu)->At(position) : nullptr;
    return item ? item->text : CString();
}

UINT platform::MenuItemFlags(HMENU menu, int position) {
    const ::SystemMenu::Item* item = menu ? MenuOf(menu)->At(position) : nullptr;
    // The failure value has every bit set, so compare it whole before testing single flags: each
    // would seem to be on.
    return item ? item->flags : static_cast<UINT>(-1);
}
