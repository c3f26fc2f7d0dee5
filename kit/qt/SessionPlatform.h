#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The window-system platform the program starts its Qt application on, chosen
// by what the session offers. Where a Wayland compositor and an X server
// (Xwayland) are both there, native Wayland serves only where the compositor
// decorates windows itself (it offers `zxdg_decoration_manager_v1`, as KWin
// does): there it also places owned windows over their owner, and the text
// is sharp at any scale. Elsewhere (mutter offers no such decorations) Qt
// would draw a title bar of its own, with boxes the dialogs do not have, and
// the compositor would place the main window where it likes; through
// Xwayland the window system keeps the dialogs' own caption boxes and
// placement. The user's own QT_QPA_PLATFORM always wins.
enum class SessionPlatform { QtDefault, Wayland, X11 };

// What the environment says before any connection is made.
struct SessionEnvironment {
    bool platformChosen = false;    // QT_QPA_PLATFORM is set
    bool waylandDisplaySet = false; // WAYLAND_DISPLAY is set
    bool waylandSocketSet = false;  // WAYLAND_SOCKET: an inherited connection, usable once only
    bool x11DisplaySet = false;     // DISPLAY is set
    bool xcbPluginInstalled = false;

    // The process's own environment and Qt's installed plugins.
    static SessionEnvironment Current();
};

// The interface names of the compositor's globals, or nothing when no
// compositor answers.
using WaylandGlobalsProbe = std::function<std::optional<std::vector<std::string>>()>;

// The platform for `environment`. `probe` is called only when the choice
// depends on the compositor's globals.
SessionPlatform ChooseSessionPlatform(const SessionEnvironment& environment,
                                      const WaylandGlobalsProbe& probe);

// The value of Qt's -platform option for `platform`, or nullptr for Qt's own
// choice. Each names the other platform after it, which Qt tries if the
// first cannot start.
const char* QtPlatformOption(SessionPlatform platform);
