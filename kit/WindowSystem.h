#pragma once

#include "kit/CString.h"
#include "kit/Win32.h"

// What the window system does with a window for the wrappers above it: its
// text, state and size, and the default processing of each kind of window,
// for the messages that no message map handles.

CString WindowText(HWND window);
// A text the program sets is not limited by the edit box's limit.
void SetWindowText(HWND window, const CString& text);
// A disabled window takes no mouse or keyboard input; a dialog's window
// still paints as usual. Returns whether the window was disabled before.
bool EnableWindow(HWND window, bool enable);
bool IsWindowEnabled(HWND window);
bool IsIconic(HWND window);
RECT ClientRect(HWND window);

// The default processing of EM_LIMITTEXT, WM_SETICON and WM_ICONERASEBKGND;
// 0 for any other message.
LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The window system's part of a system command: minimise, restore, and
// moving or sizing through the window manager. Closing is the caller's.
void DefaultSysCommand(HWND window, UINT command);
