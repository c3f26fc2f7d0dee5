#pragma once

#include "kit/DialogTemplate.h"
#include "kit/EditLimit.h"
#include "kit/PlatformTypes.h"
#include "kit/WindowMenu.h"

#include <memory>
#include <vector>

class WindowProcedure;

// A window on the page is moved from its system menu (with the keyboard),
// but neither sized nor maximised, and its Restore and Minimise entries
// follow its state.
inline constexpr WindowMenu::Abilities kPageMenuAbilities{
    .move = true, .size = false, .maximise = false, .followsState = true};
// Hands a window's menu entries to the page on every change, so that the
// page opens the menu at once from a listener.
void PublishMenu(int window, const WindowMenu& menu);

// A window of the web layer: a dialog, one of its controls, or a message
// box. Its element on the page is known by the same number; its handle is
// its address. A message posted for a window that is gone finds no window
// by its number, and is dropped.
struct WebWindow {
    enum class Kind { Dialog, Control, MessageBox };

    static WebWindow* Create(Kind kind, WebWindow* parent);
    // Removes the window, its controls and their elements.
    static void Destroy(WebWindow* window);
    static WebWindow* Find(int number);
    // The dialog in front: the last shown or activated that is still there
    // and enabled, or nullptr.
    static WebWindow* Active();
    // The window that takes the keys when none of the page's windows has
    // the focus: the newest message box, or else the dialog in front.
    static WebWindow* Front();
    // Places every dialog and message box that is not minimised again,
    // owners before the windows they own, by the kit's rule: one the user
    // has moved stays where it was put, only pulled back onto the page;
    // the others as they were placed when they opened. The page, which is
    // the screen, has changed its size.
    static void PlaceAll();
    // Moves a dialog or message box's frame to (left, top), kept on the
    // page by the kit's rule: the user drags it there, or moves it with the
    // keyboard. A move that leaves it where it was does not count as moved.
    void MoveOnPage(int left, int top);
    void Activate();
    static WebWindow* From(HWND handle) { return reinterpret_cast<WebWindow*>(handle); }
    HWND Handle() { return reinterpret_cast<HWND>(this); }
    // The control with that id, or nullptr.
    WebWindow* Control(int controlId) const;
    // The control that Tab (or Shift+Tab) moves the focus to from the
    // control at `from` in template order (-1 for none), or nullptr for a
    // window without a tab stop (kit/TabOrder.h).
    const WebWindow* TabStopAfter(int from, bool forward) const;

    int number = 0;
    Kind kind = Kind::Dialog;
    WebWindow* parent = nullptr;  // a control's dialog
    int owner = 0;                // the number of the window a dialog or box belongs to, or 0
    RECT movedFrom{};             // its frame when it last began to move by the keyboard
    bool movedByUser = false;     // the user has put it where it is (MoveOnPage)
    bool movedByUserFrom = false; // movedByUser when it last began to move by the keyboard
    WindowProcedure* procedure = nullptr;
    DWORD style = 0;
    int controlId = 0;
    ControlClass controlClass = ControlClass::Static; // a control's
    bool enabled = true;
    bool minimised = false;
    bool ended = false; // a message box that was answered
    HICON icon = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
    int limit = kEditNoLimit; // an edit box's (EM_LIMITTEXT)
    std::unique_ptr<WindowMenu> menu;
    std::vector<WebWindow*> controls;
};
