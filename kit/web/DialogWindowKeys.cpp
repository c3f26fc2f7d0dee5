// The dialog manager's keys on the page. The page's keydown and contextmenu
// listeners ask here, synchronously, what a key or a context-menu request
// does, by the kit's rules (kit/DialogKeys.h, kit/TabOrder.h); the answer
// says whether the browser must be kept from acting on the event, and the
// page performs the rest at once, through the functions it gives C++
// (Dom.h): the focus moves, a button is clicked, the system menu opens.
// Commands go into the kit's queue, as a listener would post them.

#include "kit/DialogKeys.h"
#include "kit/MenuKeys.h"
#include "kit/web/Dom.h"
#include "kit/web/MessageQueue.h"
#include "kit/web/WebWindow.h"

#include <emscripten/emscripten.h>

namespace {

FocusKind KindOf(const WebWindow& control) {
    switch (control.controlClass) {
    case ControlClass::Edit:
        return FocusKind::EditBox;
    case ControlClass::Button:
        return FocusKind::PushButton;
    default:
        return FocusKind::Other;
    }
}

// What holds the focus in `window`: one of its controls (with its place in
// template order), the window itself, or nothing of the kit's (a caption
// box, an element that is gone).
struct Focus {
    FocusKind kind = FocusKind::Nothing;
    int position = -1;
    const WebWindow* control = nullptr;
};

Focus FocusIn(const WebWindow& window, int focused) {
    if (focused == window.number)
        return {FocusKind::Other, -1, nullptr};
    for (size_t at = 0; at < window.controls.size(); ++at)
        if (const WebWindow* control = window.controls[at]; control->number == focused)
            return {KindOf(*control), static_cast<int>(at), control};
    return {};
}

void Post(const WebWindow& window, UINT message, WPARAM wParam) {
    MessageQueue::Post(window.number, message, wParam, 0);
    qdom_wake();
}

void MoveFocus(const WebWindow& window, int from, bool forward) {
    if (const WebWindow* next = window.TabStopAfter(from, forward))
        qdom_focus_control(window.number, next->number);
}

// The template's default push button, as a click presses it; a window
// without one gets IDOK.
void PressDefaultButton(const WebWindow& window) {
    for (const WebWindow* control : window.controls)
        if (control->controlClass == ControlClass::Button &&
            (control->style & 0xF) == BS_DEFPUSHBUTTON) {
            qdom_click(control->number);
            return;
        }
    Post(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
}

void Perform(const WebWindow& window, DialogAction action, const Focus& focus) {
    switch (action) {
    case DialogAction::None:
    case DialogAction::EditMenu: // the browser opens an edit box's own menu
        break;
    case DialogAction::NextTabStop:
    case DialogAction::PreviousTabStop:
        MoveFocus(window, focus.position, action == DialogAction::NextTabStop);
        break;
    case DialogAction::PressFocusedButton:
        qdom_click(focus.control->number);
        break;
    case DialogAction::PressDefaultButton:
        PressDefaultButton(window);
        break;
    case DialogAction::Cancel:
        Post(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        break;
    case DialogAction::Help:
        Post(window, WM_COMMAND, MAKEWPARAM(ID_HELP, 0));
        break;
    case DialogAction::Close:
        Post(window, WM_SYSCOMMAND, SC_CLOSE);
        break;
    case DialogAction::SystemMenu:
        qdom_open_system_menu(window.number, 0, 0, 0);
        break;
    }
}

unsigned Modifiers(int shift, int ctrl, int alt, int meta) {
    return (shift ? kShiftKey : 0) | (ctrl ? kCtrlKey : 0) | (alt ? kAltKey : 0) |
           (meta ? kMetaKey : 0);
}

} // namespace

extern "C" {

// A keydown in window `window`, with the element numbered `focused` holding
// the focus (0 for one of no number): a key that came while the page itself
// had the focus comes here once the page has activated the window in front
// (PageActivation.cpp). `keyCode` is the browser's, which for the dialog's
// keys is the virtual-key code; `composing` is whether an input method
// composes. Returns 1 when the browser must not act on the key.
EMSCRIPTEN_KEEPALIVE int quandrel_dialog_key(int window, int focused, int keyCode, int shift,
                                             int ctrl, int alt, int meta, int composing) {
    const WebWindow* dialog = WebWindow::Find(window);
    if (!dialog || dialog->kind == WebWindow::Kind::Control || dialog->minimised)
        return 0;
    const Focus focus = FocusIn(*dialog, focused);
    const DialogKey answer = DialogKeyFor(static_cast<UINT>(keyCode),
                                          Modifiers(shift, ctrl, alt, meta), focus.kind, composing);
    Perform(*dialog, answer.action, focus);
    return answer.consumed ? 1 : 0;
}

// A keydown in window `window`'s open system menu, with the entry at
// position `focused` of the menu focused (-1 for none). The menu takes every
// key: returns 1, and the browser must not act on it.
EMSCRIPTEN_KEEPALIVE int quandrel_menu_key(int window, int focused, int keyCode, int shift,
                                           int ctrl, int alt, int meta) {
    const WebWindow* owner = WebWindow::Find(window);
    if (!owner || !owner->menu)
        return 1;
    const WindowMenu& menu = *owner->menu;
    const auto key = static_cast<UINT>(keyCode);
    const MenuAction action = MenuKeyFor(key, Modifiers(shift, ctrl, alt, meta));
    switch (action) {
    case MenuAction::None:
        break;
    case MenuAction::Close:
        qdom_menu_close();
        break;
    case MenuAction::NextEntry:
    case MenuAction::PreviousEntry:
        if (const int next = NextMenuEntry(menu, focused, action == MenuAction::NextEntry);
            next >= 0)
            qdom_menu_focus(next);
        break;
    case MenuAction::ChooseFocused:
        if (focused >= 0)
            qdom_menu_choose(focused);
        break;
    case MenuAction::ChooseByAccessKey:
        if (const int chosen = EntryWithAccessKey(menu, key); chosen >= 0)
            qdom_menu_choose(chosen);
        break;
    }
    return 1;
}

// A contextmenu on the element numbered `target` in window `window` (0 for
// a part of no number: the caption, the window's background), at (x, y) of
// the page. Returns 1 when the system menu opened there, and the browser
// must not open its own.
EMSCRIPTEN_KEEPALIVE int quandrel_context_menu(int window, int target, int x, int y) {
    const WebWindow* dialog = WebWindow::Find(window);
    if (!dialog || dialog->kind == WebWindow::Kind::Control)
        return 0;
    if (ContextMenuFor(FocusIn(*dialog, target).kind) != DialogAction::SystemMenu)
        return 0;
    qdom_open_system_menu(window, 1, x, y);
    return 1;
}
}
