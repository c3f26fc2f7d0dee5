#pragma once

#include "kit/CString.h"
#include "kit/PlatformTypes.h"

// The wrapper of a menu handle. The window system owns the menu; a window's
// system menu lives as long as the window.
class CMenu {
public:
    void Attach(HMENU menu) { m_hMenu = menu; }

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const CString& text = CString());
    int GetMenuItemCount() const;
    // The command, text and state of the entry at `position` (MF_BYPOSITION).
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT position, CString& text, UINT flags) const;
    UINT GetMenuState(UINT position, UINT flags) const;

private:
    HMENU m_hMenu = nullptr;
};
