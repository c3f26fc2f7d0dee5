/*
 * Checks the keyboard handling of an open window menu in three steps: which action a key and its
 * modifiers give, where Up and Down move the focus, and which entry an access key picks. The last
 * two work on a real WindowMenu and speak of entries by position, with -1 for none.
 */
#include "kit/MenuKeys.h"

#include "kit/DialogKeys.h"
#include "kit/WindowMenu.h"
#include "tests/support/PinnedTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using enum MenuAction;

struct MenuKeyCase {
    const char* name;
    UINT key;
    unsigned modifiers;
    MenuAction action;
};

// Modifiers count as well as the key: F4 closes only with Alt and without Meta, while Shift
// changes nothing for Escape or a letter. Ctrl or Meta keeps a letter from choosing an entry.
const MenuKeyCase kKeys[] = {
    {"Escape", VK_ESCAPE, 0, Close},
    {"Shift+Escape", VK_ESCAPE, kShiftKey, Close},
    {"Alt+F4", VK_F4, kAltKey, Close},
    {"F4", VK_F4, 0, None},
    {"Alt+Meta+F4", VK_F4, kAltKey | kMetaKey, None},
    {"Meta+Escape", VK_ESCAPE, kMetaKey, None},
    {"Down", VK_DOWN, 0, NextEntry},
    {"Up", VK_UP, 0, PreviousEntry},
    {"Enter", VK_RETURN, 0, ChooseFocused},
    {"Space", VK_SPACE, 0, ChooseFocused},
    {"a letter", 'A', 0, ChooseByAccessKey},
    {"a capital letter", 'A', kShiftKey, ChooseByAccessKey},
    {"Alt and a letter", 'C', kAltKey, ChooseByAccessKey},
    {"a digit", '7', 0, ChooseByAccessKey},
    {"Ctrl and a letter", 'A', kCtrlKey, None},
    {"Meta and a letter", 'A', kMetaKey, None},
    {"Tab", VK_TAB, 0, None},
};

TEST(MenuKeys, EachKeyOfAnOpenMenu) {
    for (const MenuKeyCase& c : kKeys)
        EXPECT_EQ(MenuKeyFor(c.key, c.modifiers), c.action) << c.name;
}

// The main dialog's menu: Restore, Move, Size, Minimise, Maximise, a
// separator, Close, then a separator and the About entry.
WindowMenu MainDialogMenu() {
    // Without WS_MAXIMIZEBOX the Maximise entry is there but greyed, so it still takes position 4.
    WindowMenu menu(WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX);
    menu.Append(MF_SEPARATOR, 0, CString());
    menu.Append(MF_STRING, 0x0010, CString(pinned::kAboutEntry));
    return menu;
}

TEST(MenuKeys, UpAndDownPassOverSeparatorsAndWrap) {
    const WindowMenu menu = MainDialogMenu();
    // Separators hold positions too, here 5 and 7, which is why Close is 6 and About 8.
    const int close = 6, about = 8;
    EXPECT_EQ(NextMenuEntry(menu, -1, true), 0) << "Down from none";
    EXPECT_EQ(NextMenuEntry(menu, -1, false), about) << "Up from none";
    EXPECT_EQ(NextMenuEntry(menu, 4, true), close) << "Down over a separator";
    EXPECT_EQ(NextMenuEntry(menu, close, true), about) << "Down over the second separator";
    EXPECT_EQ(NextMenuEntry(menu, about, true), 0) << "Down from the last wraps";
    EXPECT_EQ(NextMenuEntry(menu, 0, false), about) << "Up from the first wraps";
    // The greyed Maximise gets the focus: only separators are passed over.
    EXPECT_EQ(NextMenuEntry(menu, close, false), 4) << "Up over a separator";
}

TEST(MenuKeys, AccessKeysAreTheLettersAfterAnAmpersand) {
    EXPECT_EQ(AccessKeyPosition(pinned::kAboutEntry), 13);
    // The result is the index of the letter, not of its ampersand, which stands at 3 here.
    EXPECT_EQ(AccessKeyPosition(u"关闭(&C)\tAlt+F4"), 4);
    EXPECT_EQ(AccessKeyPosition(u"A && B"), -1) << "an ampersand shown as such";
    // The pair at 2 and 3 is skipped as a whole, then the ampersand at 5 marks the letter at 6.
    EXPECT_EQ(AccessKeyPosition(u"A && &B"), 6);
    EXPECT_EQ(AccessKeyPosition(u"ends with &"), -1);
    EXPECT_EQ(AccessKeyPosition(u""), -1);

    const WindowMenu menu = MainDialogMenu();
    EXPECT_EQ(EntryWithAccessKey(menu, 'A'), 8) << "About";
    EXPECT_EQ(EntryWithAccessKey(menu, 'R'), 0) << "Restore";
    EXPECT_EQ(EntryWithAccessKey(menu, 'C'), 6) << "Close";
    EXPECT_EQ(EntryWithAccessKey(menu, 'Q'), -1) << "a letter of no access key";
}

} // namespace
