#pragma once

#include "kit/PlatformTypes.h"

class WindowProcedure;

// How a dialog's window reaches its C++ object. Windows' dialog manager runs
// the window; a window procedure put in front of the dialog's own delivers
// every message to the object, and what the object leaves to default
// processing goes on to the dialog's own procedure (Original).
class DialogProcedure {
public:
    // The dialog procedure a new dialog is made with: on WM_INITDIALOG, whose
    // lParam is the WindowProcedure, it attaches the object and delivers the
    // message to it. Otherwise it leaves everything to the dialog manager.
    static INT_PTR CALLBACK Initial(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The dialog's own window procedure, or nullptr for a window the kit
    // does not run (a control).
    static WNDPROC Original(HWND window);
    // Detaches the window from its object, before it is destroyed.
    static void Release(HWND window);

private:
    static LRESULT CALLBACK Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
