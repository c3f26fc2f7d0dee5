#!/usr/bin/env python3
"""No window of the program ever shows a frame at the screen's size. Each
window (the main dialog, the About box, the F1 message box) is asked to go
fullscreen, as a pager or a window manager's key asks, under openbox,
icewm, mutter and KWin. x_frame_watch reports, in the X server's own order,
the window's size, its _NET_WM_STATE and every rectangle drawn into it (the
DAMAGE extension). While the window manager has the window at another size
than its own, nothing may be drawn beyond the area of the window's own
frame (the window manager itself redraws that area as it changes the
frame); afterwards the window is back at its size, in its place, and not
fullscreen.

A fullscreen request is followed by a second one that every window manager
grants and announces (keep above): once that shows in the window's state,
the window manager has handled the first; then the scenario waits for the
window to be back, and takes the "above" state away again.

Usage: fullscreen.py --program PATH --closer PATH --resources PATH --watcher PATH --artifacts DIR [SCENARIO...]
"""

import queue
import subprocess
import sys
import threading

import harness
import window_manager
from driver import expect_ended
from harness import TIMEOUT, Failure, wait_for
from window_manager import SCREEN, WINDOW_MANAGERS, open_about, open_help_box

FULLSCREEN = "_NET_WM_STATE_FULLSCREEN"
ABOVE = "_NET_WM_STATE_ABOVE"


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


def refuse_fullscreen(s, window, what):
    size = s.client_size(window)
    frame = s.frame(window)
    watch = FrameWatch(s, window)
    try:
        s.run("wmctrl", "-i", "-r", str(window), "-b", "add,fullscreen")
        s.run("wmctrl", "-i", "-r", str(window), "-b", "add,above")
        watch.until(lambda: ABOVE in watch.state, "the window manager to handle the requests")
        watch.until(lambda: FULLSCREEN not in watch.state and watch.size == size,
                    "%s to be back at its size, not fullscreen" % what)
        s.run("wmctrl", "-i", "-r", str(window), "-b", "remove,above")
        watch.until(lambda: ABOVE not in watch.state, "the window manager to take 'above' away")
    finally:
        watch.stop()
    granted = SCREEN in watch.sizes_seen
    beyond = [(at, rect) for at, rect in watch.drawn if at != size and
              (rect[0] + rect[2] > frame[2] or rect[1] + rect[3] > frame[3])]
    print("%s: %s at the screen's size, %d rectangles drawn while at another size, "
          "%d of them beyond its frame" % (what, "was" if granted else "was never",
                                          sum(at != size for at, _ in watch.drawn), len(beyond)))
    if beyond:
        raise Failure("%s painted at the screen's size: %r" % (what, beyond[:5]))
    if not harness.poll(lambda: s.frame(window) == frame, timeout=5):
        raise Failure("the frame of %s is %r after the request, was %r"
                      % (what, s.frame(window), frame))


def main_dialog(s):
    refuse_fullscreen(s, s.window, "the main dialog")
    s.click(1000)
    s.type("1295")
    s.click(1001)
    harness.expect(s.read(1002), "00000ZZ", "box 1002 after the refused request")


def owned_window(opener, what):
    def scenario(s):
        owned = opener(s)
        refuse_fullscreen(s, owned, what)
        s.key("Return")
        wait_for(lambda: owned not in s.program_windows(), what + " to close")
    return scenario


WINDOWS = {
    "main_dialog": main_dialog,
    "about_box": owned_window(open_about, "the About box"),
    "help_message_box": owned_window(open_help_box, "the F1 message box"),
}


def scenario_for(check):
    def scenario(s):
        check(s)
        s.close_request()
        expect_ended(s, "the close request")
    return scenario


SCENARIOS = {"%s_%s" % (manager, name): scenario_for(check)
             for manager in WINDOW_MANAGERS for name, check in WINDOWS.items()}

if __name__ == "__main__":
    sys.exit(harness.run_scenarios(SCENARIOS, window_manager.Session, "--closer", "--resources", "--watcher"))
