#!/usr/bin/env python3
"""End-to-end tests: the real program on a real X server (Xvfb), driven as a
user would with xdotool and xclip. Each scenario gets its own X server, a
fresh empty HOME that must stay empty, and a screenshot when it fails.

Usage: e2e.py --program PATH --closer PATH --manager PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import os
import shutil
import sys
import tempfile

import harness
from driver import Session, expect_ended
from harness import Failure, expect, wait_for
from session_manager import Manager, check_switch, unescape


# --- scenarios -----------------------------------------------------------
def scenario_convert_both_ways(s):
    s.click(1000)
    s.type("1295")
    s.click(1001)
    expect(s.read(1002), "00000ZZ", "box 1002 after 1295")
    s.click(1004)
    s.type("1Z141Z3")
    s.click(1003)
    expect(s.read(1005), "4294967295", "box 1005 after 1Z141Z3")
    s.close_request()
    expect_ended(s, "the close request")


def scenario_typing_is_filtered_and_limited(s):
    s.click(1000)
    s.type("12ab345678901234")
    expect(s.read(1000), "1234567890", "box 1000 takes ten digits")
    s.click(1004)
    s.type("abcdefghij")
    expect(s.read(1004), "abcdefg", "box 1004 takes seven characters")
    s.click(1003)
    expect(s.read(1005), s.resources.error_text, "box 1005 shows the error text")
    s.key("Escape")
    expect_ended(s, "Escape")


def scenario_pasted_text_is_not_filtered(s):
    s.paste_into(1000, " 12abc")
    expect(s.read(1000), " 12abc", "box 1000 after pasting")
    s.click(1001)
    expect(s.read(1002), "000000C", "box 1002 after pasting ' 12abc'")
    s.paste_into(1004, "中")
    s.click(1003)
    expect(s.read(1005), s.resources.error_text, "box 1005 after pasting Chinese")
    s.click(2)
    expect_ended(s, "button 2")


def scenario_keyboard_only(s):
    # The focus starts on OK: Tab twice reaches box 1000, once more button 1001.
    s.key("Tab", "Tab")
    s.type("35")
    s.key("Tab", "Return")
    s.key("Tab", "Tab", "Tab")
    s.type("ZZ")
    s.key("shift+Tab", "space")
    expect(s.read(1002), "000000Z", "box 1002 from the keyboard")
    expect(s.read(1005), "1295", "box 1005 from the keyboard")
    s.click(1000)
    s.key("Return")
    expect_ended(s, "Enter in box 1000")


def scenario_ok_button_ends(s):
    s.click(1)
    expect_ended(s, "button 1")


def scenario_alt_f4_ends(s):
    # Without a window manager Alt+F4 reaches the program itself.
    s.key("alt+F4")
    expect_ended(s, "Alt+F4")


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


def scenario_help_request_fails_politely(s):
    s.click(1000)
    s.type("5")
    s.key("F1")
    wait_for(s.other_windows, "F1 to show a message box titled Quandrel")
    s.key("Return")
    s.wait_for_windows(1, "the message box to close")
    s.focus()
    expect(s.read(1000), "5", "box 1000 after the help request")
    s.key("Escape")
    expect_ended(s, "Escape")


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


def scenario_system_menu_and_about(s):
    s.click(1004)
    s.type("Z")
    for opener in (s.right_click_background, lambda: s.key("alt+space")):
        about = s.open_about_box(opener)
        s.run("xdotool", "windowfocus", "--sync", about)
        s.key("Escape")
        s.wait_for_windows(0, "the About box to close", s.resources.about.title)
    s.focus()
    expect(s.read(1004), "Z", "box 1004 after the About box")
    s.close_request()
    expect_ended(s, "the close request")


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
    sys.exit(harness.run_scenarios(harness.scenarios_in(globals()), Session,
                                   "--closer", "--manager", "--resources"))
