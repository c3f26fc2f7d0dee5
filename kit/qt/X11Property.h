#pragma once

#include <xcb/xcb.h>

#include <string>
#include <vector>

// Window properties on the X server, through Qt's own xcb connection, for
// the kit's hints to the window manager (TaskbarHint, ClientLeader).
namespace x11 {

// Qt's connection to the X server, or nullptr where Qt's platform is not
// xcb (Wayland, offscreen: the latter has the interface too, for its GL).
xcb_connection_t* Connection();
// The atom of `name`, or XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);
// The values of a property of 32-bit items of `type`, or none.
std::vector<uint32_t> Items(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                            xcb_atom_t type);

} // namespace x11
