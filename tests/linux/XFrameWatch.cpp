// Watches one window on the X server: prints "ready", then "size W H" each
// time the window's size changes (ConfigureNotify), "state ATOM..." each
// time its _NET_WM_STATE changes, and "damage X Y W H" for each rectangle
// drawn into it (the DAMAGE extension, raw rectangles), all in the order the
// server reports them, so a test can tell what was painted at which size and
// in which state. Ends with "gone" when the window is destroyed.
// Usage: x_frame_watch WINDOW (on $DISPLAY)

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <cstdlib>

namespace {

void PrintState(Display* display, Window window, Atom state) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::printf("state");
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, atoms[i]);
            std::printf(" %s", name ? name : "?");
            XFree(name);
        }
    }
    if (data)
        XFree(data);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW\n", argv[0]);
        return 2;
    }
    // The window may go while its state is read; that ends nothing.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "no window %s\n", argv[1]);
        return 1;
    }
    int width = attributes.width;
    int height = attributes.height;
    std::printf("ready\nsize %d %d\n", width, height);
    PrintState(display, window, state);
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ConfigureNotify && event.xconfigure.window == window &&
            (event.xconfigure.width != width || event.xconfigure.height != height)) {
            width = event.xconfigure.width;
            height = event.xconfigure.height;
            std::printf("size %d %d\n", width, height);
        } else if (event.type == PropertyNotify && event.xproperty.atom == state) {
            PrintState(display, window, state);
        } else if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
            std::printf("gone\n");
            std::fflush(stdout);
            return 0;
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
            std::printf("damage %d %d %d %d\n", damage->area.x, damage->area.y, damage->area.width,
                        damage->area.height);
        }
        std::fflush(stdout);
    }
}
