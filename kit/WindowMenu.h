#pragma once

#include "kit/CString.h"
#include "kit/Platform.h"
#include "kit/PlatformTypes.h"

#include <functional>
#include <vector>

// A window's system menu as a list of entries: the system entries the
// window's styles allow, then whatever the program appends. A lower layer
// keeps one for each window with WS_SYSMENU, pops it up in its own way and
// sends WM_SYSCOMMAND for the chosen entry.
class WindowMenu {
public:
    struct Item {
        UINT flags;
        UINT_PTR id;
        CString text;
    };

    // What a lower layer's windows can do from their menu. An entry for what
    // a window cannot do is shown greyed. With `followsState`, Restore is
    // offered only while the window is minimised, and Minimise only while it
    // is not.
    struct Abilities {
        bool move = true;
        bool size = true;
        bool maximise = true;
        bool followsState = false;
    };

    // A window that can do everything from its menu.
    explicit WindowMenu(DWORD style);
    // `changed`, if given, is called after every change of the entries.
    WindowMenu(DWORD style, Abilities abilities, std::function<void(const WindowMenu&)> changed);

    void Append(UINT flags, UINT_PTR id, const CString& text);
    int Count() const { return static_cast<int>(m_items.size()); }
    // The entry at `position`, or nullptr past the end.
    const Item* At(int position) const;
    // Copies the entry at `position` into `item`; false past the end.
    bool Read(int position, platform::MenuItem& item) const;
    // Back to the system entries alone.
    void Revert();
    void SetMinimised(bool minimised);

    // The handle a lower layer gives out for the menu, and the platform
    // interface's menu functions on such a handle; a null handle fails, as
    // Windows' own functions do.
    HMENU Handle() { return reinterpret_cast<HMENU>(this); }
    static bool AppendTo(HMENU menu, UINT flags, UINT_PTR id, const CString& text);
    static int CountOf(HMENU menu);
    static bool ReadFrom(HMENU menu, int position, platform::MenuItem& item);

private:
    static WindowMenu* FromHandle(HMENU menu) { return reinterpret_cast<WindowMenu*>(menu); }
    UINT RestoreFlags() const;
    UINT MinimiseFlags() const;
    void Changed() const;

    DWORD m_style;
    Abilities m_abilities;
    std::function<void(const WindowMenu&)> m_changed;
    bool m_minimised = false;
    std::vector<Item> m_items;
};
