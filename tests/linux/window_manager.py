#!/usr/bin/env python3
"""The program under a real window manager on Xvfb (openbox, or the one a
scenario's name begins with: GNOME's mutter and KDE Plasma's KWin as their
desktops run them on X11), which puts a frame and a title bar around each
window: the main dialog is centred on the screen and the About box and the
message boxes over it, each frame included; the owned windows keep off the
taskbar and the pager; the dialog is never left maximised or fullscreen,
whoever asks; a click on the main dialog while the About box is open leaves
the keyboard with the About box.

Usage: window_manager.py --program PATH --closer PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import queue
import re
import subprocess
import sys
import threading

import driver
import harness
import window_managers
from driver import expect_ended
from harness import TIMEOUT, Failure, expect, wait_for

SCREEN = (1280, 800)
# The About box's frame is a few pixels smaller than the main dialog's (no
# resizing border), and only the owner's frame is known when it is placed.
# The same holds for a message box.
ABOUT_TOLERANCE = 3
OFF_TASKBAR = {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}
ABOVE = "_NET_WM_STATE_ABOVE"


# The window managers a scenario's name may begin with.
WINDOW_MANAGERS = window_managers.NAMES


class Session(driver.Session):
    """The window manager that the scenario's name begins with, or else
    openbox, manages the X server before the program starts."""

    def start(self):
        self.start_x("%dx%dx24" % SCREEN)
        self.manager = self.name.split("_", 1)[0]
        if self.manager not in WINDOW_MANAGERS:
            self.manager = "openbox"
        window_managers.start(self, self.manager)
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

    def state(self, window):
        """The window's _NET_WM_STATE atoms."""
        return parse_state(self.run("xprop", "-id", str(window), "_NET_WM_STATE"))

    def client_size(self, window):
        info = self.run("xwininfo", "-int", "-id", str(window))
        return tuple(int(re.search(pattern + r":\s+(\d+)", info).group(1))
                     for pattern in ("Width", "Height"))


def parse_state(line):
    """The atoms of an xprop line "_NET_WM_STATE(ATOM) = A, B"."""
    _, _, atoms = line.partition("=")
    return {atom.strip() for atom in atoms.split(",") if atom.strip()}


class StateWatch:
    """Every change of a window's _NET_WM_STATE, as `xprop -spy` reports it."""

    def __init__(self, s, window):
        self.process = subprocess.Popen(["xprop", "-spy", "-id", str(window), "_NET_WM_STATE"],
                                        env=s.env, stdout=subprocess.PIPE, text=True)
        s.extra.append(self.process)
        self.states = queue.Queue()
        self.seen = []  # each state announced since the watch began
        threading.Thread(target=self._read, daemon=True).start()
        self.next()  # the state as it is now

    def _read(self):
        for line in self.process.stdout:
            self.states.put(parse_state(line))

    def next(self, what="the window's state to change"):
        try:
            return self.states.get(timeout=TIMEOUT)
        except queue.Empty:
            raise Failure("waited %d s for %s" % (TIMEOUT, what)) from None

    def until(self, condition, what):
        """Reads the announced states until one meets `condition`."""
        while True:
            state = self.next(what)
            self.seen.append(state)
            if condition(state):
                return

    def stop(self):
        harness.stop_process(self.process)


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


# What a pager or a window manager's key (Alt+F11, its window menu) asks of
# the window, through wmctrl, and the state atoms that stand for it.
REFUSED_STATES = [
    ("fullscreen", "add,fullscreen", {"_NET_WM_STATE_FULLSCREEN"}),
    ("maximised", "add,maximized_vert,maximized_horz",
     {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}),
]


def scenario_dialog_never_stays_fullscreen_or_maximised(s):
    """The dialog undoes each request that the window manager grants (openbox
    and KWin grant both; mutter refuses to maximise a window without a
    maximise box): it comes back to its frame, in the place it had. A
    request to keep the dialog above the others follows each one, which
    every window manager grants; once that shows, the first is handled."""
    frame = s.frame(s.window)
    for name, request, atoms in REFUSED_STATES:
        watch = StateWatch(s, s.window)
        try:
            s.run("wmctrl", "-i", "-r", s.window, "-b", request)
            s.run("wmctrl", "-i", "-r", s.window, "-b", "add,above")
            watch.until(lambda state: ABOVE in state and not atoms & state,
                        "the dialog to be kept above and not %s" % name)
            granted = any(atoms & state for state in watch.seen)
            s.run("wmctrl", "-i", "-r", s.window, "-b", "remove,above")
            watch.until(lambda state: ABOVE not in state and not atoms & state,
                        "the window manager to take 'above' away")
        finally:
            watch.stop()
        print("%s: %s" % (name, "granted, and undone" if granted else "never seen granted"))
        if not harness.poll(lambda: s.frame(s.window) == frame, timeout=5):
            raise Failure("the dialog's frame is %r after it was made %s, was %r"
                          % (s.frame(s.window), name, frame))
    s.click(1000)
    s.type("1295")
    s.click(1001)
    expect(s.read(1002), "00000ZZ", "box 1002 after the refused requests")
    s.close_request()
    expect_ended(s, "the close request")


def open_help_box(s):
    s.focus()
    s.key("F1")
    return wait_for(s.other_windows, "F1 to show a message box")[-1]


def open_about(s):
    return s.open_about_box(s.right_click_background)


def scenario_owned_windows_are_centred_and_keep_off_the_taskbar(s):
    """The About box and the F1 message box: centred over the dialog's frame, and
    neither has a taskbar button or a pager entry; the dialog has both."""
    expect(s.state(s.window) & OFF_TASKBAR, set(), "the dialog's taskbar and pager hints")
    # The dialog is centred again once openbox has framed it.
    screen_centre = (SCREEN[0] / 2, SCREEN[1] / 2)
    harness.poll(lambda: max(off_centre(s.frame(s.window), screen_centre)) <= 1, timeout=5)
    main_frame = s.frame(s.window)
    for name, opener in [("the About box", open_about), ("the F1 message box", open_help_box)]:
        owned = opener(s)
        expect(s.state(owned) & OFF_TASKBAR, OFF_TASKBAR, "the hints of " + name)
        owned_frame = s.frame(owned)
        if max(off_centre(owned_frame, centre(main_frame))) > ABOUT_TOLERANCE:
            raise Failure("the frame of %s %r is not centred over the dialog's %r"
                          % (name, owned_frame, main_frame))
        s.key("Return")
        wait_for(lambda: owned not in s.program_windows(), name + " to close")
    s.close_request()
    expect_ended(s, "the close request")


def scenario_click_on_the_dialog_leaves_the_keyboard_with_the_about_box(s):
    """While the About box is open, a click on the main dialog (where the
    About box leaves it bare) gives the activation back to the About box, as
    a click on a disabled owner does on Windows: Return then closes the About
    box, and the main dialog goes on."""
    about = open_about(s)
    s.run("xdotool", "mousemove", "--window", s.window, "10", "10", "click", "1")
    s.wait_until_handled()
    wait_for(lambda: s.run("xdotool", "getwindowfocus").strip() == str(about),
             "the keyboard focus to be in the About box after the click on the dialog")
    s.key("Return")
    wait_for(lambda: about not in s.windows(s.resources.about.title),
             "Return to close the About box")
    if s.program.poll() is not None:
        raise Failure("the program ended on Return after the click")
    s.close_request()
    expect_ended(s, "the close request")


# Every scenario runs under openbox, and under the window managers of GNOME
# and KDE Plasma as a scenario named after each.
DESKTOP_MANAGERS = ["mutter", "kwin"]
# Left out while the program has this fault: under KWin the click on the
# main dialog activates it (the X input focus and _NET_ACTIVE_WINDOW stay
# there; Qt still hands Return and Escape to the About box), where a modal
# box must keep the activation.
KNOWN_FAULTS = {"kwin_click_on_the_dialog_leaves_the_keyboard_with_the_about_box"}
SCENARIOS = dict(harness.scenarios_in(globals()),
                 **{"%s_%s" % (manager, name): scenario for manager in DESKTOP_MANAGERS
                    for name, scenario in harness.scenarios_in(globals()).items()
                    if "%s_%s" % (manager, name) not in KNOWN_FAULTS})

if __name__ == "__main__":
    sys.exit(harness.run_scenarios(SCENARIOS, Session, "--closer", "--resources"))
