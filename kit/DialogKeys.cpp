#include "kit/DialogKeys.h"

namespace {

constexpr DialogKey kNotTheDialogs{DialogAction::None, false};

// Ctrl, Alt and Meta make a shortcut of another key; Shift does not.
bool Commanding(unsigned modifiers) { return modifiers & (kCtrlKey | kAltKey | kMetaKey); }

DialogKey MenuKey(FocusKind focus) {
    const DialogAction action = ContextMenuFor(focus);
    // Where the browser opens an edit box's own menu from the key, the key
    // must go on; Qt is asked for it in its own way.
    return {action, action != DialogAction::EditMenu};
}

} // namespace

DialogAction ContextMenuFor(FocusKind target) {
    return target == FocusKind::EditBox ? DialogAction::EditMenu : DialogAction::SystemMenu;
}

DialogKey DialogKeyFor(UINT key, unsigned modifiers, FocusKind focus, bool composing) {
    // While an input method composes, its keys are its own: Enter commits
    // and Escape cancels the composition, not the dialog.
    if (composing || key == VK_PROCESSKEY)
        return kNotTheDialogs;
    switch (key) {
    case VK_TAB:
        // A Tab with Ctrl, Alt or Meta moves nothing, and no toolkit's own
        // focus order runs in its place.
        if (Commanding(modifiers))
            return {DialogAction::None, true};
        return {modifiers & kShiftKey ? DialogAction::PreviousTabStop : DialogAction::NextTabStop,
                true};
    case VK_RETURN:
        if (Commanding(modifiers))
            return kNotTheDialogs;
        return {focus == FocusKind::PushButton ? DialogAction::PressFocusedButton
                                               : DialogAction::PressDefaultButton,
                true};
    case VK_ESCAPE:
        return modifiers == 0 ? DialogKey{DialogAction::Cancel, true} : kNotTheDialogs;
    case VK_F1:
        // The browser's own help never opens; F1 alone is the help command.
        return {modifiers == 0 ? DialogAction::Help : DialogAction::None, true};
    case VK_F4:
        // Where no window manager takes Alt+F4 for itself, it still closes.
        return modifiers == kAltKey ? DialogKey{DialogAction::Close, true} : kNotTheDialogs;
    case VK_SPACE:
        // Alt+Space reaches the program only where no window manager keeps it.
        return modifiers == kAltKey ? DialogKey{DialogAction::SystemMenu, true} : kNotTheDialogs;
    case VK_F10:
        // Shift+F10 is the keyboard's context-menu request.
        return modifiers == kShiftKey ? MenuKey(focus) : kNotTheDialogs;
    case VK_APPS:
        return Commanding(modifiers) ? kNotTheDialogs : MenuKey(focus);
    default:
        return kNotTheDialogs;
    }
}
