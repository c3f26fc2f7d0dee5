// The yardstick for the Windows program's start-up: a bare Win32 dialog run
// from template 102 of the same resources, with nothing of the program's own.
// Enter and Escape end it (the dialog manager's IDOK and IDCANCEL), and so do
// the close box and Alt+F4.

#include <windows.h>

#include <commctrl.h>

namespace {

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The manifest's common controls, version 6, as a program with that
    // manifest loads them.
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return static_cast<int>(
        DialogBoxParamW(instance, MAKEINTRESOURCEW(102), nullptr, DialogProcedure, 0));
}
