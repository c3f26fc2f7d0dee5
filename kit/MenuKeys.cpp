/*
 * Sorts the keys of an open menu into actions and finds the entries that those actions concern.
 * MenuKeyFor looks at the key and its modifiers alone, without the menu. The searches by step and
 * by access key both pass over separators and give -1 when no entry fits.
 */
#include "kit/MenuKeys.h"

#include "kit/DialogKeys.h"
#include "kit/RingSearch.h"
#include "kit/WindowMenu.h"

namespace {

bool IsLetterOrDigit(UINT key) { return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'); }

// A letter's virtual-key code is its capital.
char16_t Capital(char16_t character) {
    return character >= u'a' && character <= u'z' ? static_cast<char16_t>(character - u'a' + u'A')
                                                  : character;
}

} // namespace

MenuAction MenuKeyFor(UINT key, unsigned modifiers) {
    if (modifiers & kMetaKey)
        return MenuAction::None;
    switch (key) {
    case VK_ESCAPE:
        return MenuAction::Close;
    case VK_F4:
        // Compared whole rather than tested as a bit, so Alt with a further modifier gives None.
        return modifiers == kAltKey ? MenuAction::Close : MenuAction::None;
    case VK_DOWN:
        return MenuAction::NextEntry;
    case VK_UP:
        return MenuAction::PreviousEntry;
    case VK_RETURN:
    case VK_SPACE:
        return MenuAction::ChooseFocused;
    default:
        return IsLetterOrDigit(key) && !(modifiers & kCtrlKey) ? MenuAction::ChooseByAccessKey
                                                               : MenuAction::None;
    }
}

int NextMenuEntry(const WindowMenu& menu, int from, bool forward) {
    return NextInRing(menu.Count(), from, forward,
                      [&menu](int at) { return !(menu.At(at)->flags & MF_SEPARATOR); });
}

int AccessKeyPosition(std::u16string_view text) {
    // Written as `at + 1 < size` because `size - 1` would wrap on an empty text. It also means
    // that a '&' at the very end marks no access key.
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != u'&')
            continue;
        if (text[at + 1] != u'&')
            return static_cast<int>(at + 1);
        // With the loop's own step this passes both ampersands. In "a&&b&C" the search goes on at
        // 'b' and returns 5; without it, the second '&' would make 'b' the access key.
        ++at; // "&&": an ampersand of the text
    }
    return -1;
}

int EntryWithAccessKey(const WindowMenu& menu, UINT key) {
    for (int position = 0; position < menu.Count(); ++position) {
        const WindowMenu::Item& item = *menu.At(position);
        if (item.flags & MF_SEPARATOR)
            continue;
        const std::u16string_view text(item.text.GetString(),
                                       static_cast<size_t>(item.text.GetLength()));
        const int access = AccessKeyPosition(text);
        // Only the text's character needs raising to a capital, as `key` is already a capital's
        // code: "&a" matches 'A'.
        if (access >= 0 && Capital(text[static_cast<size_t>(access)]) == key)
            return position;
    }
    return -1;
}
