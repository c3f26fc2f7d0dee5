#pragma once

#include "kit/CString.h"
#include "kit/PlatformTypes.h"

#include <vector>

// A window's system menu as a list of entries: the system entries the
// window's styles allow on the page, then whatever the program appends.
// The page gets every change (Publish), so that the menu opens at once from
// a listener.
class WindowMenu {
public:
    struct Item {
        UINT flags;
        UINT_PTR id;
        CString text;
    };

    WindowMenu(int window, DWORD style);

    void Append(UINT flags, UINT_PTR id, const CString& text);
    int Count() const { return static_cast<int>(m_items.size()); }
    // The entry at `position`, or nullptr past the end.
    const Item* At(int position) const;
    // Back to the system entries alone.
    void Revert();
    // Restore is offered for a minimised window, Minimise for another.
    void SetMinimised(bool minimised);

private:
    void Publish() const;

    int m_window;
    DWORD m_style;
    bool m_minimised = false;
    std::vector<Item> m_items;
};
