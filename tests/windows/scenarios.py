#!/usr/bin/python3
"""End-to-end scenarios of Quandrel.exe under Wine, those it shares with
the Linux program and the web page (shared_scenarios.py, driven by
WineSession) and its own: typed and clicked with real X events on the Wine
environment's Xvfb, read back from outside with dialog_reader.exe
(wine_session.py). One scenario at a time: they share the desktop.

Usage: scenarios.py --program Quandrel.exe --reader dialog_reader.exe
                    --failing-program out_of_memory_dialog.exe --artifacts DIR [SCENARIO...]
       scenarios.py --list
"""

import subprocess
import sys
from pathlib import Path

import harness
from harness import Failure, expect
from wine_session import WineSession

# The scenarios this program shares with the Linux program and the web page,
# and the texts the user sees, pinned as the user reads them.
from shared_scenarios import CAPTION, ERROR_TEXT, HELP_FAILED, OUT_OF_MEMORY, SCENARIOS

EMPTY = {1000: "", 1002: "", 1004: "", 1005: ""}
IDOK = 1


def expect_centred(window, area, what):
    """`window`'s rectangle centred on `area` (left, top, right, bottom),
    allowing a pixel of rounding."""
    def centre(rect):
        return (rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2
    (x, y), (area_x, area_y) = centre(window.rect), centre(area)
    if abs(x - area_x) > 1 or abs(y - area_y) > 1:
        raise Failure("%s: %r is centred at %s, not at %s of %r"
                      % (what, window.rect, (x, y), (area_x, area_y), area))


def move_off_centre(s, dialog):
    """Drags the main dialog up and to the left, so that a window centred
    over it is no longer centred on the screen."""
    return s.drag(dialog, -250, -150)


# --- conversions -------------------------------------------------------------
def scenario_empty_boxes_convert_to_zero(s):
    s.start_program()
    s.click(1001)
    s.expect_texts({1002: "0000000", 1005: ""}, "button 1001 with box 1000 empty")
    s.click(1003)
    s.expect_texts({1005: "0", 1002: "0000000"}, "button 1003 with box 1004 empty")
    s.key("Escape")
    s.wait_exit("Escape")


# Wine's thread locale follows LANG, and its ANSI code page (the system's)
# LC_CTYPE; LC_ALL sets both. (variables, the thread's code page): Western
# throughout, and the thread's locale apart from the system's either way.
LOCALES = [
    ({"LC_ALL": "en_US.UTF-8", "LANG": "en_US.UTF-8"}, 1252),
    ({"LC_ALL": None, "LC_CTYPE": "zh_CN.UTF-8", "LANG": "en_US.UTF-8"}, 1252),
    ({"LC_ALL": None, "LC_CTYPE": "en_US.UTF-8", "LANG": "zh_CN.UTF-8"}, 936),
]
# Texts that code pages read differently: full-width digits and signs, the
# wide spaces, super- and subscripts; the last one longer than box 1000 takes.
CODE_PAGE_TEXTS = ["\uFF11\uFF12", "\u00B9\u00B2\u00B3", "\u2074\u00B2", "12\u00B3",
                   "\u00AD1", "\u2212\uFF17", "\u3000\uFF0B\uFF19",
                   "\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18\uFF19\uFF10\uFF11"]


def scenario_conversions_follow_the_thread_code_page(s):
    """Pasted into box 1000, each text converts as the model reads it in the
    thread's code page, whatever the system's is."""
    for variables, code_page in LOCALES:
        s.start_program(env=harness.changed_env(s.env, variables))
        for text in CODE_PAGE_TEXTS:
            held = s.paste_into(1000, text, replace=True)
            expect(held, text[:10], "box 1000 after pasting %r" % text)
            s.click(1001)
            value, base36 = s.reader.read_decimal(code_page, held)
            s.expect_texts({1002: base36}, "%r (%d) under %r, code page %d"
                           % (held, value, variables, code_page))
        s.key("Escape")
        s.wait_exit("Escape")


# --- Enter on a button ------------------------------------------------------
def scenario_enter_on_a_button_converts(s):
    s.start_program()
    s.type_into(1000, "1295")  # the Tab that ends it leaves the focus on 1001
    s.expect_focus(1001, "Tab from box 1000")
    s.key("Return")
    s.expect_texts({1002: "00000ZZ", 1000: "1295"}, "Enter on button 1001")
    s.type_into(1004, "ZZ")  # the focus goes on to box 1005
    s.key("shift+Tab", "shift+Tab")
    s.expect_focus(1003, "shift+Tab twice from box 1005")
    s.key("Return")
    s.expect_texts({1005: "1295"}, "Enter on button 1003")
    expect(s.program.poll(), None, "the program after Enter on the buttons")
    s.key("Escape")
    s.wait_exit("Escape")


# --- the About box -----------------------------------------------------------
def close_about_with_escape(s, about):
    s.key("Escape")


def close_about_with_enter(s, about):
    s.key("Return")


def close_about_with_ok(s, about):
    s.click(IDOK, about)


def close_about_with_its_close_box(s, about):
    s.click_close_box(about)


def close_about_with_alt_f4(s, about):
    s.key("alt+F4")


def scenario_about_box(s):
    s.start_program()
    s.type_into(1000, "1295")
    s.click(1001)
    s.type_into(1004, "zz")
    s.click(1003)
    boxes = {1000: "1295", 1002: "00000ZZ", 1004: "zz", 1005: ERROR_TEXT}
    s.expect_texts(boxes, "the boxes before the About box")
    # (how it closes, the box with the focus before it opens)
    for close, box in [(close_about_with_escape, 1000), (close_about_with_enter, 1002),
                       (close_about_with_ok, 1004), (close_about_with_its_close_box, 1005),
                       (close_about_with_alt_f4, 1000)]:
        s.click_box(box)
        about = s.open_about_box()
        close(s, about)
        how = close.__name__
        s.wait_gone(about, "the About box to close (%s)" % how)
        dialog = s.wait_dialog(lambda d: d.enabled, "the main dialog to be enabled again")
        expect(dialog.boxes(), boxes, "the boxes after the About box (%s)" % how)
        # Read, not given: the main dialog comes back to the front by itself,
        # with the focus where it was. (Without a window manager Wine moves
        # the X keyboard focus to no window, so the scenario gives it that
        # only afterwards, to type on.)
        harness.poll(lambda: s.dialog().foreground, timeout=5)
        dialog = s.dialog()
        expect((dialog.foreground, dialog.active, dialog.focus), (True, True, box),
               "the main dialog's (foreground, active, focus) after the About box (%s)" % how)
        s.focus(dialog)
    s.key("Escape")
    s.wait_exit("Escape")


# --- where the windows appear ------------------------------------------------
def scenario_dialogs_and_boxes_are_centred(s):
    dialog = s.start_program()
    expect_centred(dialog, dialog.work_area, "the main dialog on the work area")
    dialog = move_off_centre(s, dialog)
    about = s.open_about_box()
    expect_centred(about, dialog.rect, "the About box over the main dialog")
    s.key("Escape")
    s.wait_gone(about, "the About box to close")
    s.focus(s.wait_dialog(lambda d: d.enabled, "the main dialog to be enabled again"))
    s.key("F1")
    box = s.owned_dialog("the help failure box")
    expect_centred(box, dialog.rect, "the help failure box over the main dialog")
    s.focus(box)
    s.key("Return")
    s.wait_gone(box, "the box to close")
    s.focus(s.wait_dialog(lambda d: d.enabled, "the main dialog to be enabled again"))
    s.key("Escape")
    s.wait_exit("Escape")


# --- the end of the session ----------------------------------------------------
def scenario_end_of_session_ends_the_program(s):
    """wineboot ends the session as Windows does at log-off (--end-session)
    and at shut-down (with --shutdown). The program ends at once, with
    status 0, with the main dialog alone or the About box over it, and
    leaves no window and no process. (Wine, as Windows, also ends a program
    that outlives WM_ENDSESSION itself: that the kit ends its dialogs then
    is checked by the Win32 layer's unit test.)"""
    for switches in (["--end-session"], ["--end-session", "--shutdown"]):
        for about in (False, True):
            what = "wineboot %s with %s open" % (" ".join(switches),
                                                 "the About box" if about else "the main dialog")
            s.start_program()
            if about:
                s.open_about_box()
            s.wine.run(["wineboot", *switches], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=harness.TIMEOUT)
            if not harness.wait_exit(s.program, 1):
                raise Failure("the program still runs a second after " + what)
            expect(s.program.returncode, 0, "exit status after " + what)
            harness.wait_for(lambda: not s.reader.windows(exe=s.exe),
                             "the windows to go after " + what, timeout=1)
            expect(s.programs_left(), [], "processes of the program after " + what)


# --- F1 ------------------------------------------------------------------------
def scenario_about_box_f1_shows_help_failure(s):
    s.start_program()
    about = s.open_about_box()
    s.key("F1")
    box = s.wait_window(lambda w: w.owner == about.handle, "a box over the About box")
    expect((box.caption, box.message_text()), (CAPTION, HELP_FAILED),
           "the box after F1 in the About box")
    s.focus(box)
    s.key("Return")
    s.wait_gone(box, "the box to close")
    s.focus(about)
    s.key("Escape")
    s.wait_gone(about, "the About box to close")
    s.focus(s.dialog())
    s.key("Escape")
    s.wait_exit("Escape")


# --- start-up ----------------------------------------------------------------
def scenario_arguments_change_nothing(s):
    plain = s.start_program().state()
    s.key("Escape")
    s.wait_exit("Escape")
    arguments = ["/p", "C:\\x.txt", "--help", "中文", "/RestartByRestartManager:x"]
    with_arguments = s.start_program(*arguments)
    expect(with_arguments.state(), plain, "the dialog started with arguments")
    expect(len(s.windows()), 1, "windows of the program started with arguments")
    s.key("Escape")
    s.wait_exit("Escape")


# (the copy's file name, the application name that titles its boxes): only
# the extension goes, a dot before it stays.
RENAMED_COPIES = [("Other.exe", "Other"), ("Quandrel.v2.exe", "Quandrel.v2")]


def scenario_renamed_copy_names_its_help_box(s):
    for name, title in RENAMED_COPIES:
        dialog = s.start_program(program=s.copy_program(name))
        expect(dialog.caption, CAPTION, "the caption of the renamed copy " + name)
        s.key("F1")
        s.expect_message_box(title, HELP_FAILED, "F1")
        s.answer_message_box()
        s.key("Escape")
        s.wait_exit("Escape")


# --- memory running out in a message handler ---------------------------------
def scenario_out_of_memory_is_reported(s):
    """out_of_memory_dialog.exe: the kit's dialog on template 102, whose
    button 1001 copies box 1000 into box 1002 while the first allocation it
    makes fails. Under its own name, then renamed with a dot in its name."""
    failing = s.options.failing_program
    for program, title in [(failing, Path(failing).stem),
                           (s.copy_program("Quandrel.v2.exe", failing), "Quandrel.v2")]:
        report_out_of_memory(s, program, title)


def report_out_of_memory(s, program, title):
    dialog = move_off_centre(s, s.start_program(program=program))
    s.type_into(1000, "1234567890")
    s.click(1001)
    box = s.owned_dialog("the memory report")
    expect((box.caption, box.message_text()), (title, OUT_OF_MEMORY), "the report")
    expect_centred(box, dialog.rect, "the memory report over its dialog")
    s.focus(box)
    s.key("Return")
    s.wait_gone(box, "the report to close")
    dialog = s.wait_dialog(lambda d: d.enabled, "the dialog to be enabled again")
    expect(dialog.boxes(), {**EMPTY, 1000: "1234567890"}, "the boxes after the report")
    s.focus(dialog)
    s.click(1001)  # again, and nothing fails now
    s.expect_texts({1002: "1234567890"}, "box 1002 after a second press")
    s.key("Escape")
    s.wait_exit("Escape")


def main():
    def failing_program(parser):
        parser.add_argument("--failing-program", required=True)
    return harness.run_scenarios({**SCENARIOS, **harness.scenarios_in(globals())}, WineSession,
                                 "--reader", optional=failing_program)


if __name__ == "__main__":
    sys.exit(main())
