// The Qt layer's dialogs: a dialog's window and controls made from its
// template, the controls found by id, the window's frame and place, and
// showing it.

#include "kit/Platform.h"
#include "kit/ResourceLookup.h"
#include "kit/WindowProcedure.h"
#include "kit/qt/DialogWindow.h"
#include "kit/qt/FrameGeometry.h"
#include "kit/qt/Handles.h"

// Dialogs are Qt widgets behind HWND handles, which the calls below turn back into widgets.
// Creation finds the template, builds the window and attaches the procedure before delivering
// WM_INITDIALOG, so the procedure already has its handle when that message arrives. A nonzero
// answer moves the focus to the first tab stop. Showing is a separate step, and destroying deletes
// the widget, after which its handle is dangling.
HWND platform::CreateDialogWindow(UINT templateId, WindowProcedure* procedure, HWND owner) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(static_cast<int>(templateId));
    if (!dialogTemplate)
        return nullptr;
    DialogWindow* window = DialogWindow::FromTemplate(*dialogTemplate, procedure, WidgetOf(owner));
    const HWND handle = HandleOf(window);
    procedure->Attach(handle);
    if (window->Deliver(WM_INITDIALOG, 0, 0))
        window->FocusFirstTabStop();
    return handle;
}

void platform::DestroyDialogWindow(HWND dialog) { delete WidgetOf(dialog); }

HWND platform::DialogItem(HWND dialog, int id) {
    auto* window = qobject_cast<DialogWindow*>(WidgetOf(dialog));
    // The cast gives null for a null handle and for a widget that is no DialogWindow.
    return window ? HandleOf(window->FindControl(id)) : nullptr;
}

RECT platform::WindowFrame(HWND window) {
    // A control's handle yields its top-level window's frame. A frame at x 100, 300 wide, has
    // right 400, one past its last column.
    return window ? ToRect(FrameOf(WidgetOf(window)->window())) : RECT{};
}

RECT platform::WorkArea(HWND window) {
    if (window)
        return ToRect(WorkAreaOf(WidgetOf(window)->window()));
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ToRect(screen->availableGeometry()) : RECT{};
}

// A window's position is its frame's.
void platform::MoveWindowFrame(HWND handle, int x, int y) {
    QWidget* window = WidgetOf(handle);
    if (!window)
        return;
    if (auto* dialogWindow = qobject_cast<DialogWindow*>(window))
        dialogWindow->MoveFrame(QPoint(x, y));
    else
        window->move(x, y);
}

void platform::ShowDialogWindow(HWND dialog) {
    QWidget* window = WidgetOf(dialog);
    window->show();
    window->raise();
    window->activateWindow();
}

void platform::ActivateWindow(HWND window) {
    if (window)
        WidgetOf(window)->activateWindow();
}
