#!/usr/bin/env python3
"""The program under a real window manager on Xvfb (openbox, or the one a
scenario's name begins with: GNOME's mutter and KDE Plasma's KWin as their
desktops run them on X11), which puts a frame and a title bar around each
window: the main dialog is centred on the screen and the About box and the
message boxes over it, each frame included; the owned windows keep off the
taskbar and the pager; the dialog is never left maximised or fullscreen,
whoever asks; each window tells the window manager the boxes and the frame
its template gives it; a click on the main dialog while the About box is
open leaves the keyboard with the About box.

Usage: window_manager.py --program PATH --closer PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import os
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
    openbox, manages the X server before the program starts; none does
    for a name that begins with "bare". For a name that begins with
    "gnomewayland" the program starts in a GNOME Wayland session instead:
    mutter's nested compositor, with the displays it gives its programs and
    no platform chosen, and the scenario reads the program's windows on
    mutter's Xwayland, where the program goes (mutter draws no title bars
    for Wayland windows)."""

    def start(self):
        self.start_x("%dx%dx24" % SCREEN)
        first = self.name.split("_", 1)[0]
        if first == "gnomewayland":
            self.manager = "mutter"
            self.join_wayland_session(window_managers.start_nested_mutter(self))
        else:
            self.manager = None if first == "bare" else first if first in WINDOW_MANAGERS else "openbox"
            if self.manager:
                window_managers.start(self, self.manager)
        self.start_program()

    def join_wayland_session(self, variables):
        """Makes the compositor's displays the session's, with no platform
        set, and waits until its window manager runs on its Xwayland."""
        self.env = harness.changed_env(self.env, dict(variables, QT_QPA_PLATFORM=None))
        self.display = variables["DISPLAY"]
        # The tests' own X connection takes Xwayland's cookie from this
        # process's environment.
        os.environ["XAUTHORITY"] = variables["XAUTHORITY"]
        wait_for(lambda: window_managers.supporting_name(self), "mutter to manage Xwayland's screen")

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


def scenario_focus_returns_to_the_dialog_after_the_about_box(s):
    """Once the About box closes, the main dialog has the keyboard again,
    without a click: Escape, pressed wherever the focus is, ends it."""
    about = open_about(s)
    s.key("Return")
    wait_for(lambda: about not in s.program_windows(), "Return to close the About box")
    wait_for(lambda: keyboard_focus(s) == int(s.window),
             "the main dialog to have the keyboard after the About box closed")
    s.run("xdotool", "key", "Escape")
    expect_ended(s, "Escape after the About box")


# Template styles, and the style of the kit's message boxes (a caption with
# a system menu and its close box, a fixed frame).
WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x80000, 0x40000, 0x20000, 0x10000
MESSAGE_BOX_STYLE = 0x80C80080
# The Motif hints' bits (Motif's MwmUtil.h) that name a box or the frame.
MOTIF_FUNCTIONS = {"resize": 1 << 1, "move": 1 << 2, "minimise": 1 << 3, "maximise": 1 << 4,
                   "close": 1 << 5}
MOTIF_DECORATIONS = {"resize": 1 << 2, "menu": 1 << 4, "minimise": 1 << 5, "maximise": 1 << 6}
MOTIF_FIELDS = 0x3  # functions and decorations both given
# What each window manager takes from the Motif hints into the actions it
# allows. openbox keeps minimising and maximising for its own keys and
# menus, whatever the hints say, and shows no button the decorations lack.
# KWin takes resizing (and with it maximising and fullscreen for a window
# without a sizing frame), and keeps a modal box minimisable, with its owner,
# by a rule of its own.
EVERY_ACTION = {"resize": "_NET_WM_ACTION_RESIZE", "minimise": "_NET_WM_ACTION_MINIMIZE",
                "maximise": "_NET_WM_ACTION_MAXIMIZE_HORZ"}
HONOURED_ACTIONS = {
    "openbox": {"resize": "_NET_WM_ACTION_RESIZE"},
    "kwin": {"resize": "_NET_WM_ACTION_RESIZE"},
    "icewm": EVERY_ACTION,
    "mutter": EVERY_ACTION,
}


def offered_by(style):
    """What a captioned window of `style` offers: its boxes (only beside a
    system menu) and its sizing frame."""
    menu = bool(style & WS_SYSMENU)
    return {name for name, shown in [
        ("move", True), ("menu", menu), ("close", menu),
        ("minimise", menu and style & WS_MINIMIZEBOX), ("maximise", menu and style & WS_MAXIMIZEBOX),
        ("resize", style & WS_THICKFRAME)] if shown}


def motif_hints(s, window):
    """(fields, functions, decorations) of the window's _MOTIF_WM_HINTS."""
    line = s.run("xprop", "-id", str(window), "_MOTIF_WM_HINTS")
    _, _, values = line.partition("=")
    if not values.strip():
        raise Failure("no _MOTIF_WM_HINTS on the window: %r" % line.strip())
    fields, functions, decorations = (int(value, 0) for value in values.split(",")[:3])
    return fields, ({name for name, bit in MOTIF_FUNCTIONS.items() if functions & bit},
                    {name for name, bit in MOTIF_DECORATIONS.items() if decorations & bit})


def allowed_actions(s, window):
    return parse_state(s.run("xprop", "-id", str(window), "_NET_WM_ALLOWED_ACTIONS"))


def expect_caption_of(s, window, style, what):
    offered = offered_by(style)
    fields, (functions, decorations) = motif_hints(s, window)
    expect(fields & MOTIF_FIELDS, MOTIF_FIELDS, "the Motif hints' fields of " + what)
    expect(functions, offered & set(MOTIF_FUNCTIONS), "the Motif functions of " + what)
    expect(decorations, offered & set(MOTIF_DECORATIONS), "the Motif decorations of " + what)
    honoured = HONOURED_ACTIONS[s.manager]
    expected = {atom for name, atom in honoured.items() if name in offered}
    # The window manager sets the allowed actions once it manages the window.
    if not harness.poll(lambda: allowed_actions(s, window) & set(honoured.values()) == expected,
                        timeout=5):
        raise Failure("%s allows %r of %r, expected %r" % (
            what, allowed_actions(s, window) & set(honoured.values()),
            sorted(honoured.values()), expected))


def scenario_caption_buttons_follow_the_templates(s):
    """The main dialog has a minimise box and a sizing frame, no maximise
    box; the About box and the F1 message box have neither box nor sizing
    frame: each says so in its Motif hints, and the window manager allows
    no more than that."""
    expect_caption_of(s, s.window, s.resources.main.style, "the main dialog")
    for name, opener, style in [("the About box", open_about, s.resources.about.style),
                                ("the F1 message box", open_help_box, MESSAGE_BOX_STYLE)]:
        owned = opener(s)
        expect_caption_of(s, owned, style, name)
        s.key("Return")
        wait_for(lambda: owned not in s.program_windows(), name + " to close")
    s.close_request()
    expect_ended(s, "the close request")


def click_owner(s):
    """A click on the main dialog's background, by its bottom left corner."""
    s.run("xdotool", "mousemove", "--window", s.window, "5", str(s.geometry()[1] - 5), "click", "1")


def activate_owner(s):
    """The main dialog activated as a taskbar does: a _NET_ACTIVE_WINDOW request."""
    s.run("xdotool", "windowactivate", s.window)


def focus_owner(s):
    """The keyboard focus put on the main dialog itself, as KWin and mutter
    do on a click, past the window manager (XSetInputFocus)."""
    s.run("xdotool", "windowfocus", "--sync", s.window)


def keyboard_focus(s):
    return int(s.run("xdotool", "getwindowfocus").strip())


def sync_with_manager(s, window):
    """Returns once the window manager has handled what was sent before:
    it handles requests in order, and grants and announces "above"."""
    for change, present in [("add", True), ("remove", False)]:
        s.run("wmctrl", "-i", "-r", str(window), "-b", change + ",above")
        wait_for(lambda: ("_NET_WM_STATE_ABOVE" in s.state(window)) == present,
                 "the window manager to %s 'above'" % change)


WAYS_TO_THE_OWNER = [("a click", click_owner), ("a taskbar's activation", activate_owner),
                     ("the keyboard focus", focus_owner)]


def expect_box_keeps_the_keyboard(s, ways):
    """With the About box open, each way to the main dialog gives the
    keyboard back to the About box: Enter and Escape then close it, and the
    main dialog stays (Enter there would end the program)."""
    for way, reach_owner in ways:
        for key in ["Return", "Escape"]:
            what = "%s after %s on the main dialog" % (key, way)
            about = open_about(s)
            wait_for(lambda: keyboard_focus(s) == int(about), "the About box to have the keyboard")
            reach_owner(s)
            if s.manager:
                sync_with_manager(s, about)
            s.wait_until_handled()
            wait_for(lambda: keyboard_focus(s) == int(about),
                     "the About box to have the keyboard again after %s on the main dialog" % way)
            s.key(key)
            wait_for(lambda: about not in s.program_windows(), what + " to close the About box")
            if s.program.poll() is not None:
                raise Failure(what + " ended the program")
    s.click(1000)
    s.type("1295")
    s.click(1001)
    expect(s.read(1002), "00000ZZ", "box 1002 after the About box")
    s.close_request()
    expect_ended(s, "the close request")


def scenario_modal_box_keeps_the_keyboard(s):
    expect_box_keeps_the_keyboard(s, WAYS_TO_THE_OWNER)


def bare_modal_box_keeps_the_keyboard(s):
    """On an X server without a window manager the focus alone can reach the
    main dialog; the About box takes it back."""
    expect_box_keeps_the_keyboard(s, [("the keyboard focus", focus_owner)])


# Every scenario runs under openbox, under the window managers of GNOME and
# KDE Plasma as a scenario named after each, and in GNOME's Wayland session.
DESKTOP_MANAGERS = ["mutter", "kwin", "gnomewayland"]
# Scenarios left out while the program has a fault there: none.
KNOWN_FAULTS = set()
# The caption's boxes also under icewm, which honours every Motif function.
ICEWM_SCENARIOS = ["caption_buttons_follow_the_templates", "modal_box_keeps_the_keyboard"]
SCENARIOS = dict(harness.scenarios_in(globals()),
                 **{"%s_%s" % (manager, name): scenario for manager in DESKTOP_MANAGERS
                    for name, scenario in harness.scenarios_in(globals()).items()
                    if "%s_%s" % (manager, name) not in KNOWN_FAULTS},
                 **{"icewm_" + name: harness.scenarios_in(globals())[name] for name in ICEWM_SCENARIOS},
                 bare_modal_box_keeps_the_keyboard=bare_modal_box_keeps_the_keyboard)

if __name__ == "__main__":
    sys.exit(harness.run_scenarios(SCENARIOS, Session, "--closer", "--resources"))
