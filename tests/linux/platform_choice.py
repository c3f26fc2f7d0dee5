#!/usr/bin/env python3
"""End-to-end tests of the platform the program picks where a Wayland
compositor and an X server are both there, as in a Wayland session with
Xwayland: a headless weston (WAYLAND_DISPLAY) beside Xvfb (DISPLAY). weston
offers no server-side decorations (zxdg_decoration_manager_v1), so the
program, left to choose, runs through X11: its window appears on the X
server. A platform the user sets in QT_QPA_PLATFORM is kept. What the program
says to the compositor is read from its Wayland protocol log
(WAYLAND_DEBUG=1).

Usage: platform_choice.py --program PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import os
import re
import subprocess
import sys

import harness
from harness import TIMEOUT, Failure, expect

# "[2232272.069]  -> xdg_wm_base@12.get_xdg_surface(new id xdg_surface@20, wl_surface@18)"
SURFACE_REQUEST = re.compile(r"-> xdg_wm_base@\d+\.get_xdg_surface\(")
# "[2232271.002] wl_registry@2.global(14, "xdg_wm_base", 3)": an event the client receives.
GLOBAL_EVENT = re.compile(r'wl_registry@\d+\.global\(\d+, "(\w+)", \d+\)')


class Session(harness.Desktop):
    """Xvfb, a headless weston, and the program with both displays set."""

    def __init__(self, options, name):
        super().__init__(options, name)
        self.log = os.path.join(self.runtime, "client.log")
        self.program = None
        self.grace = 5

    def start(self):
        self.start_x()
        self.socket = "quandrel-choice-" + str(os.getpid())
        self.extra.append(subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=" + self.socket, "--idle-time=0"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.wait_for(lambda: os.path.exists(os.path.join(self.runtime, self.socket)), "weston's socket")

    def run_program(self, platform, display=None):
        """Starts the program on both displays; `platform` is the user's
        QT_QPA_PLATFORM, or None for none; `display`, if given, replaces
        the X server's."""
        env = harness.changed_env(self.env, {"WAYLAND_DISPLAY": self.socket, "QT_QPA_PLATFORM": platform,
                                             "WAYLAND_DEBUG": "1", "DISPLAY": display or self.display})
        with open(self.log, "w") as log:
            self.program = subprocess.Popen([self.options.program], env=env,
                                            stdout=subprocess.DEVNULL, stderr=log)
        self.extra.append(self.program)

    def evidence(self):
        return "protocol log: %s, screenshot: %s" % (
            self.keep(self.log, "platform-choice-%s.log" % self.name), self.screenshot())

    def wait_for(self, find, what, timeout=TIMEOUT):
        return harness.wait_for(find, what, timeout, process=self.program)

    def protocol(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def x_windows(self, title):
        """The visible X windows titled `title`."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
                               env=self.env, capture_output=True, text=True, timeout=TIMEOUT)
        return found.stdout.split()

    def wayland_title_set(self, title):
        return '.set_title("%s")' % title in self.protocol()


# --- scenarios -----------------------------------------------------------
def scenario_undecorating_compositor_gets_x11(s):
    s.run_program(None)
    caption = s.options.resources.main.caption
    window = s.wait_for(lambda: s.x_windows(caption), "the main window on the X server")[0]
    # The program asked the compositor for its globals, and made no surface there.
    offered = GLOBAL_EVENT.findall(s.protocol())
    if "xdg_wm_base" not in offered:
        raise Failure("the compositor's globals were never read (got %s)" % offered)
    expect("zxdg_decoration_manager_v1" in offered, False, "weston offering server-side decorations")
    expect(bool(SURFACE_REQUEST.search(s.protocol())), False, "a Wayland window made")
    # A working X11 program: Escape on its focused window ends it.
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Escape"], env=s.env,
                   check=True, timeout=TIMEOUT)
    expect(harness.wait_exit(s.program), True, "Escape ends the program")
    expect(s.program.returncode, 0, "exit status")


def scenario_unreachable_x_server_leaves_wayland(s):
    # DISPLAY names an X server that is not there: Qt tries Wayland next.
    s.run_program(None, display=":65001")
    caption = s.options.resources.main.caption
    s.wait_for(lambda: s.wayland_title_set(caption), "the main window on Wayland")
    expect(s.program.poll(), None, "the program's exit status (still running)")


def scenario_users_wayland_wins(s):
    s.run_program("wayland")
    caption = s.options.resources.main.caption
    s.wait_for(lambda: s.wayland_title_set(caption), "the main window on Wayland")
    expect(s.x_windows(caption), [], "X windows of the program")


def scenario_users_xcb_wins(s):
    s.run_program("xcb")
    caption = s.options.resources.main.caption
    s.wait_for(lambda: s.x_windows(caption), "the main window on the X server")
    # The user's choice is not second-guessed: no connection to the compositor.
    expect(s.protocol().strip(), "", "the program's Wayland protocol log")


if __name__ == "__main__":
    sys.exit(harness.run_scenarios(harness.scenarios_in(globals()), Session, "--resources"))
