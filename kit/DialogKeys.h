#pragma once

#include "kit/PlatformTypes.h"

// The dialog manager's keys, apart from any window system: what a key does
// in a dialog, from the key (a virtual-key code), the modifier keys held,
// what holds the focus and whether an input method is composing. Every
// lower layer translates its key events into these terms and performs the
// answer; none decides on its own.
//
// One rule for the modifier keys on every platform: a key with Meta held
// (Super, the Windows key, Command) is never the dialog's, and neither is
// one with Ctrl or Alt, except Alt+F4 and Alt+Space, which want Alt alone.
// Such keys are the desktop's or the control's.

// The modifier keys, as a set of bits.
inline constexpr unsigned kShiftKey = 1;
inline constexpr unsigned kCtrlKey = 2;
inline constexpr unsigned kAltKey = 4;
inline constexpr unsigned kMetaKey = 8;

// What holds the focus when the key comes, or what a context-menu request
// was made on.
enum class FocusKind { EditBox, PushButton, Other, Nothing };

enum class DialogAction {
    None,
    NextTabStop,
    PreviousTabStop,
    PressFocusedButton, // the focused push button takes over as default
    PressDefaultButton, // the template's default button, or IDOK without one
    Cancel,             // IDCANCEL
    Help,               // the kit's help command
    Close,              // SC_CLOSE
    SystemMenu,
    EditMenu, // the edit box's own menu
};

struct DialogKey {
    DialogAction action = DialogAction::None;
    // The key stops at the dialog: the toolkit, the control and the browser
    // must not act on it as well. False: the key goes on as usual (typing,
    // a button's Space, the browser opening an edit box's own menu).
    bool consumed = false;
};

DialogKey DialogKeyFor(UINT key, unsigned modifiers, FocusKind focus, bool composing);

// A request for a context menu (a right click, or the Menu key where the
// toolkit makes a request of it): an edit box has a menu of its own, any
// other part of the dialog opens the system menu.
DialogAction ContextMenuFor(FocusKind target);
