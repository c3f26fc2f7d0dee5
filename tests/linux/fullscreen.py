#!/usr/bin/env python3
"""No window of the program ever shows a frame at the screen's size. Each
window (the main dialog, the About box, the F1 message box) is asked to go
fullscreen, and to be maximised, as a pager or a window manager's key asks,
under openbox, icewm, mutter and KWin. Two watches run meanwhile:
- x_frame_watch reports, in the X server's own order, the window's size,
  its _NET_WM_STATE and every rectangle drawn into it (the DAMAGE
  extension). While the window manager has the window at another size than
  its own, nothing may be drawn beyond the area of the window's own frame
  (the window manager itself redraws that area as it changes the frame).
- x_screen_watch reads the screen back after each change of it: what a
  compositing window manager (mutter, KWin) shows is its own picture of the
  windows, which the X server fills as it moves and resizes them, whatever
  the program draws. No picture may show the windows' background colour
  beyond the frames that the program's windows had before the request.
Afterwards the window is back at its size, in its place, and in neither
state.

A request is followed by a second one that every window manager grants and
announces (keep above): once that shows in the window's state, the window
manager has handled the first; then the scenario waits for the window to be
back, and takes the "above" state away again.

Usage: fullscreen.py --program PATH --closer PATH --resources PATH --watcher PATH --screen-watcher PATH --artifacts DIR [SCENARIO...]
"""

import queue
import re
import subprocess
import sys
import threading

import harness
import window_manager
from driver import expect_ended
from harness import TIMEOUT, Failure, wait_for
from window_manager import WINDOW_MANAGERS, open_about, open_help_box

ABOVE = "_NET_WM_STATE_ABOVE"
# What a pager or a window manager's key asks, through wmctrl, and the
# state atoms that stand for it.
REQUESTS = {
    "fullscreen": ("add,fullscreen", {"_NET_WM_STATE_FULLSCREEN"}),
    "maximise": ("add,maximized_vert,maximized_horz",
                 {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}),
}
# Where the screen still shows the window beyond its frame, for a frame or
# two, though the program never paints at the new size: as the window
# manager moves the frame to the screen's corner, the X server carries the
# window's last picture along, and the window manager shows it there before
# it reads the undo (README, "Fullscreen and maximise requests"). These are
# checked as the others are, but for the screen.
OWN_WINDOWS = ["main_dialog", "about_box", "help_message_box"]
KNOWN_SCREEN_FAULTS = {
    # openbox and icewm grant fullscreen to every window; openbox also
    # maximises the main dialog (it keeps maximising for its own keys).
    *("%s_%s_fullscreen" % (manager, name) for manager in ["openbox", "icewm", "kwin"]
      for name in OWN_WINDOWS),
    "openbox_main_dialog_maximise",
    # KWin maximises the main dialog too (it has a sizing frame), and wins
    # the race now and then.
    "kwin_main_dialog_maximise",
    # mutter grants fullscreen to a window with a sizing frame only, and
    # paints it (in software, some 20 ms) before it reads anything more.
    "mutter_main_dialog_fullscreen",
}


class FrameWatch:
    """x_frame_watch's reports on one window, read as they come."""

    def __init__(self, s, window):
        self.process = subprocess.Popen([s.options.watcher, str(window)], env=s.env,
                                        stdout=subprocess.PIPE, text=True)
        s.extra.append(self.process)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.size = self.state = None
        self.sizes_seen = []
        self.drawn = []  # (size of the window then, damaged rectangle)
        self.until(lambda: self.size and self.state is not None, "the watch to start")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.split())

    def until(self, condition, what):
        """Reads reports until `condition()` holds."""
        while not condition():
            try:
                words = self.lines.get(timeout=TIMEOUT)
            except queue.Empty:
                raise Failure("waited %d s for %s" % (TIMEOUT, what)) from None
            if words[0] == "size":
                self.size = (int(words[1]), int(words[2]))
                self.sizes_seen.append(self.size)
            elif words[0] == "state":
                self.state = set(words[1:])
            elif words[0] == "damage":
                self.drawn.append((self.size, tuple(int(word) for word in words[1:])))
            elif words[0] == "gone":
                raise Failure("the window went away while " + what)

    def stop(self):
        harness.stop_process(self.process)


class ScreenWatch:
    """x_screen_watch's pictures of the screen: where each one shows the
    colour that `window` has at `point` (in its own coordinates)."""

    def __init__(self, s, window, point):
        self.process = subprocess.Popen([s.options.screen_watcher, str(window), *map(str, point)],
                                        env=s.env,
                                        stdout=subprocess.PIPE, text=True)
        s.extra.append(self.process)
        self.ready = queue.Queue()
        self.pictures = []  # (milliseconds, (left, top, right, bottom))
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        try:
            self.ready.get(timeout=TIMEOUT)
        except queue.Empty:
            raise Failure("waited %d s for the screen watch to start" % TIMEOUT) from None

    def _read(self):
        for line in self.process.stdout:
            words = line.split()
            if words[0] == "ready":
                self.ready.put(words[1])
            elif words[0] == "picture":
                self.pictures.append((float(words[2]), tuple(int(word) for word in words[3:7])))

    def until_shown(self, area):
        """Waits for a picture that shows the colour over all of `area`: a
        compositor may show a new window some time after it is mapped."""
        if not harness.poll(lambda: self.pictures and not outside(area, self.pictures[-1][1]),
                            timeout=TIMEOUT):
            raise Failure("the screen never showed the window's colour over its area %r: %r"
                          % (area, self.pictures[-1:]))

    def stop(self):
        """Ends the watch once it has read the screen as it is now."""
        count = len(self.pictures)
        harness.poll(lambda: len(self.pictures) > count, timeout=1)
        harness.stop_process(self.process)
        self.reader.join(timeout=TIMEOUT)


def client_area(s, window):
    """(left, top, right, bottom) of the window's own area on the screen."""
    info = s.run("xwininfo", "-int", "-id", str(window))
    x, y, width, height = (int(re.search(pattern + r":\s+(-?\d+)", info).group(1)) for pattern in
                           ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    return x, y, x + width, y + height


def frames_of(s, windows):
    """(left, top, right, bottom) around the frames of `windows`."""
    rects = [s.frame(window) for window in windows]
    return (min(x for x, _, _, _ in rects), min(y for _, y, _, _ in rects),
            max(x + width for x, _, width, _ in rects), max(y + height for _, y, _, height in rects))


def outside(box, area):
    left, top, right, bottom = box
    return right > left and (left < area[0] or top < area[1] or right > area[2] or bottom > area[3])


def refuse(s, window, what, request):
    change, atoms = REQUESTS[request]
    size = s.client_size(window)
    frame = s.frame(window)
    frames = frames_of(s, s.program_windows())
    # The window's background colour, by its top left corner.
    screen = ScreenWatch(s, window, (2, 2))
    screen.until_shown(client_area(s, window))
    watch = FrameWatch(s, window)
    try:
        s.run("wmctrl", "-i", "-r", str(window), "-b", change)
        s.run("wmctrl", "-i", "-r", str(window), "-b", "add,above")
        watch.until(lambda: ABOVE in watch.state, "the window manager to handle the requests")
        watch.until(lambda: not atoms & watch.state and watch.size == size,
                    "%s to be back at its size, not %s" % (what, request))
        s.run("wmctrl", "-i", "-r", str(window), "-b", "remove,above")
        watch.until(lambda: ABOVE not in watch.state, "the window manager to take 'above' away")
    finally:
        watch.stop()
        screen.stop()
    granted = any(at != size for at in watch.sizes_seen)
    beyond = [(at, rect) for at, rect in watch.drawn if at != size and
              (rect[0] + rect[2] > frame[2] or rect[1] + rect[3] > frame[3])]
    shown = [(when, box) for when, box in screen.pictures if outside(box, frames)]
    print("%s, %s: %s another size, %d rectangles drawn while at another size, "
          "%d of them beyond its frame; %d pictures of the screen, %d of them with the "
          "window beyond the frames" % (
              what, request, "granted" if granted else "never at", sum(at != size for at, _ in watch.drawn),
              len(beyond), len(screen.pictures), len(shown)))
    if beyond:
        raise Failure("%s painted at the screen's size: %r" % (what, beyond[:5]))
    if shown and s.name in KNOWN_SCREEN_FAULTS:
        print("the screen showed it beyond the frames, as is known here")
    elif shown:
        raise Failure("the screen showed %s beyond the frames %r: %r"
                      % (what, frames, [box for _, box in shown[:5]]))
    if not harness.poll(lambda: s.frame(window) == frame, timeout=5):
        raise Failure("the frame of %s is %r after the request, was %r"
                      % (what, s.frame(window), frame))


def main_dialog(s, request):
    refuse(s, s.window, "the main dialog", request)
    s.click(1000)
    s.type("1295")
    s.click(1001)
    harness.expect(s.read(1002), "00000ZZ", "box 1002 after the refused request")


def owned_window(opener, what):
    def scenario(s, request):
        owned = opener(s)
        refuse(s, owned, what, request)
        s.key("Return")
        wait_for(lambda: owned not in s.program_windows(), what + " to close")
    return scenario


WINDOWS = {
    "main_dialog": main_dialog,
    "about_box": owned_window(open_about, "the About box"),
    "help_message_box": owned_window(open_help_box, "the F1 message box"),
}


def scenario_for(check, request):
    def scenario(s):
        check(s, request)
        s.close_request()
        expect_ended(s, "the close request")
    return scenario


SCENARIOS = {"%s_%s_%s" % (manager, name, request): scenario_for(check, request)
             for manager in WINDOW_MANAGERS for name, check in WINDOWS.items() for request in REQUESTS}

if __name__ == "__main__":
    sys.exit(harness.run_scenarios(SCENARIOS, window_manager.Session, "--closer", "--resources",
                                   "--watcher", "--screen-watcher"))
