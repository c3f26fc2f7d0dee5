#pragma once

#include "kit/PlatformTypes.h"

// The C++ object behind a window, as the window sees it: the lower layer
// attaches the object to the window it made, then delivers it every message
// it makes from the window system's events. The wrappers implement it; the
// window knows nothing else of them.
class WindowProcedure {
public:
    virtual void Attach(HWND window) = 0;
    // Handles a message; an exception that leaves a handler is reported in a
    // message box and the window stays as it is.
    virtual LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~WindowProcedure() = default;
};
