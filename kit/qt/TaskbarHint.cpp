#include "kit/qt/TaskbarHint.h"

#include "kit/qt/X11Property.h"

#include <QWidget>

#include <algorithm>

// Qt's own state hints (modal, above and so on) are merged with whatever
// the window's state already holds when Qt maps it, so these two stay.
void KeepOffTaskbarAndPager(QWidget* window) {
    // Only Qt's xcb platform has windows on the X server.
    xcb_connection_t* connection = window && window->windowHandle() ? x11::Connection() : nullptr;
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = x11::Atom(connection, "_NET_WM_STATE");
    if (state == XCB_ATOM_NONE)
        return;
    std::vector<uint32_t> atoms = x11::Items(connection, id, state, XCB_ATOM_ATOM);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t hint = x11::Atom(connection, name);
        if (hint != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), hint) == atoms.end())
            atoms.push_back(hint);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(connection);
}
