#pragma once

#include <xcb/xcb.h>

#include <array>
#include <string>
#include <vector>

// Window properties on the X server, through Qt's own xcb connection, for
// the kit's hints to the window manager (TaskbarHint, ClientLeader), and its
// requests to it.
namespace x11 {

// Qt's connection to the X server, or nullptr where Qt's platform is not
// xcb (Wayland, offscreen: the latter has the interface too, for its GL).
xcb_connection_t* Connection();
// The atom of `name`, or XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);
// The values of a property of 32-bit items of `type`, or none.
std::vector<uint32_t> Items(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                            xcb_atom_t type);
// The root window of the connection's first screen.
xcb_window_t Root(xcb_connection_t* connection);
// A request about `window` to the window manager: a client message of type
// `type` with 32-bit `data`, sent to the root window for whoever redirects
// its substructure. The caller flushes.
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         const std::array<uint32_t, 5>& data);

} // namespace x11
