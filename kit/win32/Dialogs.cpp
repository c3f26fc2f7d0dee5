// The Win32 layer's dialogs: Windows' own dialog manager, on the dialog
// templates the executable carries as resources.

#include "kit/Platform.h"
#include "kit/win32/DialogProcedure.h"

// The object travels as the creation parameter, which Windows passes to Initial as the lParam of
// WM_INITDIALOG. It is therefore attached, and has handled that message, before this call returns,
// so it must be ready for messages beforehand.
HWND platform::CreateDialogWindow(UINT templateId, WindowProcedure* procedure, HWND owner) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const auto* dialogTemplate =
        loaded ? static_cast<LPCDLGTEMPLATEW>(LockResource(loaded)) : nullptr;
    if (!dialogTemplate)
        return nullptr;
    return CreateDialogIndirectParamW(module, dialogTemplate, owner, &DialogProcedure::Initial,
                                      reinterpret_cast<LPARAM>(procedure));
}

void platform::DestroyDialogWindow(HWND dialog) {
    // Detached first, so that the messages sent during destruction, WM_DESTROY among them, go to
    // the dialog's own procedure and not to the object.
    DialogProcedure::Release(dialog);
    DestroyWindow(dialog);
}

HWND platform::DialogItem(HWND dialog, int id) { return dialog ? GetDlgItem(dialog, id) : nullptr; }

RECT platform::WindowFrame(HWND window) {
    RECT frame{};
    if (window)
        GetWindowRect(window, &frame);
    return frame;
}

RECT platform::WorkArea(HWND window) {
    MONITORINFO monitor{};
    // GetMonitorInfoW needs the structure's size filled in before the call. A window that touches
    // no monitor gets the primary one's work area.
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

void platform::MoveWindowFrame(HWND window, int x, int y) {
    // The zero width and height are ignored under SWP_NOSIZE; the other flags keep the stacking
    // order and the active window as they are.
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void platform::ShowDialogWindow(HWND dialog) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetForegroundWindow(dialog);
}

void platform::ActivateWindow(HWND window) {
    if (window)
        SetActiveWindow(window);
}
