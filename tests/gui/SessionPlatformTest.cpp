#include "kit/qt/SessionPlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The environment as letters: P QT_QPA_PLATFORM, W WAYLAND_DISPLAY,
// S WAYLAND_SOCKET, D DISPLAY, X the xcb plugin installed.
SessionEnvironment EnvironmentOf(const std::string& letters) {
    SessionEnvironment environment;
    environment.platformChosen = letters.find('P') != std::string::npos;
    environment.waylandDisplaySet = letters.find('W') != std::string::npos;
    environment.waylandSocketSet = letters.find('S') != std::string::npos;
    environment.x11DisplaySet = letters.find('D') != std::string::npos;
    environment.xcbPluginInstalled = letters.find('X') != std::string::npos;
    return environment;
}

using Globals = std::optional<std::vector<std::string>>;

// What weston 10 and mutter offer (no server-side decorations), and KWin.
const Globals kUndecorating =
    std::vector<std::string>{"wl_compositor", "wl_shm", "xdg_wm_base", "wl_seat", "wl_output"};
const Globals kDecorating =
    std::vector<std::string>{"wl_compositor", "wl_shm", "xdg_wm_base", "zxdg_decoration_manager_v1",
                             "org_kde_kwin_server_decoration_manager"};
// Only the older KDE protocol, which Qt's xdg-shell windows do not use.
const Globals kKdeDecorationOnly = std::vector<std::string>{
    "wl_compositor", "xdg_wm_base", "org_kde_kwin_server_decoration_manager"};
const Globals kNoCompositor = std::nullopt;

struct PlatformCase {
    const char* name;
    const char* environment;
    Globals globals;
    bool probed;
    SessionPlatform platform;
};

const PlatformCase kPlatforms[] = {
    // Both window systems there: the compositor's offer decides.
    {"KWin: native Wayland", "WDX", kDecorating, true, SessionPlatform::Wayland},
    {"mutter, weston: Xwayland", "WDX", kUndecorating, true, SessionPlatform::X11},
    {"only the KDE decoration protocol: Xwayland", "WDX", kKdeDecorationOnly, true,
     SessionPlatform::X11},
    {"compositor not answering", "WDX", kNoCompositor, true, SessionPlatform::QtDefault},
    // The user's choice wins, and costs no connection.
    {"user's QT_QPA_PLATFORM under mutter", "PWDX", kUndecorating, false,
     SessionPlatform::QtDefault},
    {"user's QT_QPA_PLATFORM under KWin", "PWDX", kDecorating, false, SessionPlatform::QtDefault},
    // One window system only, or no xcb plugin: Qt's own choice.
    {"X11 session", "DX", kUndecorating, false, SessionPlatform::QtDefault},
    {"Wayland without Xwayland", "WX", kUndecorating, false, SessionPlatform::QtDefault},
    {"no xcb plugin", "WD", kUndecorating, false, SessionPlatform::QtDefault},
    {"nothing set", "", kNoCompositor, false, SessionPlatform::QtDefault},
    // An inherited socket is Qt's single connection: never probed.
    {"inherited WAYLAND_SOCKET", "WSDX", kUndecorating, false, SessionPlatform::QtDefault},
};

TEST(SessionPlatform, FollowsWhatTheSessionOffers) {
    for (const PlatformCase& c : kPlatforms) {
        bool probed = false;
        const SessionPlatform platform = ChooseSessionPlatform(EnvironmentOf(c.environment), [&] {
            probed = true;
            return c.globals;
        });
        EXPECT_EQ(platform, c.platform) << c.name;
        EXPECT_EQ(probed, c.probed) << c.name;
    }
}

} // namespace
