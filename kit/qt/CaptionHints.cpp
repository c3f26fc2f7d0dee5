/*
 * Puts a window's CaptionButtons into two forms: Qt window flags, and the raw Motif property on
 * X11. FlagsFor serves the window's creation, and Announce later overwrites the property on the
 * native window. Nothing is remembered between the two, so both need the same buttons.
 */
#include "kit/qt/CaptionHints.h"

#include "kit/CaptionButtons.h"
#include "kit/qt/X11Property.h"

#include <QWidget>

#include <array>

namespace {

// The Motif window manager hints: flags, functions, decorations, input
// mode, status (Motif's MwmUtil.h; every X11 window manager reads them).
enum MotifHintsField : uint32_t {
    HINTS_FUNCTIONS = 1U << 0,
    HINTS_DECORATIONS = 1U << 1,
};
// Bit 0 means "all" here and in the decorations and turns the other bits into exclusions, so
// neither set names it.
enum MotifFunction : uint32_t {
    FUNC_RESIZE = 1U << 1,
    FUNC_MOVE = 1U << 2,
    FUNC_MINIMIZE = 1U << 3,
    FUNC_MAXIMIZE = 1U << 4,
    FUNC_CLOSE = 1U << 5,
};
enum MotifDecoration : uint32_t {
    DECOR_BORDER = 1U << 1,
    DECOR_RESIZEH = 1U << 2,
    DECOR_TITLE = 1U << 3,
    DECOR_MENU = 1U << 4,
    DECOR_MINIMIZE = 1U << 5,
    DECOR_MAXIMIZE = 1U << 6,
};

// A caption and a close box alone give 4 | 32 = 36.
uint32_t Functions(const CaptionButtons& buttons) {
    uint32_t functions = 0;
    if (buttons.caption)
        functions |= FUNC_MOVE;
    if (buttons.sizingFrame)
        functions |= FUNC_RESIZE;
    if (buttons.minimise)
        functions |= FUNC_MINIMIZE;
    if (buttons.maximise)
        functions |= FUNC_MAXIMIZE;
    if (buttons.close)
        functions |= FUNC_CLOSE;
    return functions;
}

// The border is there whatever the buttons. Motif has no decoration bit for a close box, so only
// Functions carries that one.
uint32_t Decorations(const CaptionButtons& buttons) {
    uint32_t decorations = DECOR_BORDER;
    if (buttons.caption)
        decorations |= DECOR_TITLE;
    if (buttons.systemMenu)
        decorations |= DECOR_MENU;
    if (buttons.sizingFrame)
        decorations |= DECOR_RESIZEH;
    if (buttons.minimise)
        decorations |= DECOR_MINIMIZE;
    if (buttons.maximise)
        decorations |= DECOR_MAXIMIZE;
    return decorations;
}

} // namespace

Qt::WindowFlags CaptionHints::FlagsFor(const CaptionButtons& buttons, bool owned) {
    // CustomizeWindowHint switches off Qt's default title-bar hints, so the boxes are those added
    // below.
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (buttons.caption)
        flags |= Qt::WindowTitleHint;
    if (buttons.systemMenu)
        flags |= Qt::WindowSystemMenuHint;
    if (buttons.close)
        flags |= Qt::WindowCloseButtonHint;
    if (buttons.minimise)
        flags |= Qt::WindowMinimizeButtonHint;
    if (buttons.maximise)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

void CaptionHints::Announce(QWidget* window, const CaptionButtons& buttons) {
    // Without a native window there is nothing to write to, and winId() below would create one as
    // a side effect.
    xcb_connection_t* connection = window && window->windowHandle() ? x11::Connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t hints = x11::Atom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    const std::array<uint32_t, 5> values{HINTS_FUNCTIONS | HINTS_DECORATIONS, Functions(buttons),
                                         Decorations(buttons), 0, 0};
    // The property's type is the same atom as its name, and the length counts 32-bit items (five),
    // not bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), hints, hints, 32,
                        static_cast<uint32_t>(values.size()), values.data());
    // xcb only queues the request; the flush sends it now.
    xcb_flush(connection);
}
