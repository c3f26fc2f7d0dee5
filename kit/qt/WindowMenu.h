#pragma once

#include "kit/CString.h"
#include "kit/PlatformTypes.h"

#include <vector>

// A window's system menu as a list of entries: the system entries the
// window's styles allow, then whatever the program appends. Each dialog
// window with WS_SYSMENU owns one; it pops up as a menu (MenuPopup.h) and
// sends WM_SYSCOMMAND for the chosen entry.
class WindowMenu {
public:
    struct Item {
        UINT flags;
        UINT_PTR id;
        CString text;
    };

    explicit WindowMenu(DWORD style);

    void Append(UINT flags, UINT_PTR id, const CString& text);
    int Count() const { return static_cast<int>(m_items.size()); }
    // The entry at `position`, or nullptr past the end.
    const Item* At(int position) const;
    // Back to the system entries alone.
    void Revert();

private:
    DWORD m_style;
    std::vector<Item> m_items;
};
