/*
 * Writes the client id on the leader window at once if a window already names one, and otherwise
 * from an application-wide event filter when a window appears. The id is stored before the first
 * try, so a waiting filter writes the latest one.
 */
#include "kit/qt/ClientLeader.h"

#include "kit/qt/X11Property.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

namespace {

std::string& ClientId() {
    static std::string id;
    return id;
}

// Sets the id on the leader that the program's windows name; false while
// the program has no window on the X server yet.
bool SetOnLeader() {
    xcb_connection_t* connection = x11::Connection();
    // Without an X connection there is nothing to wait for, so the answer is true and no filter is
    // installed.
    if (!connection)
        return true;
    const xcb_atom_t leaderAtom = x11::Atom(connection, "WM_CLIENT_LEADER");
    const xcb_atom_t idAtom = x11::Atom(connection, "SM_CLIENT_ID");
    for (QWindow* window : QGuiApplication::allWindows()) {
        // winId() would create the native window of one that has none yet.
        if (!window->handle())
            continue;
        const std::vector<uint32_t> leader = x11::Items(
            connection, static_cast<xcb_window_t>(window->winId()), leaderAtom, XCB_ATOM_WINDOW);
        if (leader.size() != 1)
            continue;
        const std::string& id = ClientId();
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, leader[0], idAtom, XCB_ATOM_STRING,
                            8, static_cast<uint32_t>(id.size()), id.data());
        // xcb buffers requests; the flush sends this one now.
        xcb_flush(connection);
        return true;
    }
    return false;
}

// Waits for the program's first window on the X server.
class FirstWindowWatch : public QObject {
public:
    static void Start() {
        static FirstWindowWatch* watch = nullptr;
        // Two calls before the first window share one filter.
        if (!watch) {
            watch = new FirstWindowWatch;
            qApp->installEventFilter(watch);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // SetOnLeader comes last, so it runs only for a new surface; if it fails, the filter stays
        // for the next one.
        if (event->type() == QEvent::PlatformSurface && watched->isWindowType() &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated &&
            SetOnLeader())
            qApp->removeEventFilter(this);
        return false;
    }
};

} // namespace

void NameSessionClientOnLeader(const std::string& clientId) {
    ClientId() = clientId;
    if (!SetOnLeader())
        FirstWindowWatch::Start();
}
