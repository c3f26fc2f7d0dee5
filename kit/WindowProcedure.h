#pragma once

#include "kit/Win32.h"

class CMenu;

// The C++ object behind a window, as the window sees it: where it delivers
// the messages it makes from the window system's events, and the window
// menu it pops up. The wrappers implement it; the window knows nothing else
// of them.
class WindowProcedure {
public:
    // Handles a message; an exception that leaves a handler is reported in a
    // message box and the window stays as it is.
    virtual LRESULT CallWindowProcReporting(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The window menu, or nullptr for a window without one.
    virtual CMenu* GetSystemMenu(BOOL revert) = 0;

protected:
    ~WindowProcedure() = default;
};
