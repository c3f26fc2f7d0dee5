#!/usr/bin/env python3
"""End-to-end tests on Wayland: the real program on Qt's Wayland platform,
inside a weston compositor nested in Xvfb (weston's X11 backend gives it a
keyboard, driven with xdotool). What the program tells the compositor is
read from the Wayland protocol log that the client writes with
WAYLAND_DEBUG=1: its app id, its size limits, the parent each owned window
names, the requests it makes.

Usage: wayland.py --program PATH --app-id ID --resources PATH --artifacts DIR [SCENARIO...]
"""

import os
import re
import subprocess
import sys
import time

import harness
from harness import TIMEOUT, Failure, expect

# "[2232272.069]  -> xdg_toplevel@37.set_parent(xdg_toplevel@19)": a request
# the client sends; lines without the arrow are events it receives. The time
# is padded with spaces to seven digits before the point.
REQUEST = re.compile(r"^\[ *[\d.]+\]\s+-> (\w+)@(\d+)\.(\w+)\((.*)\)$", re.MULTILINE)
# "[2232277.565] wl_keyboard@7.enter(22, wl_surface@36, array[4])", or leave.
KEYBOARD_FOCUS = re.compile(r"^\[ *[\d.]+\] wl_keyboard@\d+\.(enter|leave)\(\d+, (\w+@\d+|nil)", re.MULTILINE)


class Session(harness.Desktop):
    """Xvfb, weston on it, and the program on weston."""

    def __init__(self, options, name):
        super().__init__(options, name)
        self.resources = options.resources
        self.log = os.path.join(self.runtime, "client.log")
        self.program = None
        self.grace = 5

    def start(self):
        self.start_x()
        socket = "quandrel-" + str(os.getpid())
        self.extra.append(subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--socket=" + socket, "--idle-time=0",
             "--use-pixman", "--width=1024", "--height=768"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.wait_for(lambda: os.path.exists(os.path.join(self.runtime, socket)), "weston's socket")
        env = harness.changed_env(self.env, {"DISPLAY": None, "WAYLAND_DISPLAY": socket,
                                             "QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "1"})
        with open(self.log, "w") as log:
            self.program = subprocess.Popen([self.options.program], env=env,
                                            stdout=subprocess.DEVNULL, stderr=log)
        self.extra.append(self.program)
        self.main = self.wait_for(lambda: self.toplevel(self.resources.main.caption), "the main window")
        # The compositor gives the keyboard to the window it has just mapped.
        self.wait_for_keyboard(self.main)

    def evidence(self):
        return "protocol log: " + self.keep(self.log, "wayland-%s.log" % self.name)

    def wait_for(self, find, what, timeout=TIMEOUT):
        return harness.wait_for(find, what, timeout, process=self.program)

    def protocol(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def requests(self, method=None, target=None):
        """(interface@id, method, arguments) of each request sent, in order."""
        found = []
        for interface, number, name, arguments in REQUEST.findall(self.protocol()):
            who = "%s@%s" % (interface, number)
            if (method is None or name == method) and (target is None or who == target):
                found.append((who, name, arguments))
        return found

    def toplevel(self, title):
        """The newest toplevel titled `title`, as "xdg_toplevel@N"."""
        titled = [who for who, _, arguments in self.requests("set_title")
                  if arguments == '"%s"' % title]
        return titled[-1] if titled else None

    def surface_of(self, toplevel):
        """The wl_surface behind an xdg_toplevel."""
        xdg_surface = [who for who, _, arguments in self.requests("get_toplevel")
                       if arguments == "new id " + toplevel][-1]
        return [arguments.split(", ")[1] for _, _, arguments in self.requests("get_xdg_surface")
                if arguments.startswith("new id %s," % xdg_surface)][-1]

    def wait_for_keyboard(self, toplevel):
        surface = self.surface_of(toplevel)

        def focused():
            changes = KEYBOARD_FOCUS.findall(self.protocol())
            return bool(changes) and changes[-1] == ("enter", surface)
        self.wait_for(focused, "the keyboard focus on " + toplevel)

    def key(self, key):
        subprocess.run(["xdotool", "key", key], env=self.env, check=True, timeout=TIMEOUT)

    def chord(self, *keys):
        """Holds the keys down together a moment, as a hand does."""
        subprocess.run(["xdotool", "keydown", "--delay", "50", *keys], env=self.env, check=True,
                       timeout=TIMEOUT)
        time.sleep(0.2)
        subprocess.run(["xdotool", "keyup", "--delay", "50", *reversed(keys)], env=self.env,
                       check=True, timeout=TIMEOUT)

    def open_system_menu(self):
        """Alt+Space, and waits until the menu is up: the program has asked
        for a popup and taken the compositor's answer."""
        popups = len(self.requests("get_popup"))
        self.chord("alt", "space")
        self.wait_for(lambda: len(self.requests("get_popup")) > popups, "the system menu")

        def acknowledged():
            sent = self.requests()
            asked = max(i for i, (_, name, _) in enumerate(sent) if name == "get_popup")
            return any(name == "ack_configure" and who == sent[asked][0]
                       for who, name, _ in sent[asked:])
        self.wait_for(acknowledged, "the system menu to show")

    def ended(self):
        return harness.wait_exit(self.program)


def last_argument(session, method, target):
    sent = session.requests(method, target)
    if not sent:
        raise Failure("%s never sent %s" % (target, method))
    return sent[-1][2]


def window_geometry(session):
    """The main window's last xdg_surface geometry: Qt sends it as it draws."""
    return session.requests("set_window_geometry")[-1][2]


# --- scenarios -----------------------------------------------------------
def scenario_app_id_is_the_desktop_entry(s):
    expect(last_argument(s, "set_app_id", s.main), '"%s"' % s.options.app_id, "the app id")
    s.key("Escape")
    expect(s.ended(), True, "Escape ends the program")


def scenario_window_keeps_its_size(s):
    minimum = last_argument(s, "set_min_size", s.main)
    expect(last_argument(s, "set_max_size", s.main), minimum, "largest size")
    if minimum == "0, 0":
        raise Failure("no size limits sent")
    before = window_geometry(s)
    # The compositor's own maximise (weston: Super+Shift+M) is refused.
    s.chord("super", "shift", "m")
    s.wait_for(lambda: s.requests("unset_maximized", s.main), "the window to refuse maximising")
    expect(window_geometry(s), before, "window geometry after the compositor maximised it")
    s.key("Escape")
    expect(s.ended(), True, "Escape ends the program")


def scenario_owned_windows_name_their_owner(s):
    s.open_system_menu()
    s.key(s.resources.about_key)
    about = s.wait_for(lambda: s.toplevel(s.resources.about.caption), "the About box")
    expect(last_argument(s, "set_parent", about), s.main, "the About box's parent")
    expect(last_argument(s, "set_app_id", about), '"%s"' % s.options.app_id, "the About box's app id")
    s.wait_for_keyboard(about)
    s.key("Escape")
    s.wait_for(lambda: s.requests("destroy", about), "the About box to close")
    s.wait_for_keyboard(s.main)
    # F1: the help viewer fails and says so in a message box.
    s.key("F1")
    box = s.wait_for(lambda: [who for who, _, _ in s.requests("set_parent")
                              if who != about and who != s.main], "the message box")[-1]
    expect(last_argument(s, "set_parent", box), s.main, "the message box's parent")
    s.wait_for_keyboard(box)
    s.key("Return")
    s.wait_for(lambda: s.requests("destroy", box), "the message box to close")
    s.wait_for_keyboard(s.main)
    s.key("Escape")
    expect(s.ended(), True, "Escape ends the program")


def scenario_system_menu_moves(s):
    s.open_system_menu()
    s.key("m")
    s.wait_for(lambda: s.requests("move", s.main), "a move request for the main window")
    s.key("Escape")
    expect(s.ended(), True, "Escape ends the program")


if __name__ == "__main__":
    sys.exit(harness.run_scenarios(
        harness.scenarios_in(globals()), Session, "--resources",
        optional=lambda parser: parser.add_argument("--app-id", required=True)))
