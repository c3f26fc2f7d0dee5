#include "kit/WindowMenu.h"

#include <utility>

namespace {

UINT Offered(bool offered) { return offered ? MF_STRING : MF_GRAYED; }

} // namespace

WindowMenu::WindowMenu(DWORD style) : WindowMenu(style, Abilities(), {}) {}

WindowMenu::WindowMenu(DWORD style, Abilities abilities,
                       std::function<void(const WindowMenu&)> changed)
    : m_style(style), m_abilities(abilities), m_changed(std::move(changed)) {
    // The callback already runs here, before the creator holds the menu, so it must work from the
    // reference it is given.
    Revert();
}

UINT WindowMenu::RestoreFlags() const { return Offered(!m_abilities.followsState || m_minimised); }

UINT WindowMenu::MinimiseFlags() const {
    return Offered(!m_abilities.followsState || ((m_style & WS_MINIMIZEBOX) && !m_minimised));
}

void WindowMenu::Revert() {
    const bool resizable = m_style & WS_THICKFRAME;
    const bool minimizable = m_style & WS_MINIMIZEBOX;
    const bool maximizable = m_style & WS_MAXIMIZEBOX;
    // The appended entries go, but m_minimised stays, so the new flags still suit the window's
    // state.
    m_items.clear();
    if (resizable || minimizable || maximizable)
        m_items.push_back({RestoreFlags(), SC_RESTORE, CString(u"还原(&R)")});
    m_items.push_back({Offered(m_abilities.move), SC_MOVE, CString(u"移动(&M)")});
    if (resizable)
        m_items.push_back({Offered(m_abilities.size), SC_SIZE, CString(u"大小(&S)")});
    // Either box brings both entries: with WS_MINIMIZEBOX alone, Maximise is listed but greyed.
    if (minimizable || maximizable) {
        m_items.push_back({MinimiseFlags(), SC_MINIMIZE, CString(u"最小化(&N)")});
        m_items.push_back(
            {Offered(maximizable && m_abilities.maximise), SC_MAXIMIZE, CString(u"最大化(&X)")});
    }
    m_items.push_back({MF_SEPARATOR, 0, CString()});
    m_items.push_back({MF_STRING, SC_CLOSE, CString(u"关闭(&C)\tAlt+F4")});
    Changed();
}

void WindowMenu::SetMinimised(bool minimised) {
    m_minimised = minimised;
    // Entries are found by id, so an appended one that reuses SC_RESTORE or SC_MINIMIZE gets its
    // flags replaced too.
    for (Item& item : m_items) {
        if (item.id == SC_RESTORE)
            item.flags = RestoreFlags();
        else if (item.id == SC_MINIMIZE)
            item.flags = MinimiseFlags();
    }
    Changed();
}

void WindowMenu::Append(UINT flags, UINT_PTR id, const CString& text) {
    m_items.push_back({flags, flags & MF_SEPARATOR ? 0 : id, text});
    Changed();
}

const WindowMenu::Item* WindowMenu::At(int position) const {
    if (position < 0 || position >= Count())
        return nullptr;
    // The pointer holds only until the next Append or Revert, which may move or drop the entries.
    return &m_items[static_cast<size_t>(position)];
}

bool WindowMenu::AppendTo(HMENU menu, UINT flags, UINT_PTR id, const CString& text) {
    if (!menu)
        return false;
    FromHandle(menu)->Append(flags, id, text);
    return true;
}

int WindowMenu::CountOf(HMENU menu) { return menu ? FromHandle(menu)->Count() : -1; }

bool WindowMenu::ReadFrom(HMENU menu, int position, platform::MenuItem& item) {
    return menu && FromHandle(menu)->Read(position, item);
}

bool WindowMenu::Read(int position, platform::MenuItem& item) const {
    const Item* found = At(position);
    if (!found)
        return false;
    item.id = static_cast<UINT>(found->id);
    item.text = found->text;
    item.flags = found->flags;
    return true;
}

void WindowMenu::Changed() const {
    if (m_changed)
        m_changed(*this);
}
