#include "kit/qt/FullscreenRefusal.h"

#include "kit/qt/X11Property.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

struct Atoms {
    xcb_atom_t state, fullscreen, maximisedVertically, maximisedHorizontally;
};

const Atoms& AtomsOf(xcb_connection_t* connection) {
    static const Atoms atoms{x11::Atom(connection, "_NET_WM_STATE"),
                             x11::Atom(connection, "_NET_WM_STATE_FULLSCREEN"),
                             x11::Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
                             x11::Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ")};
    return atoms;
}

// Asks the window manager to take the states away, as the application
// (source 1) asks: one request names at most two states.
void RemoveStates(xcb_connection_t* connection, xcb_window_t window,
                  const std::vector<uint32_t>& states) {
    for (size_t first = 0; first < states.size(); first += 2) {
        const uint32_t second = first + 1 < states.size() ? states[first + 1] : 0;
        x11::SendToWindowManager(connection, window, AtomsOf(connection).state,
                                 {0 /* remove */, states[first], second, 1, 0});
    }
    xcb_flush(connection);
}

} // namespace

void FullscreenRefusal::Install(QWidget* window) {
    if (!window || !window->windowHandle() ||
        window->findChild<FullscreenRefusal*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new FullscreenRefusal(window);
}

// The window manager is watched on X11 only: there it sizes the window and
// puts it back. A Wayland compositor's size is a request, which Qt answers
// with the buffers it paints.
FullscreenRefusal::FullscreenRefusal(QWidget* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
    xcb_connection_t* connection = x11::Connection();
    if (!connection)
        return;
    window->windowHandle()->installEventFilter(this);
    m_id = static_cast<uint32_t>(window->winId());
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FullscreenRefusal::~FullscreenRefusal() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Held at any size but the window's own while it is in a refused state (the
// window manager may announce the state before it resizes the window, or
// after), and at the screen's size.
bool FullscreenRefusal::Refuses(QSize size) const {
    if (size == m_window->size())
        return false;
    if (m_refusedState || (m_window->windowHandle()->windowStates() & Qt::WindowFullScreen))
        return true;
    const QScreen* screen = m_window->screen();
    return screen && size == screen->geometry().size();
}

// The window's widgets keep their size, and nothing is flushed to the X
// window while updates are off.
void FullscreenRefusal::Hold() {
    m_held = true;
    m_window->setUpdatesEnabled(false);
}

void FullscreenRefusal::Release() {
    m_held = false;
    m_window->setUpdatesEnabled(true);
    m_window->update();
}

// The state and the size come back in either order; the window paints
// again once neither is refused.
void FullscreenRefusal::Reconsider(QSize size) {
    if (m_held && !Refuses(size))
        Release();
}

// The states of the window's _NET_WM_STATE that it refuses.
std::vector<uint32_t> FullscreenRefusal::RefusedStates() const {
    xcb_connection_t* connection = x11::Connection();
    const Atoms& atoms = AtomsOf(connection);
    std::vector<uint32_t> refused;
    for (uint32_t state : x11::Items(connection, m_id, atoms.state, XCB_ATOM_ATOM)) {
        const bool maximised =
            state == atoms.maximisedVertically || state == atoms.maximisedHorizontally;
        if (state == atoms.fullscreen ||
            (maximised && !(m_window->windowFlags() & Qt::WindowMaximizeButtonHint)))
            refused.push_back(state);
    }
    return refused;
}

// The window manager announces the state before it resizes the window, or
// with it; the undo goes out at once, before Qt hears of either.
void FullscreenRefusal::StateAnnounced() {
    const std::vector<uint32_t> refused = RefusedStates();
    m_refusedState = !refused.empty();
    if (m_refusedState)
        RemoveStates(x11::Connection(), m_id, refused);
}

bool FullscreenRefusal::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window == m_id && notify->atom == AtomsOf(x11::Connection()).state)
        StateAnnounced();
    return false;
}

bool FullscreenRefusal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        if (event->type() != QEvent::WindowStateChange)
            return false;
        if (m_window->windowState() & Qt::WindowFullScreen)
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
        else
            Reconsider(m_window->windowHandle()->size());
        return false;
    }
    switch (event->type()) {
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        if (Refuses(size)) {
            if (!m_held)
                Hold();
            return true;
        }
        Reconsider(size);
        return false;
    }
    case QEvent::Expose: {
        // Qt's xcb platform may deliver the exposure of the window at its
        // new size before that size, so the exposed area tells it first. (Qt
        // deprecates the region for painting, which is not its use here.)
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRect exposed = static_cast<QExposeEvent*>(event)->region().boundingRect();
        QT_WARNING_POP
        if (!m_held && !QRect(QPoint(), m_window->size()).contains(exposed) &&
            Refuses(exposed.size()))
            Hold();
        return m_held;
    }
    default:
        return false;
    }
}
