#pragma once

#include "kit/Win32.h"

class WindowProcedure;
struct DialogTemplate;

// The window system's dialog manager, for the wrappers above it: a dialog's
// window and controls made from its template, the one table of its controls
// by id, and where the window goes on the screen.

// The hidden window of a dialog template with its controls, in template
// order. Its messages, each button's click among them, go to `procedure`.
HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, WindowProcedure* procedure, HWND owner);
void DestroyDialogWindow(HWND dialog);
// The dialog's control with that id, or nullptr.
HWND DialogItem(HWND dialog, int id);
void FocusFirstTabStop(HWND dialog);
// Centres the window, frame included, over its owner, or on the screen
// without one, keeping it on the screen.
void CentreDialogWindow(HWND dialog, HWND owner);
// Shows the window in front, active.
void ShowDialogWindow(HWND dialog);
void ActivateWindow(HWND window);
