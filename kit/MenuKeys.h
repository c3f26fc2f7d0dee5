#pragma once

#include "kit/PlatformTypes.h"

#include <string_view>

class WindowMenu;

// The keys of an open system menu, for a lower layer that draws the menu
// itself (the page). The menu takes every key while it is open: none goes
// on to the dialog behind it or to the browser.
enum class MenuAction {
    None,
    Close,             // Escape, or Alt+F4 with Alt alone
    NextEntry,         // Down
    PreviousEntry,     // Up
    ChooseFocused,     // Enter or Space
    ChooseByAccessKey, // a letter or digit, with neither Ctrl nor Meta
};

MenuAction MenuKeyFor(UINT key, unsigned modifiers);

// The entry after (forward) or before position `from` (-1 for none) that is
// no separator, wrapping round: from none, Down goes to the first entry and
// Up to the last. -1 for a menu of separators alone.
int NextMenuEntry(const WindowMenu& menu, int from, bool forward);

// Where the access key stands in an entry's text: the character after the
// first single '&' ("关于 Quandrel(&A)..." has it at 13, the 'A'), -1 for a
// text without one. "&&" is an ampersand shown as such.
int AccessKeyPosition(std::u16string_view text);

// The first entry whose access key is the letter or digit of virtual-key
// code `key`, upper or lower case alike; -1 for none.
int EntryWithAccessKey(const WindowMenu& menu, UINT key);
