// Watches what the screen shows: under a compositing window manager the
// root window holds the composited picture, so each time something is drawn
// on the screen (the DAMAGE extension on the root window) the screen is read
// back (MIT-SHM) and the pixels of one colour are found. Takes the colour at
// X Y of WINDOW's own contents (whatever the screen shows of it yet), prints
// "ready COLOUR", then for each picture
// "picture N MS LEFT TOP RIGHT BOTTOM COUNT": its number, when it was read
// (milliseconds of the monotonic clock), the bounding box of the pixels of
// that colour (right and bottom exclusive; 0 0 0 0 with none) and how many
// there are. A test thus sees each picture the compositor
// showed, however short its life.
// Usage: x_screen_watch WINDOW X Y (on $DISPLAY)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    long count = 0;
};

Box FindColour(const XImage* image, unsigned long colour) {
    Box box{image->width, image->height, 0, 0, 0};
    for (int y = 0; y < image->height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < image->width; ++x) {
            if ((row[x] & 0xFFFFFF) != colour)
                continue;
            ++box.count;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box.count ? box : Box{};
}

double Milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WINDOW X Y\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XShmQueryExtension(display)) {
        std::fprintf(stderr, "the X server lacks DAMAGE or MIT-SHM\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    if (attributes.depth != 24 && attributes.depth != 32) {
        std::fprintf(stderr, "the screen's depth is %d, not 24\n", attributes.depth);
        return 1;
    }
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr,
                                    &segment, attributes.width, attributes.height);
    segment.shmid = shmget(IPC_PRIVATE, image->bytes_per_line * image->height, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr); // freed once both sides detach

    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XImage* sample = XGetImage(display, window, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1,
                               AllPlanes, ZPixmap);
    if (!sample) {
        std::fprintf(stderr, "cannot read window %s\n", argv[1]);
        return 1;
    }
    const unsigned long colour = XGetPixel(sample, 0, 0) & 0xFFFFFF;
    XDestroyImage(sample);
    const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
    std::printf("ready %06lx\n", colour);
    for (long picture = 0;; ++picture) {
        // Each picture is read after the drawing that announced it, and the
        // damage is taken away first, so drawing from now on is announced
        // again.
        XDamageSubtract(display, damage, None, None);
        XShmGetImage(display, root, image, 0, 0, AllPlanes);
        const Box box = FindColour(image, colour);
        std::printf("picture %ld %.1f %d %d %d %d %ld\n", picture, Milliseconds(), box.left,
                    box.top, box.right, box.bottom, box.count);
        std::fflush(stdout);
        XEvent event;
        do
            XNextEvent(display, &event);
        while (event.type != damageEvent + XDamageNotify);
        while (XPending(display))
            XNextEvent(display, &event);
    }
}
