#include "kit/CMenu.h"

#include "kit/Platform.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const CString& text) {
    return platform::AddMenuItem(m_hMenu, flags, id, text) ? TRUE : FALSE;
}

int CMenu::GetMenuItemCount() const { return platform::MenuItemCount(m_hMenu); }

UINT CMenu::GetMenuItemID(int position) const { return platform::MenuItemId(m_hMenu, position); }

// Only positions are supported: the menus here have no ids to look up.
int CMenu::GetMenuString(UINT position, CString& text, UINT /*flags*/) const {
    text = platform::MenuItemText(m_hMenu, static_cast<int>(position));
    return text.GetLength();
}

UINT CMenu::GetMenuState(UINT position, UINT /*flags*/) const {
    return platform::MenuItemFlags(m_hMenu, static_cast<int>(position));
}
