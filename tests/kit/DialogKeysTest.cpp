#include "kit/DialogKeys.h"

#include <gtest/gtest.h>

namespace {

using enum DialogAction;

constexpr unsigned kShift = kShiftKey;
constexpr unsigned kCtrl = kCtrlKey;
constexpr unsigned kAlt = kAltKey;
constexpr unsigned kMeta = kMetaKey;
constexpr UINT kLetterA = 'A';

constexpr FocusKind kEdit = FocusKind::EditBox;
constexpr FocusKind kButton = FocusKind::PushButton;
constexpr FocusKind kOther = FocusKind::Other;
constexpr FocusKind kNothing = FocusKind::Nothing;

struct KeyCase {
    const char* name;
    UINT key;
    unsigned modifiers;
    FocusKind focus;
    bool composing;
    DialogAction action;
    bool consumed;
};

const KeyCase kKeys[] = {
    // Tab and Shift+Tab move over the tab stops from wherever the focus is.
    {"Tab on a button", VK_TAB, 0, kButton, false, NextTabStop, true},
    {"Tab in an edit box", VK_TAB, 0, kEdit, false, NextTabStop, true},
    {"Tab from the title line", VK_TAB, 0, kOther, false, NextTabStop, true},
    {"Tab without a focus", VK_TAB, 0, kNothing, false, NextTabStop, true},
    {"Shift+Tab", VK_TAB, kShift, kEdit, false, PreviousTabStop, true},
    // With Ctrl, Alt or Meta, Tab is the desktop's: it moves nothing, and
    // no toolkit's own focus order runs either.
    {"Ctrl+Tab", VK_TAB, kCtrl, kEdit, false, None, true},
    {"Alt+Tab", VK_TAB, kAlt, kEdit, false, None, true},
    {"Meta+Tab", VK_TAB, kMeta, kEdit, false, None, true},
    {"Shift+Meta+Tab", VK_TAB, kShift | kMeta, kButton, false, None, true},

    // Enter: a focused push button takes over as default.
    {"Enter in an edit box", VK_RETURN, 0, kEdit, false, PressDefaultButton, true},
    {"Enter on a push button", VK_RETURN, 0, kButton, false, PressFocusedButton, true},
    {"Enter on the title line", VK_RETURN, 0, kOther, false, PressDefaultButton, true},
    {"Enter without a focus", VK_RETURN, 0, kNothing, false, PressDefaultButton, true},
    {"Shift+Enter on a push button", VK_RETURN, kShift, kButton, false, PressFocusedButton, true},
    {"Ctrl+Enter", VK_RETURN, kCtrl, kEdit, false, None, false},
    {"Alt+Enter", VK_RETURN, kAlt, kEdit, false, None, false},
    {"Meta+Enter", VK_RETURN, kMeta, kEdit, false, None, false},
    {"Meta+Enter on a push button", VK_RETURN, kMeta, kButton, false, None, false},

    // Escape alone cancels.
    {"Escape", VK_ESCAPE, 0, kEdit, false, Cancel, true},
    {"Escape without a focus", VK_ESCAPE, 0, kNothing, false, Cancel, true},
    {"Shift+Escape", VK_ESCAPE, kShift, kEdit, false, None, false},
    {"Meta+Escape", VK_ESCAPE, kMeta, kEdit, false, None, false},

    // F1 alone asks for help; with any modifier it asks for nothing, and no
    // help of the browser's or the toolkit's opens instead.
    {"F1", VK_F1, 0, kButton, false, Help, true},
    {"Shift+F1", VK_F1, kShift, kButton, false, None, true},
    {"Ctrl+F1", VK_F1, kCtrl, kButton, false, None, true},
    {"Alt+F1", VK_F1, kAlt, kButton, false, None, true},
    {"Meta+F1", VK_F1, kMeta, kButton, false, None, true},

    // Alt+F4 closes, with Alt alone.
    {"Alt+F4", VK_F4, kAlt, kEdit, false, Close, true},
    {"Alt+F4 without a focus", VK_F4, kAlt, kNothing, false, Close, true},
    {"F4", VK_F4, 0, kEdit, false, None, false},
    {"Alt+Meta+F4", VK_F4, kAlt | kMeta, kEdit, false, None, false},
    {"Ctrl+Alt+F4", VK_F4, kCtrl | kAlt, kEdit, false, None, false},
    {"Shift+Alt+F4", VK_F4, kShift | kAlt, kEdit, false, None, false},

    // Alt+Space opens the system menu, with Alt alone; Space itself is the
    // control's (a button clicks).
    {"Alt+Space", VK_SPACE, kAlt, kEdit, false, SystemMenu, true},
    {"Space on a button", VK_SPACE, 0, kButton, false, None, false},
    {"Alt+Meta+Space", VK_SPACE, kAlt | kMeta, kEdit, false, None, false},
    {"Ctrl+Alt+Space", VK_SPACE, kCtrl | kAlt, kEdit, false, None, false},

    // Shift+F10 and the Menu key: an edit box's own menu, which the key
    // goes on to open; the system menu elsewhere.
    {"Shift+F10 on a button", VK_F10, kShift, kButton, false, SystemMenu, true},
    {"Shift+F10 on the title line", VK_F10, kShift, kOther, false, SystemMenu, true},
    {"Shift+F10 without a focus", VK_F10, kShift, kNothing, false, SystemMenu, true},
    {"Shift+F10 in an edit box", VK_F10, kShift, kEdit, false, EditMenu, false},
    {"F10", VK_F10, 0, kButton, false, None, false},
    {"Shift+Meta+F10", VK_F10, kShift | kMeta, kButton, false, None, false},
    {"Ctrl+Shift+F10", VK_F10, kCtrl | kShift, kButton, false, None, false},
    {"Menu key on a button", VK_APPS, 0, kButton, false, SystemMenu, true},
    {"Menu key in an edit box", VK_APPS, 0, kEdit, false, EditMenu, false},
    {"Shift+Menu key on a button", VK_APPS, kShift, kButton, false, SystemMenu, true},
    {"Meta+Menu key", VK_APPS, kMeta, kButton, false, None, false},
    {"Ctrl+Menu key", VK_APPS, kCtrl, kButton, false, None, false},

    // While an input method composes, every key is its own.
    {"Enter while composing", VK_RETURN, 0, kEdit, true, None, false},
    {"Escape while composing", VK_ESCAPE, 0, kEdit, true, None, false},
    {"Tab while composing", VK_TAB, 0, kEdit, true, None, false},
    {"F1 while composing", VK_F1, 0, kEdit, true, None, false},
    {"a key the input method takes", VK_PROCESSKEY, 0, kEdit, false, None, false},

    // Any other key is the control's.
    {"a letter", kLetterA, 0, kEdit, false, None, false},
    {"Alt+A", kLetterA, kAlt, kEdit, false, None, false},
};

TEST(DialogKeys, EachKeyHasOneActionOnEveryPlatform) {
    for (const KeyCase& c : kKeys) {
        const DialogKey answer = DialogKeyFor(c.key, c.modifiers, c.focus, c.composing);
        EXPECT_EQ(answer.action, c.action) << c.name;
        EXPECT_EQ(answer.consumed, c.consumed) << c.name;
    }
}

TEST(DialogKeys, ContextMenuRequestsOpenTheSystemMenuBesideEditBoxes) {
    EXPECT_EQ(ContextMenuFor(FocusKind::EditBox), EditMenu);
    EXPECT_EQ(ContextMenuFor(FocusKind::PushButton), SystemMenu);
    EXPECT_EQ(ContextMenuFor(FocusKind::Other), SystemMenu);
    EXPECT_EQ(ContextMenuFor(FocusKind::Nothing), SystemMenu);
}

} // namespace
