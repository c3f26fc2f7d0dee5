#pragma once

#include <string>

// Names the program's session client to the window manager, as the ICCCM
// asks: SM_CLIENT_ID, the client id the session manager gave, on the client
// leader window, which every window of the program names in its
// WM_CLIENT_LEADER. Qt's xcb platform makes that leader with the first
// window and sets WM_CLIENT_LEADER on every window it makes; this sets the
// id on the leader now if it exists, or as soon as the first window does.
// A window manager that restores a session matches the windows to the saved
// client by it (and so puts them back on their workspace). A later call
// replaces the id. Elsewhere (Wayland, offscreen) it does nothing.
void NameSessionClientOnLeader(const std::string& clientId);
