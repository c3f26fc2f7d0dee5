#include "kit/qt/ModalFocusRelay.h"

#include "kit/ModalActivation.h"
#include "kit/qt/Handles.h"
#include "kit/qt/X11Property.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The modal windows from the first owner to the topmost box, each owning the
// next: Qt's topmost modal window and its owners.
std::vector<HWND> ModalChain() {
    std::vector<HWND> chain;
    for (QWidget* box = QApplication::activeModalWidget(); box;
         box = box->parentWidget() ? box->parentWidget()->window() : nullptr)
        chain.insert(chain.begin(), HandleOf(box));
    return chain;
}

bool WindowManagerActivates(xcb_connection_t* connection, xcb_atom_t request) {
    const std::vector<uint32_t> supported = x11::Items(
        connection, x11::Root(connection), x11::Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), request) != supported.end();
}

// Asks the window manager to activate `window` as a pager does, for a
// direct action of the user (source 2), which window managers grant
// whatever the time; without one, gives it the keyboard focus now.
void Activate(QWidget* window) {
    xcb_connection_t* connection = x11::Connection();
    if (!connection || !window->windowHandle())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t request = x11::Atom(connection, "_NET_ACTIVE_WINDOW");
    if (request != XCB_ATOM_NONE && WindowManagerActivates(connection, request)) {
        // A pager's request (2): the user's own.
        x11::SendToWindowManager(connection, id, request, {2, XCB_CURRENT_TIME, 0, 0, 0});
    } else {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    }
    xcb_flush(connection);
}

} // namespace

void ModalFocusRelay::Install() {
    // The one relay lives as long as the process; a filter removes itself
    // from the application that still runs when it goes.
    static ModalFocusRelay relay;
    static bool installed = false;
    if (installed || !x11::Connection())
        return;
    installed = true;
    qApp->installNativeEventFilter(&relay);
}

bool ModalFocusRelay::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_FOCUS_IN)
        return false;
    const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
    // A keyboard grab (a menu, a window manager's key) is not an activation.
    if (focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB ||
        focus->detail == XCB_NOTIFY_DETAIL_POINTER)
        return false;
    QWidget* focused = QWidget::find(static_cast<WId>(focus->event));
    if (!focused || !focused->isWindow())
        return false;
    QWidget* target = WidgetOf(ActivationTarget(HandleOf(focused), ModalChain()));
    if (target != focused) {
        // Once Qt has handled the focus change itself.
        QTimer::singleShot(0, target, [box = QPointer<QWidget>(target)] {
            if (box && box->isVisible())
                Activate(box);
        });
    }
    return false;
}
