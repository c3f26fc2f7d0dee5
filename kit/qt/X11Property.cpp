/*
 * Small helpers over Qt's own xcb connection: finding it, naming atoms, reading properties and
 * messaging the window manager. Connection() comes first, as the others use the pointer they are
 * given unchecked. Atom() and Items() each wait for a server reply.
 */
#include "kit/qt/X11Property.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// xcb allocates replies with malloc, so they need free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

} // namespace

xcb_connection_t* x11::Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t x11::Atom(xcb_connection_t* connection, const char* name) {
    // The 0 is only_if_exists: an unknown name is created, so XCB_ATOM_NONE comes back only when
    // the request fails.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(
        connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<uint32_t> x11::Items(xcb_connection_t* connection, xcb_window_t window,
                                 xcb_atom_t property, xcb_atom_t type) {
    // The length counts 4-byte units: at most 1024 items are read, and the rest of a longer
    // property is left out.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    // A property that is not set has format 0 and so gives an empty list.
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // value_len counts items, not bytes: three atoms give 3. They are copied before the reply is
    // freed.
    return std::vector<uint32_t>(items, items + reply->value_len);
}

xcb_window_t x11::Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The event goes to the first screen's root, where the window manager listens with these masks;
// `window` only names its subject. It is queued, not flushed here.
void x11::SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                              const std::array<uint32_t, 5>& data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}
