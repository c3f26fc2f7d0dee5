#pragma once

#include "kit/CString.h"
#include "kit/Win32.h"

#include <vector>

// A menu as a list of entries. Windows with WS_SYSMENU own one as their
// window menu, filled with the system entries their styles allow; the
// window shows it as a popup (MenuPopup.h) and sends WM_SYSCOMMAND for the
// chosen entry. Plain data.
class CMenu {
public:
    struct Item {
        UINT flags;
        UINT_PTR id;
        CString text;
    };

    // The window menu of a window with these styles.
    static CMenu SystemMenuFor(DWORD style);
    static CMenu* FromHandle(CMenu* menu) { return menu; }

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const CString& text = CString());
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    const Item& GetItem(int index) const { return m_items.at(static_cast<size_t>(index)); }
    // Back to the system entries alone.
    void Revert();

private:
    DWORD m_style = 0;
    std::vector<Item> m_items;
};
