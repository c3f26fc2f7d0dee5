#!/usr/bin/env python3
"""The program under a real window manager (openbox on Xvfb), which puts a
frame and a title bar around each window: the main dialog is centred on the
screen and the About box over it, each frame included.

Usage: window_manager.py --program PATH --closer PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import os
import re
import subprocess
import sys

import driver
import harness
from driver import expect_ended
from harness import Failure, wait_for

SCREEN = (1280, 800)
# The About box's frame is a few pixels smaller than the main dialog's (no
# resizing border), and only the owner's frame is known when it is placed.
ABOUT_TOLERANCE = 3


class Session(driver.Session):
    """openbox manages the X server before the program starts."""

    def start(self):
        self.start_x("%dx%dx24" % SCREEN)
        # openbox keeps files of its own; the program's HOME must stay empty.
        openbox_home = os.path.join(self.runtime, "openbox")
        os.mkdir(openbox_home)
        self.extra.append(subprocess.Popen(["openbox"], env=dict(self.env, HOME=openbox_home),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                 check=False),
                 "openbox to manage the screen")
        self.start_program()

    def frame(self, window):
        """The rectangle (x, y, width, height) of the window's frame: its
        ancestor just below the root window."""
        root = self.run("xwininfo", "-root", "-int")
        root_id = re.search(r"Window id: (\d+)", root).group(1)
        while True:
            tree = self.run("xwininfo", "-children", "-int", "-id", str(window))
            parent = re.search(r"Parent window id: (\d+)", tree).group(1)
            if parent == root_id:
                break
            window = parent
        info = self.run("xwininfo", "-int", "-id", str(window))
        return tuple(int(re.search(pattern + r":\s+(-?\d+)", info).group(1)) for pattern in
                     ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def client_size(self, window):
        info = self.run("xwininfo", "-int", "-id", str(window))
        return tuple(int(re.search(pattern + r":\s+(\d+)", info).group(1))
                     for pattern in ("Width", "Height"))


def centre(rect):
    x, y, width, height = rect
    return x + width / 2, y + height / 2


def off_centre(rect, area_centre):
    (x, y), (cx, cy) = centre(rect), area_centre
    return abs(x - cx), abs(y - cy)


def scenario_dialogs_are_centred_with_their_frames(s):
    frame = s.frame(s.window)
    if frame[2:] == s.client_size(s.window):
        raise Failure("openbox put no frame around the dialog: %r" % (frame,))
    screen_centre = (SCREEN[0] / 2, SCREEN[1] / 2)
    # The frame is known once the window shows; the dialog is centred again then.
    if not harness.poll(lambda: max(off_centre(s.frame(s.window), screen_centre)) <= 1, timeout=5):
        raise Failure("the main dialog's frame %r is not centred on the %dx%d screen"
                      % (s.frame(s.window), *SCREEN))
    main_frame = s.frame(s.window)
    about = s.open_about_box(s.right_click_background)
    about_frame = s.frame(about)
    if max(off_centre(about_frame, centre(main_frame))) > ABOUT_TOLERANCE:
        raise Failure("the About box's frame %r is not centred over the dialog's %r"
                      % (about_frame, main_frame))
    s.key("Return")
    wait_for(lambda: about not in s.windows(s.resources.about.title), "the About box to close")
    s.close_request()
    expect_ended(s, "the close request")


if __name__ == "__main__":
    sys.exit(harness.run_scenarios(harness.scenarios_in(globals()), Session,
                                   "--closer", "--resources"))
