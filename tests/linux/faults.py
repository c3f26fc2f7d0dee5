#!/usr/bin/env python3
"""End-to-end tests of faults and a hostile machine: memory running out
during a paste, no window system to start on, a screen smaller than the
dialog, quick right-clicks. The real program on Xvfb, driven with xdotool
and xclip; each scenario gets its own X server and a fresh HOME that must
stay empty.

Usage: faults.py --program PATH --closer PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import resource
import subprocess
import sys

import driver
import harness
from driver import expect_ended
from harness import Failure, expect, wait_for

MiB = 1024 * 1024
SMALL_SCREEN = "640x480x24"
# Scenarios on a screen of their own size, and those that start the program themselves.
SCREENS = {"small_screen_keeps_the_dialog_inside": SMALL_SCREEN}
STARTING_THEIR_OWN = {"paste_when_memory_is_short", "no_window_system_ends_with_one_line"}


class Session(driver.Session):
    """A session whose X screen a scenario picks."""

    def __init__(self, options, name):
        super().__init__(options, name)
        self.starts_program = name not in STARTING_THEIR_OWN

    def start(self):
        self.start_x(SCREENS.get(self.name, "1280x800x24"))
        if self.starts_program:
            self.start_program()

    def limit_memory(self, soft):
        resource.prlimit(self.program.pid, resource.RLIMIT_AS, (soft, resource.RLIM_INFINITY))

    def offer(self, selection, size):
        """Puts `size` bytes of the digit 7, on one line, into a selection,
        and waits until the new xclip serves it: the xclip started here goes
        to the background and may take the selection only later."""
        self.serve(b"7" * size, selection)

        def served():
            read = subprocess.run(["xclip", "-o", "-selection", selection], env=self.env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60)
            return len(read.stdout) == size
        wait_for(served, "xclip to take the %s selection" % selection, 60, interval=0.1)

    def menus(self):
        found = self.run("xdotool", "search", "--onlyvisible", "--class", "Quandrel", check=False)
        return [w for w in found.split() if w != self.window]


def expect_running(s, after):
    if s.program.poll() is not None:
        raise Failure("the program ended (status %s) after %s" % (s.program.returncode, after))


def expect_memory_report(s, after):
    """The report's message box comes up and is closed with Enter."""
    wait_for(lambda: s.other_windows() or s.program.poll() is not None,
             "a message box titled Quandrel after " + after, interval=0.1)
    expect_running(s, after)
    s.key("Return")
    wait_for(lambda: not s.other_windows(), "the message box to close after " + after, 5,
             interval=0.1)
    s.focus()


# --- scenarios -----------------------------------------------------------
def scenario_paste_when_memory_is_short(s):
    # Started under a 600 MiB address-space limit, as `ulimit -v` sets it.
    # For the paste itself, the limit leaves 150 MiB beyond what the program
    # holds: reading 100 MiB of text from the clipboard needs more.
    s.address_space = 600 * MiB
    s.start_program()
    s.click(1000)
    s.type("12")
    s.offer("clipboard", 100 * MiB)
    s.offer("primary", 100 * MiB)
    s.limit_memory(s.status("VmSize") + 150 * MiB)
    s.key("End", "ctrl+v")
    expect_memory_report(s, "Ctrl+V")
    s.click(1000, button=2)
    expect_memory_report(s, "the middle button")
    s.limit_memory(resource.RLIM_INFINITY)
    expect(s.read(1000), "12", "box 1000 after two failed pastes")
    s.end_selection_servers()
    # With memory enough, a big paste takes what fits. (4 MiB rather than
    # 100: on a loaded machine Qt gives up on a clipboard transfer that
    # stalls for a few seconds, and the paste would bring nothing.)
    s.offer("clipboard", 4 * MiB)
    s.click(1000)
    # The program reads the clipboard's parts within its handling of the
    # key, so the paste is done once the keys are handled.
    s.key("End", "ctrl+v")
    expect(s.read(1000), "1277777777", "box 1000 after the paste with memory enough")
    s.close_request()
    expect_ended(s, "the close request")


NO_WINDOW_SYSTEM = [
    # name, environment changes (None removes), what the line must name
    ("DISPLAY unset", {"DISPLAY": None, "QT_QPA_PLATFORM": None}, "DISPLAY"),
    ("DISPLAY wrong", {"DISPLAY": ":9999"}, ":9999"),
    ("unknown platform", {"QT_QPA_PLATFORM": "nonsense"}, "nonsense"),
]


def scenario_no_window_system_ends_with_one_line(s):
    for name, changes, named in NO_WINDOW_SYSTEM:
        result = subprocess.run([s.options.program], env=harness.changed_env(s.env, changes), capture_output=True, text=True,
                                timeout=20, cwd=s.home)
        if result.returncode <= 0:
            raise Failure("%s: the program ended with status %d" % (name, result.returncode))
        lines = result.stderr.splitlines()
        if len(lines) != 1 or named not in lines[0] or result.stdout:
            raise Failure("%s: expected one line naming %r on stderr, got %r and %r on stdout"
                          % (name, named, result.stderr, result.stdout))


def scenario_small_screen_keeps_the_dialog_inside(s):
    # 640x480 at scale 1: the dialog fits and is centred.
    width, height = s.geometry()
    x, y = s.position()
    expect((x, y), ((640 - width) // 2, (480 - height) // 2), "the dialog's place at scale 1")
    s.close_request()
    expect_ended(s, "the close request")
    # At scale 2 it is wider than the screen: its top-left corner stays on it.
    s.start_program(env=dict(s.env, QT_SCALE_FACTOR="2"))
    width, height = s.geometry()
    x, y = s.position()
    if width <= 640:
        raise Failure("at scale 2 the dialog is only %d pixels wide" % width)
    expect(x, 0, "the dialog's left edge at scale 2")
    if not 0 <= y <= max(0, 480 - height):
        raise Failure("the dialog's top edge at scale 2 is at %d" % y)
    s.click(1000)
    s.type("35")
    s.click(1001)
    expect(s.read(1002), "000000Z", "box 1002 at scale 2")
    s.close_request()
    expect_ended(s, "the close request")


def scenario_quick_second_right_click_opens_a_menu(s):
    s.click(1004)
    s.type("Z")
    s.click(1000)
    s.type("7")
    # Each place is right-clicked while a menu is open (which closes it),
    # then again as soon as the program has handled that, well within the
    # double-click time: that second right-click must open a menu that
    # stays once the program has handled it too, so that the Escape after
    # it closes the menu and not the dialog.
    places = {"the background": (130, 100), "box 1000": (54, 38)}
    for name, (x, y) in places.items():
        s.click_at(5, 5, 3)
        wait_for(s.menus, "a menu after a right-click on the background", 5, interval=0.1)
        s.click_at(x, y, 3)
        s.click_at(x, y, 3)
        wait_for(s.menus, "a menu after a quick second right-click on " + name, 5, interval=0.1)
        s.wait_until_handled()
        if not s.menus():
            raise Failure("a quick second right-click on %s left no menu open" % name)
        s.key("Escape")
        wait_for(lambda: not s.menus(), "Escape to close the menu on " + name, 5, interval=0.1)
        expect_running(s, "Escape in the menu on " + name)
    expect(s.read(1004), "Z", "box 1004 after the menus")
    expect(s.read(1000), "7", "box 1000 after the menus")
    s.close_request()
    expect_ended(s, "the close request")


if __name__ == "__main__":
    sys.exit(harness.run_scenarios(harness.scenarios_in(globals()), Session,
                                   "--closer", "--resources"))
