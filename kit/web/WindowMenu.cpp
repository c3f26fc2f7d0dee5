/*
 * Builds a window's system menu as a list and sends the whole list to the page after each change.
 * Revert derives the system entries from the style and the minimised state, dropping what was
 * appended. SetMinimised changes flags in place instead of rebuilding, so appended entries survive
 * it.
 */
#include "kit/web/WindowMenu.h"

#include "kit/web/Dom.h"

WindowMenu::WindowMenu(int window, DWORD style) : m_window(window), m_style(style) { Revert(); }

// A window on the page is neither moved, sized nor maximised from its
// menu: those entries are shown, as the window's styles ask, but greyed.
void WindowMenu::Revert() {
    // With WS_MINIMIZEBOX alone and the window not minimised, the list is Restore greyed, Move
    // greyed, Minimise enabled, Maximise greyed, a separator and Close.
    const bool resizable = m_style & WS_THICKFRAME;
    const bool minimizable = m_style & WS_MINIMIZEBOX;
    const bool maximizable = m_style & WS_MAXIMIZEBOX;
    m_items.clear();
    if (resizable || minimizable || maximizable)
        m_items.push_back({m_minimised ? MF_STRING : MF_GRAYED, SC_RESTORE, CString(u"还原(&R)")});
    m_items.push_back({MF_GRAYED, SC_MOVE, CString(u"移动(&M)")});
    if (resizable)
        m_items.push_back({MF_GRAYED, SC_SIZE, CString(u"大小(&S)")});
    if (minimizable || maximizable) {
        m_items.push_back({minimizable && !m_minimised ? MF_STRING : MF_GRAYED, SC_MINIMIZE,
                           CString(u"最小化(&N)")});
        m_items.push_back({MF_GRAYED, SC_MAXIMIZE, CString(u"最大化(&X)")});
    }
    m_items.push_back({MF_SEPARATOR, 0, CString()});
    m_items.push_back({MF_STRING, SC_CLOSE, CString(u"关闭(&C)\tAlt+F4")});
    Publish();
}

void WindowMenu::SetMinimised(bool minimised) {
    m_minimised = minimised;
    for (Item& item : m_items) {
        // Minimise can be listed merely because the style has WS_MAXIMIZEBOX; without
        // WS_MINIMIZEBOX it stays greyed in either state.
        if (item.id == SC_RESTORE)
            item.flags = minimised ? MF_STRING : MF_GRAYED;
        else if (item.id == SC_MINIMIZE && (m_style & WS_MINIMIZEBOX))
            item.flags = minimised ? MF_GRAYED : MF_STRING;
    }
    Publish();
}

void WindowMenu::Append(UINT flags, UINT_PTR id, const CString& text) {
    // A separator is stored with id 0 whatever the caller passes, as Revert's own separator is.
    m_items.push_back({flags, flags & MF_SEPARATOR ? 0 : id, text});
    Publish();
}

const WindowMenu::Item* WindowMenu::At(int position) const {
    if (position < 0 || position >= Count())
        return nullptr;
    return &m_items[static_cast<size_t>(position)];
}

void WindowMenu::Publish() const {
    qdom_menu_set(m_window);
    for (const Item& item : m_items)
        qdom_menu_add(m_window, item.flags, static_cast<uint32_t>(item.id), item.text.GetString(),
                      item.text.GetLength());
}
