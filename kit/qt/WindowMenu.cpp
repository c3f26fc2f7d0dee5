/*
 * Builds the entry list from the stored style bits, on construction and again on each Revert, so
 * appended entries last only until the next Revert. At returns a pointer into the vector, which a
 * later Append or Revert can leave dangling.
 */
#include "kit/qt/WindowMenu.h"

WindowMenu::WindowMenu(DWORD style) : m_style(style) { Revert(); }

void WindowMenu::Revert() {
    const bool resizable = m_style & WS_THICKFRAME;
    const bool minimizable = m_style & WS_MINIMIZEBOX;
    const bool maximizable = m_style & WS_MAXIMIZEBOX;
    m_items.clear();
    if (resizable || minimizable || maximizable)
        m_items.push_back({MF_STRING, SC_RESTORE, CString(u"还原(&R)")});
    m_items.push_back({MF_STRING, SC_MOVE, CString(u"移动(&M)")});
    if (resizable)
        m_items.push_back({MF_STRING, SC_SIZE, CString(u"大小(&S)")});
    // Either box brings in both entries; with WS_MINIMIZEBOX alone, the maximise entry is present
    // but greyed.
    if (minimizable || maximizable) {
        m_items.push_back({MF_STRING, SC_MINIMIZE, CString(u"最小化(&N)")});
        m_items.push_back(
            {maximizable ? MF_STRING : MF_GRAYED, SC_MAXIMIZE, CString(u"最大化(&X)")});
    }
    m_items.push_back({MF_SEPARATOR, 0, CString()});
    m_items.push_back({MF_STRING, SC_CLOSE, CString(u"关闭(&C)\tAlt+F4")});
}

void WindowMenu::Append(UINT flags, UINT_PTR id, const CString& text) {
    m_items.push_back({flags, flags & MF_SEPARATOR ? 0 : id, text});
}

const WindowMenu::Item* WindowMenu::At(int position) const {
    if (position < 0 || position >= Count())
        return nullptr;
    return &m_items[static_cast<size_t>(position)];
}
