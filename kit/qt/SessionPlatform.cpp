/*
 * Reduces facts about the process environment to a value for Qt's -platform option. Current()
 * gathers the facts, ChooseSessionPlatform() weighs them and QtPlatformOption() spells the result.
 * The weighing reads no environment itself: the facts and the probe are passed in. Whatever leaves
 * the choice open ends in QtDefault, which becomes nullptr.
 */
#include "kit/qt/SessionPlatform.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace {

// A variable that is set but empty counts as unset, so DISPLAY="" gives false.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt's xcb plugin, in Qt's own plugin folder or one that QT_PLUGIN_PATH adds.
bool XcbPluginInstalled() {
    // Without SkipEmptyParts an empty entry, as in "/a::/b", would test "/platforms/libqxcb.so" at
    // the file system's root.
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    return std::any_of(folders.cbegin(), folders.cend(), [](const QString& folder) {
        return QFileInfo::exists(folder + QStringLiteral("/platforms/libqxcb.so"));
    });
}

} // namespace

SessionEnvironment SessionEnvironment::Current() {
    SessionEnvironment environment;
    environment.platformChosen = IsSet("QT_QPA_PLATFORM");
    environment.waylandDisplaySet = IsSet("WAYLAND_DISPLAY");
    environment.waylandSocketSet = IsSet("WAYLAND_SOCKET");
    environment.x11DisplaySet = IsSet("DISPLAY");
    environment.xcbPluginInstalled = XcbPluginInstalled();
    return environment;
}

SessionPlatform ChooseSessionPlatform(const SessionEnvironment& environment,
                                      const WaylandGlobalsProbe& probe) {
    // An inherited Wayland socket serves one connection: Qt's, not a probe's.
    if (environment.platformChosen || !environment.waylandDisplaySet ||
        environment.waylandSocketSet || !environment.x11DisplaySet ||
        !environment.xcbPluginInstalled)
        return SessionPlatform::QtDefault;
    const std::optional<std::vector<std::string>> globals = probe();
    // No list differs from an empty one: an empty list goes on to the search, finds no decorations
    // and gives X11.
    if (!globals)
        return SessionPlatform::QtDefault;
    const bool decorates =
        std::find(globals->begin(), globals->end(), "zxdg_decoration_manager_v1") != globals->end();
    return decorates ? SessionPlatform::Wayland : SessionPlatform::X11;
}

const char* QtPlatformOption(SessionPlatform platform) {
    switch (platform) {
    case SessionPlatform::Wayland:
        return "wayland;xcb";
    case SessionPlatform::X11:
        return "xcb;wayland";
    case SessionPlatform::QtDefault:
        break;
    }
    return nullptr;
}
