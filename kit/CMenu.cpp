#include "kit/CMenu.h"

#include "kit/Platform.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const CString& text) {
    return platform::AddMenuItem(m_hMenu, flags, id, text) ? TRUE : FALSE;
}

int CMenu::GetMenuItemCount() const { return platform::MenuItemCount(m_hMenu); }

// Past the end: command 0, no text and the state -1.
UINT CMenu::GetMenuItemID(int position) const {
    platform::MenuItem item;
    return platform::GetMenuItem(m_hMenu, position, item) ? item.id : 0;
}

// Only positions are supported: the menus here have no ids to look up.
int CMenu::GetMenuString(UINT position, CString& text, UINT /*flags*/) const {
    platform::MenuItem item;
    text = platform::GetMenuItem(m_hMenu, static_cast<int>(position), item) ? item.text : CString();
    return text.GetLength();
}

UINT CMenu::GetMenuState(UINT position, UINT /*flags*/) const {
    platform::MenuItem item;
    return platform::GetMenuItem(m_hMenu, static_cast<int>(position), item) ? item.flags
                                                                            : static_cast<UINT>(-1);
}
