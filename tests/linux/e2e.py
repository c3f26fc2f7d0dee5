#!/usr/bin/env python3
"""End-to-end tests: the real program on a real X server (Xvfb), driven as a
user would with xdotool and xclip: the scenarios shared with the Windows
program and the web page (shared_scenarios.py), and this platform's own.
Each scenario gets its own X server, a fresh empty HOME that must stay
empty, and a screenshot when it fails.

Usage: e2e.py --program PATH --closer PATH --manager PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import os
import shutil
import sys
import tempfile

import driver
import harness
from driver import expect_ended
from harness import Failure, expect, wait_for
from session_manager import Manager, check_switch, unescape
from shared_scenarios import SCENARIOS, caret_into


class Session(driver.Session):
    """The driver the scenarios shared with the Windows program and the web
    page use (shared_scenarios.py). The program is running when a scenario
    begins; boxes are read through the clipboard."""

    def open_dialog(self):
        pass  # the session started the program

    def click_box(self, box):
        self.click(box)

    def click_close_box(self):
        # What a window manager sends when its close box is clicked.
        self.close_request()

    def type_into(self, box, text, replace=False):
        caret_into(self, box, replace)
        self.type(text)
        return self.read(box)

    def paste_into(self, box, text, replace=False):
        self.set_clipboard(text)
        caret_into(self, box, replace)
        self.key("ctrl+v")
        return self.read(box)

    def expect_texts(self, expected, what):
        expect({box: self.read(box) for box in expected}, expected, what)

    def expect_ended(self, what):
        expect_ended(self, what)

    def expect_message_box(self, title, text, what):
        # A message box is a window of its own, found here by its title;
        # its text is not read over X.
        wait_for(lambda: self.other_windows("^%s$" % title),
                 "%s to show a message box titled %s" % (what, title))

    def answer_message_box(self):
        self.key("Return")
        # Keys go to the dialog only once the message box has closed.
        wait_for(lambda: not self.other_windows(), "the message box to close")
        self.focus()

    def expect_no_message_box(self, what):
        # key() has waited until the program handled the key: a box the key
        # made is mapped by then.
        expect(self.other_windows(), [], "windows beside the dialog after " + what)

    system_menu_ways = ("a right-click in the dialog", "Alt+Space")

    def open_about_by(self, way):
        opener = {"a right-click in the dialog": self.right_click_background,
                  "Alt+Space": lambda: self.key("alt+space")}[way]
        about = self.open_about_box(opener)
        self.run("xdotool", "windowfocus", "--sync", about)

    def expect_about_closed(self, what):
        self.wait_for_windows(0, "the About box to close after " + what, self.resources.about.title)
        self.focus()


# --- scenarios of this platform's own -------------------------------------
def scenario_two_copies_side_by_side(s):
    second = s.launch()
    s.extra.append(second)
    s.wait_for_windows(2, "the second copy's window")
    first_window, second_window = s.window, s.other_windows()[0]
    s.use_window(first_window)
    s.click(1000)
    s.type("36")
    s.click(1001)
    s.use_window(second_window)
    expect(s.read(1002), "", "the second copy's box 1002")
    s.close_request()
    if not harness.wait_exit(second):
        raise Failure("the second copy did not end")
    s.use_window(first_window)
    expect(s.read(1002), "0000010", "the first copy's box 1002 after the second ended")
    s.close_request()
    expect_ended(s, "the close request")


def scenario_restart_registration(s):
    s.close_request()  # this scenario starts its own copies
    expect_ended(s, "the close request")
    manager = Manager(s)
    env = dict(s.env, SESSION_MANAGER=manager.address)
    program = os.fsencode(os.path.realpath(s.options.program))
    # A switch of the kit's, last, is read back and replaced: this manager
    # never gave the id it names.
    earlier = b"/RestartByRestartManager:{00000000-1111-2222-3333-444444444444}"
    cases = [([], []), ([b"one", b"two words"], [b"one", b"two words"]), ([b"x", earlier], [b"x"])]
    seen_switches = set()
    for args, own in cases:
        copy = s.launch(*args, env=env)
        s.extra.append(copy)
        _, line = manager.expect(b"RestartCommand")
        command = [unescape(value) for value in line.split(b"\t")[1:]]
        expect(command[:-1], [program] + own, "restart command before the switch")
        check_switch(command[-1], earlier=seen_switches | {earlier})
        seen_switches.add(command[-1])
        copy.kill()
        copy.wait()


def scenario_renamed_copy_takes_its_name(s):
    s.close_request()
    expect_ended(s, "the close request")
    folder = tempfile.mkdtemp(prefix="quandrel-copy-")
    try:
        renamed = os.path.join(folder, "Kopie")
        shutil.copy(s.options.program, renamed)
        s.start_program(program=renamed)
        s.key("F1")
        wait_for(lambda: s.windows("^Kopie$"), "a message box titled with the copy's name")
        s.key("Return")
        # Escape goes to the dialog only once the message box has closed.
        s.wait_for_windows(0, "the message box to close", "^Kopie$")
        s.focus()
        s.key("Escape")
        expect_ended(s, "Escape")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def scenario_scale_factor_doubles_the_window(s):
    width, height = s.geometry()
    s.close_request()
    expect_ended(s, "the close request")
    s.start_program(env=dict(s.env, QT_SCALE_FACTOR="2"))
    scaled_width, scaled_height = s.geometry()
    if abs(scaled_width - 2 * width) > 2 or abs(scaled_height - 2 * height) > 2:
        raise Failure("at scale 2 the window is %dx%d, at scale 1 %dx%d"
                      % (scaled_width, scaled_height, width, height))
    s.click(1000)
    s.type("1296")
    s.click(1001)
    expect(s.read(1002), "0000100", "box 1002 at scale 2")
    s.close_request()
    expect_ended(s, "the close request")


if __name__ == "__main__":
    sys.exit(harness.run_scenarios({**SCENARIOS, **harness.scenarios_in(globals())}, Session,
                                   "--closer", "--manager", "--resources"))
