#!/usr/bin/python3
"""End-to-end scenarios of the page in Chromium, Firefox or WebKit (--engine),
those it shares with the Linux and Windows programs (shared_scenarios.py)
and its own, each on a session of its own driven by page_driver.Page: real
key events and clicks, read back through the page's published contract.
After each, the browser's console must hold no error and no
Content-Security-Policy violation; a failing scenario leaves screenshots in
the artefacts folder. A scenario whose step the browser's driver cannot
take (DevTools in Chromium only, say) stops there with a line "NOT
AVAILABLE IN <ENGINE>: ...", which CTest reports as skipped.

Usage: scenarios.py --engine chromium|firefox|webkit --root BUILD_DIR
                    --program BUILD_DIR/page/index.html --artifacts DIR [SCENARIO...]
(the kit's failing program in BUILD_DIR/tests/web/page/)
       scenarios.py --list
"""

import contextlib
import functools
import os
import re
import shutil
import subprocess
import sys
import time
import traceback
import urllib.parse

import harness
from selenium.common.exceptions import WebDriverException
from browser import MINIBROWSER, Chromium, Unavailable
from harness import Failure, expect
from page_driver import ABOUT, ABOUT_COMMAND, ENGINES, MAIN, Page, dialog_selector
# The scenarios the page shares with the Linux and Windows programs, and the
# texts the user sees (tests/support/).
from shared_scenarios import (ABOUT_CAPTION, ABOUT_VERSION_LINE, CANCEL, CAPTION, ERROR_TEXT,
                              HELP_FAILED, OK, OUT_OF_MEMORY, SCENARIOS, TITLE_LINE, TO_BASE36,
                              TO_DECIMAL, caret_into)


# --- conversions -------------------------------------------------------------
def scenario_error_text_shows_from_its_start(p):
    p.open()
    p.type_into(1004, "zz")
    p.click(1003)
    p.expect_texts({1005: ERROR_TEXT}, "'zz' converted")
    # Right-aligned, and shown from its first character, the caret before it.
    shown = p.script("var c = document.querySelector(arguments[0]);"
                     "return [getComputedStyle(c).textAlign, c.selectionStart, c.scrollLeft];",
                     p.control(1005))
    expect(shown, ["right", 0, 0], "box 1005's alignment, caret and scroll")
    p.type_into(1004, "1Z", replace=True)
    p.click(1003)
    p.expect_texts({1005: "71"}, "'1Z' converted after the error")


# --- what the boxes take -----------------------------------------------------
def scenario_pasted_lines_and_surrogate_pairs(p):
    p.open()
    # A single-line box takes the text up to its first line break.
    expect(p.paste_into(1002, "first line\nsecond", replace=True), "first line",
           "box 1002 after pasting two lines")
    # A pair of surrogates is never cut in two: one unit of room is left.
    p.type_into(1004, "123456", replace=True)
    expect(p.paste_into(1004, "\U00020000x"), "123456", "box 1004 after pasting U+20000 into one unit")
    # Nor typed into one unit of room.
    if p.engine == "firefox":
        p.note("typing U+20000: Firefox's driver types a pair as two keys of one unit each, "
               "and the box keeps the first")
    else:
        expect(p.type_into(1004, "\U00020000"), "123456", "box 1004 after typing U+20000 into one unit")


def scenario_input_method_commits_are_filtered_and_limited(p):
    p.open()
    for box, committed, held in [
            (1000, "12中3", "123"),
            (1004, "中文数字七八九十", "中文数字七八九"),
            (1002, "中文", "中文"),
    ]:
        expect(p.commit_by_input_method(box, committed), held,
               "box %d after committing %r" % (box, committed))
    expect(p.commit_by_input_method(1000, "1234567890123", replace=True), "1234567890",
           "box 1000 after committing thirteen digits over its text")
    # While a composition goes on, Enter and Escape are the input method's,
    # not the dialog's.
    for key, name in (("Return", "Enter"), ("Escape", "Escape")):
        p.click_box(1002)
        p.browser.cdp("Input.imeSetComposition", text="zhong", selectionStart=5, selectionEnd=5)
        p.key(key)
        time.sleep(0.2)
        expect(bool(p.shown_dialog("102")), True, "the dialog after %s in a composition" % name)


def paste_made_in_page(p, control_id, make, replace=False):
    """Pastes the text that the JavaScript expression `make` makes in the
    page: a text too large to send through a driver. Only Chromium's
    clipboard is written from the page."""
    if p.engine != "chromium":
        raise Unavailable("the clipboard written from the page")
    origin = p.browser.call("function () { return location.origin; }")
    p.browser.cdp("Browser.grantPermissions", origin=origin,
                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    p.browser.call("function () { return navigator.clipboard.writeText(%s); }" % make)
    caret_into(p, control_id, replace)
    p.key("ctrl+v")
    return p.text(control_id)


def scenario_digits_pairs_and_large_pastes(p):
    """The kit's rules, asked by the listeners: the digits' neighbours
    refused, a pair kept whole where the text is cut into pieces on its way
    to the rules, and a paste of any size read only as far as it counts."""
    p.open()
    expect(p.type_into(1000, "/1:2/"), "12", "box 1000 after typing '/1:2/'")
    # A pair across two pieces (16384 units each) into box 1002, which has
    # no limit.
    held = "a" * 16383 + "\U00020000" + "b"
    expect(p.paste_into(1002, held + "\nsecond line", replace=True), held,
           "box 1002 after pasting 16386 units and a second line")
    # 100 MiB of carriage returns before the digits: they take no room.
    started = time.time()
    expect(paste_made_in_page(p, 1004, "'\\r'.repeat(50 * 1024 * 1024) + '1234567890'",
                              replace=True), "1234567", "box 1004 after pasting 100 MiB")
    print("100 MiB pasted into box 1004 in %.1f s" % (time.time() - started), flush=True)
    p.type_into(1004, "123456", replace=True)
    expect(p.commit_by_input_method(1004, "\U00020000"), "123456",
           "box 1004 after committing U+20000 into one unit of room")


def scenario_undo_and_redo_after_typing_and_pasting(p):
    """A paste (cut to fit, not filtered) and the typing before it are undone
    and redone with the platform's keys, as in a plain input."""
    if p.engine == "webkit":
        raise Unavailable("undo: WebKit's driver undoes nothing, even in a plain input")
    p.open()
    expect(p.type_into(1000, "12"), "12", "box 1000 after typing '12'")
    expect(p.paste_into(1000, "3a4567890123"), "123a456789", "box 1000 after pasting over its limit")
    p.key("ctrl+z")
    p.expect_texts({1000: "12"}, "the paste undone")
    p.key("ctrl+shift+z")
    p.expect_texts({1000: "123a456789"}, "the paste redone")
    p.key("ctrl+z", "ctrl+z")
    p.wait(lambda: p.text(1000) in ("", "1"), "the typing before the paste undone")
    # Typing after an undo goes by the rules again.
    p.key("End")
    p.type("x5")
    p.wait(lambda: p.text(1000) in ("5", "15"), "a letter refused and a digit typed after undo")


def scenario_phone_keyboards_for_each_box(p):
    """The number pad for the digits-only boxes, capitals for the others;
    lower case typed there still gives the error text."""
    p.open()
    keyboards = p.script("return arguments[0].map((id) => {"
                         " const c = document.querySelector(id);"
                         " return [c.inputMode, c.getAttribute('autocapitalize')]; });",
                         [p.control(box) for box in (1000, 1002, 1004, 1005)])
    expect(keyboards, [["numeric", "off"], ["", "characters"], ["", "characters"],
                       ["numeric", "off"]], "the keyboards of boxes 1000, 1002, 1004 and 1005")
    p.type_into(1004, "zz")
    p.click(1003)
    p.expect_texts({1004: "zz", 1005: ERROR_TEXT}, "lower case converted")


# --- keys and the close box --------------------------------------------------
def scenario_tab_order_and_enter_on_a_button(p):
    p.open()
    order = ["1", "2", "1000", "1001", "1002", "1003", "1004", "1005"]
    p.expect_focus(1, "the dialog started")
    for expected in order[1:] + order[:1]:
        p.key("Tab")
        p.expect_focus(expected, "Tab")
    for expected in reversed(order):
        p.key("shift+Tab")
        p.expect_focus(expected, "Shift+Tab")
    # The focus arriving by Tab selects a box's text.
    p.type_into(1004, "ZZ")
    p.key("shift+Tab")
    p.key("Tab")
    expect(p.script("var c = document.querySelector(arguments[0]);"
                    "return [c.selectionStart, c.selectionEnd];",
                    p.control(1004)), [0, 2], "box 1004's selection after Tab")
    # Enter on a focused push button presses it.
    p.type_into(1000, "1295")
    p.key("Tab")
    p.expect_focus(1001, "Tab from box 1000")
    p.key("Return")
    p.expect_texts({1002: "00000ZZ"}, "Enter on button 1001")
    p.key("shift+Tab")
    p.key("shift+Tab")
    p.expect_focus(2, "Shift+Tab twice")
    p.key("Return")
    p.expect_ended("Enter on button 2")


def scenario_keys_from_the_title_line_and_with_meta(p):
    p.open()
    # The title line is no tab stop; with the focus on it all the same, Tab
    # and Shift+Tab go on from its place in template order (after button 2).
    focus_title_line = "document.querySelector(arguments[0]).focus();"
    p.script(focus_title_line, p.control(-1))
    p.key("shift+Tab")
    p.expect_focus(2, "Shift+Tab from the title line")
    p.script(focus_title_line, p.control(-1))
    p.key("Tab")
    p.expect_focus(1000, "Tab from the title line")
    # A key with Meta held is never the dialog's: the focus stays, and the
    # dialog stays open.
    p.type_into(1000, "12")
    for name in ("meta+Tab", "shift+meta+Tab", "meta+Return", "meta+Escape", "alt+meta+F4",
                 "meta+F1"):
        p.key(name)
        expect(p.focused(), "1000", "the focus after " + name)
        expect(bool(p.shown_dialog("102")), True, "the dialog after " + name)
    p.expect_texts({1000: "12", 1002: ""}, "the keys with Meta")
    p.expect_no_message_box("Meta+F1")


# --- focus and activation ----------------------------------------------------
BLUR = "document.activeElement.blur(); return document.activeElement === document.body;"

FREE_POINT = """
function rects(selector, scope) {
  return Array.prototype.filter.call((scope || document).querySelectorAll(selector),
    function (e) { return !e.hidden; }).map(function (e) { return e.getBoundingClientRect(); });
}
function inside(r, x, y) { return x >= r.left - 2 && x < r.right + 2 && y >= r.top - 2 &&
                                  y < r.bottom + 2; }
var within = arguments[0] ? document.querySelector(arguments[0]) : null;
var box = within ? within.getBoundingClientRect() : {left: 0, top: 0,
    right: document.documentElement.clientWidth, bottom: document.documentElement.clientHeight};
var taken = within ? rects('[data-control]', within).concat([document.getElementById(
                         within.getAttribute('aria-labelledby')).parentElement
                         .getBoundingClientRect()])
                   : rects('[role=dialog], [role=alertdialog], [role=menu], button');
if (arguments[1])
  taken = taken.concat(rects(arguments[1]));
for (var y = Math.ceil(box.top) + 3; y < box.bottom - 3; y += 4)
  for (var x = Math.ceil(box.left) + 3; x < box.right - 3; x += 4)
    if (!taken.some(function (r) { return inside(r, x, y); }))
      return [x, y];
return null;"""


def free_point(p, within=None, outside=None):
    """A point on the background of the window `within` (on none of its
    controls or its caption), or of the page when None; outside the window
    `outside` if given."""
    point = p.script(FREE_POINT, within, outside)
    if not point:
        raise Failure("no free point in %s" % (within or "the page"))
    return point


def caption_colour(p, template):
    return p.script("var w = document.querySelector(arguments[0]);"
                    "return getComputedStyle(document.getElementById("
                    "w.getAttribute('aria-labelledby'))).color;", dialog_selector(template))


def scenario_presses_that_take_no_focus_leave_it_on_its_control(p):
    """A press on a window's parts that take no focus (its caption, a static
    text, its background) or on the page's background leaves the focus on
    the control that had it, and what is typed next reaches that control;
    in the About box too."""
    p.open()
    main, about = dialog_selector(MAIN), dialog_selector(ABOUT)
    typed = "1"
    p.type_into(1000, typed)
    for where, point in [("the caption", caption_point(p, main)),
                         ("the title line", p.pointer_point(p.control(-1))),
                         ("the dialog's background", free_point(p, main)),
                         ("the page's background", free_point(p))]:
        p.click_at_point(point)
        p.expect_focus(1000, "a press on " + where)
        p.type("2")
        typed += "2"
        p.expect_texts({1000: typed}, "typing after a press on " + where)
    expect(p.active_windows(), [MAIN], "the active window")
    p.open_about_by("the caption's icon")
    for where, point in [("the About box's caption", caption_point(p, about)),
                         ("a static text", p.pointer_point(p.control(-1, template=ABOUT))),
                         ("its background", free_point(p, about)),
                         ("the page's background", free_point(p))]:
        p.click_at_point(point)
        p.wait(lambda: p.focused_in(ABOUT) == "1", "the focus on the About box's button after a"
               " press on " + where)
    p.key("Escape")
    p.expect_about_closed("Escape after the presses")


def scenario_keys_on_the_page_go_to_the_active_window(p):
    """With the focus on the page itself, keys go to the active window,
    which gets the focus back on the control that had it: Tab goes on from
    there, Enter and Escape reach the About box. (A message box and the
    main dialog alone: keys_with_the_page_focused_go_to_the_window_in_front.)"""
    p.open()
    p.type_into(1000, "12")
    expect(p.script(BLUR), True, "the focus on the page itself")
    p.key("Tab")
    p.expect_focus(1001, "Tab with the focus on the page, after box 1000")
    for key in ("Return", "Escape"):
        p.open_about_by("the caption's icon")
        expect(p.script(BLUR), True, "the focus on the page over the About box")
        p.key(key)
        p.expect_about_closed(key + " with the focus on the page")
        expect(p.active_windows(), [MAIN], "the active window after the About box")
    expect(p.text(1000), "12", "box 1000 after the keys")


def scenario_a_press_on_a_disabled_window_activates_its_box(p):
    """With a modal box up, a press on a window that it disables activates
    the topmost box, its focus back on its button; only the active
    window's caption looks active."""
    p.open()
    main, about = dialog_selector(MAIN), dialog_selector(ABOUT)
    active_look = caption_colour(p, MAIN)
    p.open_about_by("the caption's icon")
    expect(p.active_windows(), [ABOUT], "the active window with the About box open")
    expect((caption_colour(p, ABOUT), caption_colour(p, MAIN) != active_look), (active_look, True),
           "the About box's caption active, the dialog's inactive")
    expect(p.script(BLUR), True, "the focus on the page")
    p.click_at_point(free_point(p, main, outside=about))
    p.wait(lambda: p.focused_in(ABOUT) == "1", "the focus on the About box's button after a"
           " press on the disabled dialog")
    expect(p.active_windows(), [ABOUT], "the active window after a press on the dialog")
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1 in the About box")
    expect(p.active_windows(), ["message box"], "the active window with the help box open")
    box_has_focus = ("var e = document.activeElement;"
                     "return !!e.closest('[data-message-box]') && e.dataset.control === '1';")
    for where, point in [("the dialog", free_point(p, main, outside=about)),
                         ("the About box", free_point(p, about, outside="[data-message-box]"))]:
        expect(p.script(BLUR), True, "the focus on the page")
        p.click_at_point(point)
        p.wait(lambda: p.script(box_has_focus), "the focus on the help box's button after a"
               " press on " + where)
        expect(p.active_windows(), ["message box"], "the active window after a press on " + where)
    p.key("Return")
    p.wait(lambda: p.message_box() is None, "the help box to close")
    p.wait(lambda: p.focused_in(ABOUT) == "1", "the focus back in the About box")
    expect(p.active_windows(), [ABOUT], "the active window after the help box")
    p.key("Escape")
    p.expect_about_closed("Escape")
    expect((p.active_windows(), caption_colour(p, MAIN)), ([MAIN], active_look),
           "the dialog active again, and its caption")


def scenario_minimise_and_restore(p):
    p.open()
    p.type_into(1000, "42")
    p.click_at('[data-dialog="102"] [data-caption="minimise"]')
    p.wait(lambda: p.exists("[data-task-of]"), "the minimised window's button")
    expect(p.script("return document.querySelector('[data-dialog=\"102\"]').hidden"), True,
           "the window minimised")
    p.click_at("[data-task-of]")
    p.wait_dialog("102")
    expect(p.text(1000), "42", "box 1000 after restoring")
    p.expect_focus(1000, "restoring")


def scenario_task_button_while_the_about_box_is_open(p):
    """The About box opened from the minimised dialog's task button: the
    dialog stays minimised and disabled whatever its task button gets,
    until the About box has closed."""
    p.open()
    p.type_into(1000, "42")
    p.click_at('[data-dialog="102"] [data-caption="minimise"]')
    p.wait(lambda: p.exists("[data-task-of]"), "the minimised window's button")
    p.right_click_at("[data-task-of]")
    entries = {e[0]: e[2] for e in p.wait(p.menu_entries, "the task button's menu") if e}
    expect((entries["61728"], entries["61472"]), (True, False),
           "restore and minimise enabled in the minimised window's menu")
    p.click_at('[data-command="%s"]' % ABOUT_COMMAND)
    p.wait_dialog("100")

    def minimised_and_disabled():
        return p.script("var d = document.querySelector(arguments[0]); return [d.hidden, d.inert];",
                        dialog_selector(102))
    expect(minimised_and_disabled(), [True, True], "the dialog under the About box")
    p.click_at("[data-task-of]")
    p.right_click_at("[data-task-of]")
    time.sleep(0.3)  # what the clicks do, the program's message loop has done by then
    expect(minimised_and_disabled(), [True, True],
           "the dialog after its task button was clicked under the About box")
    expect(p.menu_entries(), None, "a menu of the disabled dialog")
    expect(bool(p.shown_dialog(100)), True, "the About box after a click on the task button")
    p.click(1, template=100)
    p.wait_gone(dialog_selector(100), "the About box to close")
    p.click_at("[data-task-of]")
    p.wait_dialog("102")
    expect(p.text(1000), "42", "box 1000 after restoring")
    p.wait(lambda: p.focused_in("102"), "the focus in the restored dialog")


# --- the system menu and the About box ---------------------------------------
MAIN_MENU = [
    ("61728", "还原(R)", False), ("61456", "移动(M)", True), ("61440", "大小(S)", False),
    ("61472", "最小化(N)", True), ("61488", "最大化(X)", False), None,
    ("61536", "关闭(C)Alt+F4", True), None, (ABOUT_COMMAND, "关于 Quandrel(A)...", True),
]


def scenario_system_menu_entries_and_about_box(p):
    p.open()
    for way in p.system_menu_ways:
        entries = p.open_menu_by(way)
        expect([tuple(e) if e else None for e in entries], MAIN_MENU,
               "the system menu opened by " + way)
        p.key("Escape")
        p.wait(lambda: p.menu_entries() is None, "the menu to close on Escape")
        expect(bool(p.shown_dialog("102")), True, "the dialog after Escape in its menu")
    p.open_about_by("the caption's icon")
    expect(p.caption("100"), ABOUT_CAPTION, "the About caption")
    p.expect_focus(1, "the About box opened")
    # The main dialog takes no input meanwhile: a real click on its button 2
    # ends nothing, and Tab stays in the About box.
    expect(p.inert("102"), True, "the main dialog disabled under the About box")
    p.click(2)
    p.key("Tab")
    p.expect_focus(1, "Tab in the About box")
    time.sleep(0.2)
    expect(bool(p.shown_dialog("102")) and bool(p.shown_dialog("100")), True,
           "both dialogs after a click on the disabled one")
    # The About box centred over its owner.
    centres = p.script("return [arguments[0], arguments[1]].map(function (w) {"
                       " var r = document.querySelector(w).getBoundingClientRect();"
                       " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; });",
                       dialog_selector(102), dialog_selector(100))
    for main_centre, about_centre in zip(*centres):
        if abs(main_centre - about_centre) > 1:
            raise Failure("the About box is not centred over the dialog: %r" % centres)
    # F1 in the About box reaches the application's help too.
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1 in the About box")
    p.key("Return")
    p.wait(lambda: p.message_box() is None, "the help box to close")
    p.key("Escape")
    p.expect_about_closed("Escape")
    p.type_into(1000, "7")
    p.click(1001)
    p.expect_texts({1002: "0000007"}, "a conversion after the About box")


# --- F1 ----------------------------------------------------------------------
def scenario_help_box_closes_on_escape(p):
    p.open()
    p.click_box(1000)
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1")
    p.key("Escape")
    p.wait(lambda: p.message_box() is None, "the help box to close on Escape")
    expect(p.inert("102"), False, "the dialog enabled again")
    p.expect_focus(1000, "the help box closed")
    expect(bool(p.shown_dialog("102")), True, "the dialog after the help box")


def scenario_keys_with_the_page_focused_go_to_the_window_in_front(p):
    p.open()
    # The page itself has the focus, as after a click on its background.
    leave_to_the_page = "document.activeElement.blur();"
    # The dialog gets the focus back on button 1, which had it, and Tab goes
    # on from there.
    p.script(leave_to_the_page)
    p.key("Tab")
    p.expect_focus(2, "Tab with the page focused")
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1")
    p.script(leave_to_the_page)
    p.key("Escape")
    p.wait(lambda: p.message_box() is None, "the help box to close on Escape with the page focused")
    expect(bool(p.shown_dialog("102")), True, "the dialog after the help box")
    p.script(leave_to_the_page)
    p.key("Escape")
    p.expect_ended("Escape with the page focused")


# --- ending and starting again -----------------------------------------------
def scenario_end_then_start_again(p):
    p.open()
    p.click(1)
    p.expect_ended("button 1")
    expect(p.script("return document.querySelector('[data-desktop]').innerText.trim()"), CAPTION,
           "the desktop icon's name")
    p.click_at("[data-desktop]")
    p.wait_dialog("102")
    p.expect_focus(1, "the program started again")
    p.type_into(1004, "ZZ")
    p.click(1003)
    p.expect_texts({1005: "1295"}, "a conversion in the restarted program")
    p.key("Escape")
    p.expect_ended("Escape in the restarted program")


def scenario_a_tab_with_one_history_entry_stays_at_the_end(p):
    """A tab whose only history entry is the page could close itself (a
    script may close such a tab); only an installed app's window does: the
    tab shows the desktop icon."""
    p.browser.open_tab(p.url())
    p.wait_dialog("102")
    expect(p.script("return [matchMedia('(display-mode: standalone)').matches, history.length]"),
           [False, 1], "a tab's display mode and history")
    p.click(1)
    p.expect_ended("button 1 in a tab of one history entry")
    expect(p.browser.tab_open(), True, "the tab after the end")


def scenario_installed_app_window_closes_at_the_end(p):
    """In an installed app's window, ending the dialog closes the window, as
    the program's own window closes; a tab shows the desktop icon instead
    (end_then_start_again)."""
    if p.engine != "chromium":
        p.unavailable("an installed app's window, which only Chromium opens (--app)")
    tab = p.browser
    p.browser = Chromium(app=p.url())
    try:
        p.wait_dialog("102")
        expect(p.script("return [matchMedia('(display-mode: standalone)').matches, history.length]"),
               [True, 1], "an app window's display mode and history")
        p.type_into(1004, "ZZ")
        p.click(1)
        p.wait(lambda: not app_window_open(p.browser), "the app window to close")
    finally:
        app, p.browser = p.browser, tab
        app.close()


def app_window_open(browser):
    """Whether Chromium still has a window."""
    try:
        return bool(browser.driver.window_handles)
    except WebDriverException:  # the browser went with its last window
        return False


# --- memory running out in a handler -----------------------------------------
def scenario_out_of_memory_is_reported(p):
    """out_of_memory_dialog: the kit's dialog on template 102, whose button
    1001 copies box 1000 into box 1002 while the first allocation it makes
    fails."""
    p.open("tests/web/page/out_of_memory_dialog.html")
    p.type_into(1000, "1234567890")
    p.click(1001)
    p.expect_message_box("out_of_memory_dialog", OUT_OF_MEMORY, "memory ran out")
    expect_message_box_look(p, ERROR_SIGN, "the memory report")
    p.key("Return")
    p.wait(lambda: p.message_box() is None, "the report to close")
    expect(p.inert("102"), False, "the dialog enabled after the report")
    expect(p.texts([1000, 1002]), {1000: "1234567890", 1002: ""}, "the boxes after the report")
    p.click(1001)
    p.expect_texts({1002: "1234567890"}, "box 1002 after a second press")


# --- how windows and menus show --------------------------------------------
ERROR_SIGN = "\u2715"  # the memory report's
WARNING_SIGN = "!"  # the help box's


def expect_message_box_look(p, sign, what):
    """The open message box as an alert, centred over the main dialog, with
    a close box alone in its caption and `sign` beside its text."""
    box = "[data-message-box]"
    expect(p.role(box), "alertdialog", what + "'s role")
    p.expect_centred_over(box, dialog_selector(102), what)
    expect(p.caption_boxes(box), ["close"], what + "'s caption boxes")
    expect(p.message_sign(), sign, what + "'s sign")


# (the way the menu opens, the control that has the focus before and after)
MENU_WAYS = [("the caption's icon", 1004), ("a right-click on the caption", 1004),
             ("a right-click in the dialog", 1004), ("Shift+F10", 1001), ("Alt+Space", 1000)]


def scenario_system_menu_placement_and_focus(p):
    """The menu opens under the caption's icon, or at the pointer for a
    right-click; however it closes without a choice, the focus is back on
    the control that had it, and typing goes on there."""
    p.open()
    expect(p.caption_boxes(dialog_selector(102)), ["menu", "minimise", "close"],
           "the main dialog's caption boxes")
    icon = dialog_selector(102) + ' [data-caption="menu"]'
    for way, control in MENU_WAYS:
        for close in ("Escape", "alt+F4"):
            p.click_box(1004)
            p.open_menu_by(way)
            left, top = p.rect("[role=menu]")[:2]
            if way.startswith("a right-click"):
                target = p.caption_of(dialog_selector(102)) if "caption" in way else p.control(-1)
                x, y = p.pointer_point(target)
            else:
                x, y = p.rect(icon)[0], p.rect(icon)[3]
            if abs(left - x) > 1 or abs(top - y) > 1:
                raise Failure("the menu opened by %s is at %r, not at %r" % (way, (left, top), (x, y)))
            p.key(close)
            p.wait(lambda: p.menu_entries() is None, "the menu to close on " + close)
            p.expect_focus(control, "%s in the menu opened by %s" % (close, way))
    before = p.text(1000)
    p.type("5")
    expect(p.text(1000), before + "5", "box 1000 typed into after the menu closed")
    expect(bool(p.shown_dialog("102")), True, "the dialog after its menu")


def scenario_edit_box_menu_is_the_browsers(p):
    """A right-click or Shift+F10 in an edit box opens no system menu: the
    box's own menu is the browser's, so the page leaves the event and the
    key to it, and the focus stays in the box, where typing goes on. (The
    test itself keeps the browser's menu from showing, after the page has
    had the event.)"""
    p.open()
    p.script("window.quandrelLeftToBrowser = [];"
             "window.addEventListener('contextmenu', function (e) {"
             " window.quandrelLeftToBrowser.push(['contextmenu', !e.defaultPrevented]);"
             " e.preventDefault(); });"
             "window.addEventListener('keydown', function (e) {"
             " if (e.key === 'F10') window.quandrelLeftToBrowser.push(['F10', !e.defaultPrevented]); });")
    for box in (1004, 1000):
        for way in ("a right-click", "Shift+F10"):
            p.click_box(box)
            p.script("window.quandrelLeftToBrowser = [];")
            if way == "a right-click":
                p.right_click_at(p.control(box))
            else:
                p.key("shift+F10")
            time.sleep(0.3)  # what the event does, the program's message loop has done by then
            expect(p.menu_entries(), None, "the system menu after %s in box %d" % (way, box))
            left = p.script("return window.quandrelLeftToBrowser")
            expect(bool(left) and all(kept for _, kept in left), True,
                   "%s in box %d seen and left to the browser: %r" % (way, box, left))
            p.expect_focus(box, "%s in box %d" % (way, box))
    p.type_into(1000, "42", replace=True)
    p.type("5")
    expect(p.text(1000), "425", "box 1000 typed into after the edit boxes' menus")
    expect(bool(p.shown_dialog("102")), True, "the dialog after the edit boxes' menus")


def scenario_about_and_message_boxes_centred_with_close_boxes(p):
    """The About box and the help box show centred over the main dialog,
    each with a close box alone in its caption; closed by it (and the About
    box by each of its other ways), the focus is back on the control that
    had it."""
    p.open()
    p.click_box(1002)
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1")
    expect_message_box_look(p, WARNING_SIGN, "the help box")
    p.click_at('[data-message-box] [data-caption="close"]')
    p.wait(lambda: p.message_box() is None, "the help box to close by its close box")
    p.expect_focus(1002, "the help box closed by its close box")
    # (how the About box closes, the box with the focus before it opens)
    for close, box in [("its close box", 1004), ("Escape", 1000), ("Enter", 1002),
                       ("its button", 1005), ("Alt+F4", 1004)]:
        p.click_box(box)
        p.open_about_by("the caption's icon")
        p.expect_centred_over(dialog_selector(100), dialog_selector(102), "the About box")
        expect(p.caption_boxes(dialog_selector(100)), ["close"], "the About box's caption boxes")
        if close == "its close box":
            p.click_at(dialog_selector(100) + ' [data-caption="close"]')
        elif close == "its button":
            p.click(1, template=100)
        else:
            p.key({"Escape": "Escape", "Enter": "Return", "Alt+F4": "alt+F4"}[close])
        p.expect_about_closed(close)
        p.expect_focus(box, "the About box closed by " + close)


def scenario_the_end_focuses_the_icon_and_enter_starts_again(p):
    p.open()
    p.key("Escape")
    p.expect_ended("Escape")
    p.wait(lambda: p.script("return !!document.activeElement.closest('[data-desktop]')"),
           "the focus on the desktop icon after the end")
    p.key("Return")
    p.wait_dialog("102")
    p.expect_focus(1, "the program started again by Enter")
    p.type_into(1000, "35")
    p.key("Return")
    p.expect_ended("Enter in box 1000 of the restarted program")


# --- the layout ----------------------------------------------------------------
# The main dialog's controls in the template, in dialog units: id -> (x, y,
# width, height), as res/DialogTemplates.cpp gives them.
MAIN_TEMPLATE = {1: (19, 112, 50, 14), 2: (194, 112, 50, 14), 1000: (19, 30, 70, 16),
                 1001: (107, 26, 58, 24), 1002: (177, 30, 70, 17), 1003: (108, 60, 59, 21),
                 1004: (17, 63, 74, 14), 1005: (177, 61, 71, 17)}


def control_boxes(p):
    """Each control of the main dialog but the texts: id -> [left, top,
    width, height] in its window's client area, in CSS pixels."""
    boxes = p.script(
        "var boxes = {};"
        "document.querySelectorAll(arguments[0]).forEach(function (c) {"
        " if (c.dataset.control !== '-1') boxes[c.dataset.control] ="
        "  [c.offsetLeft, c.offsetTop, c.offsetWidth, c.offsetHeight]; });"
        "return boxes;", dialog_selector("102") + " [data-control]")
    return {int(i): box for i, box in boxes.items()}


def restart_program(p):
    """Ends the program and starts it again from the page's icon: the new
    dialog is laid out anew."""
    p.click(2)
    p.expect_ended("button 2")
    p.click_at("[data-desktop]")
    p.wait_dialog("102")


def scenario_layout_follows_the_dialog_font(p):
    """With a font whose cell is not 2:1 forced on the windows, "DejaVu Sans"
    at 13 px, every control is where the template puts it in that font's
    dialog units: x·cx/4 and y·cy/8, rounded as MulDiv rounds, the heights
    by the vertical unit. The font's alphabet is 417.5 px wide at 13 px, so
    cx = 8 (its width over 26, halved and rounded); its ascent and descent
    are 1901 and 483 in 2048 units of the em, 12.07 and 3.07 px, so cy = 12 +
    3 = 15. The engines round that ascent and descent differently at 13 px
    (Firefox up, to 13 and 4): the layout must not."""
    p.open()
    p.script("var sheet = new CSSStyleSheet();"
             "sheet.replaceSync('.qk-window { font-family: \"DejaVu Sans\" !important;"
             " font-size: 13px !important; }');"
             "document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);")
    restart_program(p)
    cx, cy = 8, 15
    expected = {i: [(x * cx + 2) // 4, (y * cy + 4) // 8, (w * cx + 2) // 4, (h * cy + 4) // 8]
                for i, (x, y, w, h) in MAIN_TEMPLATE.items()}
    expect(control_boxes(p), expected, "the controls' boxes in DejaVu Sans 13 px")


def scenario_same_layout_under_forced_colours(p):
    """Under forced colours (a high-contrast theme; Chromium's emulation of
    it) the dialog's controls have the boxes they have without, and the
    dialog its size."""
    def layout():
        return control_boxes(p), p.script(
            "var r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [r.width, r.height];", dialog_selector("102"))

    p.open()
    plain = layout()
    p.browser.cdp("Emulation.setEmulatedMedia",
                  features=[{"name": "forced-colors", "value": "active"}])
    try:
        p.reload()
        p.wait_dialog("102")
        expect(p.script("return matchMedia('(forced-colors: active)').matches"), True,
               "forced colours emulated")
        expect(layout(), plain, "the dialog's layout under forced colours")
    finally:
        p.browser.cdp("Emulation.setEmulatedMedia", features=[])


# --- the page's size ---------------------------------------------------------
def scenario_fits_a_phone_sized_page(p):
    p.browser.set_viewport(360, 640, 2)
    if p.engine == "webkit":
        p.note("no device pixel ratio of 2 (WebKitWebDriver sets none), a window 360 px wide")
    p.open()
    frame = p.script("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
                     "return [r.left, r.top, r.right, r.bottom,"
                     " document.documentElement.clientWidth, document.documentElement.clientHeight];",
                     dialog_selector(102))
    left, top, right, bottom, width, height = frame
    if p.engine == "webkit" and width > 360:
        p.note("a page 360 px wide: MiniBrowser's window is no narrower than %d px" % width)
    elif width != 360:
        raise Failure("the page is %d px wide, not 360" % width)
    if left < 0 or top < 0 or right > width + 0.5 or bottom > height + 0.5:
        raise Failure("the dialog %r does not fit the %dx%d page" % (frame[:4], width, height))
    p.type_into(1004, "ZZ")
    p.click(1003)
    p.expect_texts({1005: "1295"}, "a conversion on a phone-sized page")


# The scale a window or the menu is drawn at (its box on the page over its
# layout's size), its centre, and the page's size.
SCALE_AND_CENTRE = ("var e = document.querySelector(arguments[0]); var r = e.getBoundingClientRect();"
                    "return [r.width / e.offsetWidth, r.left + r.width / 2, r.top + r.height / 2,"
                    " document.documentElement.clientWidth, document.documentElement.clientHeight];")


def scenario_phone_windows_scaled_alike_and_placed_again(p):
    """On a phone-sized page every window of the program, the About box,
    the system menu and a message box, is scaled as the main dialog is, so
    that none is larger than the dialog it belongs to; after the phone is
    turned, the dialog is fitted and centred again on the new page."""
    p.browser.set_viewport(390, 844, 3)
    p.open()
    main_scale, *_ = p.script(SCALE_AND_CENTRE, dialog_selector("102"))
    width = p.script("return document.documentElement.clientWidth")
    if p.engine == "webkit" and width > 390:
        p.note("a page 390 px wide: MiniBrowser's window is no narrower than %d px" % width)
    if main_scale >= 1:
        raise Failure("the dialog is not scaled down on a %d px wide page" % width)
    p.open_menu_by("the caption's icon")
    expect(round(p.script(SCALE_AND_CENTRE, "[role=menu]")[0], 3), round(main_scale, 3),
           "the system menu's scale beside the dialog's")
    p.key("Escape")
    p.wait(lambda: p.menu_entries() is None, "the menu to close on Escape")
    p.open_about_by("the caption's icon")
    expect(round(p.script(SCALE_AND_CENTRE, dialog_selector("100"))[0], 3), round(main_scale, 3),
           "the About box's scale beside the dialog's")
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1 in the About box")
    expect(round(p.script(SCALE_AND_CENTRE, "[data-message-box]")[0], 3), round(main_scale, 3),
           "the help box's scale beside the dialog's")
    p.key("Return")
    p.wait(lambda: p.message_box() is None, "the help box to close")
    p.key("Escape")
    p.expect_about_closed("Escape")
    # Turned: landscape, then upright again.
    for size in ((844, 390), (390, 844)):
        p.browser.set_viewport(size[0], size[1], 3)
        def placed():
            _, x, y, page_width, page_height = p.script(SCALE_AND_CENTRE, dialog_selector("102"))
            resized = p.engine == "webkit" or (page_width, page_height) == size
            return resized and abs(x - page_width / 2) <= 1 and abs(y - page_height / 2) <= 1
        p.wait(placed, "the dialog centred on the %dx%d page" % size, timeout=5)
        frame = p.script("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
                         "return [r.left, r.top, r.right - innerWidth, r.bottom - innerHeight];",
                         dialog_selector("102"))
        if min(frame[:2]) < 0 or max(frame[2:]) > 0.5:
            raise Failure("the dialog %r does not fit the %dx%d page" % (frame, size[0], size[1]))


def long_touch(p, selector):
    """A finger held for 0.8 s on the middle of the element `selector`
    names, then lifted (W3C touch actions); returns the point."""
    point = p.script("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
                     "window.quandrelTouches = 0; document.addEventListener('touchstart',"
                     " function () { window.quandrelTouches++; }, {once: true});"
                     "return [Math.floor(r.left + r.width / 2), Math.floor(r.top + r.height / 2)];",
                     selector)
    p.browser.perform([{"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
                        "actions": [{"type": "pointerMove", "x": point[0], "y": point[1],
                                     "origin": "viewport"},
                                    {"type": "pointerDown", "button": 0},
                                    {"type": "pause", "duration": 800},
                                    {"type": "pointerUp", "button": 0}]}])
    if not p.script("return window.quandrelTouches"):
        p.unavailable("a touch: the driver's touch actions reach the page as no touch event")
    return point


def scenario_long_touch_opens_the_system_menu(p):
    """A long touch opens the system menu wherever a right-click does, at the
    finger, whether or not the engine makes a contextmenu of it; lifting the
    finger chooses nothing. In an edit box it is the browser's, as a
    right-click is."""
    p.browser.set_viewport(390, 844, 3)
    p.open()
    for place, selector in (("the caption", p.caption_of(dialog_selector("102"))),
                            ("the title line", p.control(-1))):
        x, y = long_touch(p, selector)
        entries = p.wait(p.menu_entries, "the system menu after a long touch on " + place)
        expect([tuple(e) if e else None for e in entries], MAIN_MENU,
               "the system menu a long touch on %s opened" % place)
        # At the finger, unless that would put the menu over the page's edge.
        corner, expected = p.script(
            "var r = document.querySelector('[role=menu]').getBoundingClientRect();"
            "return [[r.left, r.top], [Math.min(arguments[0], innerWidth - r.width),"
            " Math.min(arguments[1], innerHeight - r.height)]];", x, y)
        if abs(corner[0] - expected[0]) > 1 or abs(corner[1] - expected[1]) > 1:
            raise Failure("the menu at %r after a long touch at (%d, %d) on %s, not at %r"
                          % (corner, x, y, place, expected))
        p.key("Escape")
        p.wait(lambda: p.menu_entries() is None, "the menu to close on Escape")
    long_touch(p, p.control(1004))
    expect(p.menu_entries(), None, "the system menu after a long touch in box 1004")
    expect(bool(p.shown_dialog("102")), True, "the dialog after the long touches")


FRAME = ("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
         "return [Math.round(r.left), Math.round(r.top), Math.round(r.right), Math.round(r.bottom),"
         " document.documentElement.clientWidth, document.documentElement.clientHeight];")


def caption_point(p, selector):
    """A point on the caption's text of the window `selector` names."""
    return p.script("var e = document.getElementById(document.querySelector(arguments[0])"
                    ".getAttribute('aria-labelledby')); var r = e.getBoundingClientRect();"
                    "return [Math.floor(r.left + 4), Math.floor(r.top + r.height / 2)];", selector)


def drag_caption(p, selector, dx, dy):
    """The mouse pressed on the caption of the window `selector` names,
    moved by (dx, dy) in steps, and released."""
    x, y = caption_point(p, selector)
    steps = [{"type": "pointerMove", "x": round(x + dx * i / 4), "y": round(y + dy * i / 4),
              "origin": "viewport", "duration": 20} for i in range(1, 5)]
    p.browser.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                                    {"type": "pointerDown", "button": 0}] + steps +
                                   [{"type": "pointerUp", "button": 0}]}])


def scenario_windows_move_by_their_captions(p):
    """Dragging a caption moves its window, and only it, within the page;
    the focus stays on its control; a window dragged past the page's edge
    stays on the page. The About box moves by its own caption."""
    p.open()
    main = dialog_selector("102")
    p.click_box(1000)
    before = p.script(FRAME, main)
    drag_caption(p, main, -60, 40)
    after = p.script(FRAME, main)
    expect(after[:4], [before[0] - 60, before[1] + 40, before[2] - 60, before[3] + 40],
           "the dialog's frame after dragging its caption by (-60, 40)")
    p.expect_focus(1000, "dragging the caption")
    # To the page's bottom-right corner: the window would go past it.
    x, y = caption_point(p, main)
    width, height = p.script(FRAME, main)[4:]
    drag_caption(p, main, width - 1 - x, height - 1 - y)
    left, top, right, bottom, width, height = p.script(FRAME, main)
    expect([right, bottom], [width, height], "the dialog dragged past the page's corner")
    p.open_about_by("the caption's icon")
    about = dialog_selector("100")
    main_before, about_before = p.script(FRAME, main), p.script(FRAME, about)
    drag_caption(p, about, -100, -50)
    expect(p.script(FRAME, about)[:2], [about_before[0] - 100, about_before[1] - 50],
           "the About box after dragging its caption by (-100, -50)")
    expect(p.script(FRAME, main), main_before, "the dialog while the About box was dragged")
    p.expect_focus(1, "dragging the About box")
    p.key("Escape")
    p.expect_about_closed("Escape")


def resize_page(p, width, height):
    """The page at (about) width × height, once its windows are placed on it:
    [its width, its height] as the page has them (MiniBrowser's window keeps
    a size of its own)."""
    before = p.script("return [document.documentElement.clientWidth,"
                      " document.documentElement.clientHeight]")
    p.browser.set_viewport(width, height, 1)
    if p.engine != "webkit":
        p.wait(lambda: p.script(FRAME, dialog_selector("102"))[4:] == [width, height],
               "the page at %dx%d" % (width, height), timeout=5)
    elif p.script(FRAME, dialog_selector("102"))[4:] == before:
        time.sleep(0.5)  # MiniBrowser may keep its size: nothing to wait for
    # The resize event has been handled once a script runs after it.
    p.script("return new Promise(function (done) { requestAnimationFrame(function () {"
             " setTimeout(done, 0); }); });")
    return p.script(FRAME, dialog_selector("102"))[4:]


def scenario_a_moved_window_stays_where_it_was_put(p):
    """A window the user has dragged keeps its place when the page changes
    its size, on a larger page and on one it still fits; on a page too small
    for where it is it is pulled back only as far as needed. A window never
    moved (the About box) is centred again over its owner, where the owner
    now is."""
    p.browser.set_viewport(1024, 768, 1)
    p.open()
    main = dialog_selector("102")
    p.click_box(1000)
    start = p.script(FRAME, main)
    drag_caption(p, main, -200, -150)
    moved = p.script(FRAME, main)
    expect(moved[:2], [start[0] - 200, start[1] - 150], "the dialog dragged by (-200, -150)")
    page = resize_page(p, 1200, 900)
    expect(p.script(FRAME, main)[:4], moved[:4], "the dragged dialog on a %dx%d page" % tuple(page))
    dialog_width = moved[2] - moved[0]
    # Narrower than where the dialog's right edge is, wider than the dialog.
    narrow = (moved[2] + dialog_width) // 2
    page = resize_page(p, narrow, 700)
    frame = p.script(FRAME, main)
    if page[0] >= moved[2]:
        p.note("the dialog pulled back onto a narrower page: the window stays %d px wide" % page[0])
        expect(frame[:4], moved[:4], "the dragged dialog on a %dx%d page" % tuple(page))
    else:
        expect(frame[:4], [page[0] - dialog_width, moved[1], page[0], moved[3]],
               "the dragged dialog pulled back onto a %dx%d page" % tuple(page))
    pulled = frame
    page = resize_page(p, 1024, 768)
    expect(p.script(FRAME, main)[:4], pulled[:4],
           "the dragged dialog on a %dx%d page again" % tuple(page))
    p.expect_focus(1000, "the page resized")
    # The About box, never moved, is centred over its owner after a resize.
    p.open_about_by("the caption's icon")
    about = dialog_selector("100")
    def expect_centred(frame, over, what):
        # Halves go to the top-left: a pixel apart at most.
        if max(abs(frame[0] + frame[2] - over[0] - over[2]),
               abs(frame[1] + frame[3] - over[1] - over[3])) > 2:
            raise Failure("%s: the About box at %r is not centred over the dialog at %r"
                          % (what, frame[:4], over[:4]))
    expect_centred(p.script(FRAME, about), pulled, "opened")
    page = resize_page(p, 900, 700)
    main_now, about_now = p.script(FRAME, main), p.script(FRAME, about)
    expect(main_now[:4], pulled[:4], "the dragged dialog under the About box on a %dx%d page"
           % tuple(page))
    expect_centred(about_now, main_now, "after a resize")
    p.key("Escape")
    p.expect_about_closed("Escape")


MOVE_COMMAND = "61456"


def scenario_move_from_the_menu_by_the_keyboard(p):
    """The menu's Move moves the window with the arrows, 8 px a press;
    Enter keeps it there, Escape takes it back; neither reaches the dialog
    (which would end), and the focus is on its control again. The About box
    moves so too."""
    p.open()
    main = dialog_selector("102")
    for end, kept in (("Return", True), ("Escape", False)):
        before = p.script(FRAME, main)
        p.open_menu_by("Alt+Space")
        p.click_at('[data-command="%s"]' % MOVE_COMMAND)
        p.wait(lambda: p.menu_entries() is None, "the menu to close on Move")
        p.key("Right", "Right", "Right", "Down", "Down")
        moved = [before[0] + 24, before[1] + 16]
        p.wait(lambda: p.script(FRAME, main)[:2] == moved, "the dialog moved to %r" % moved,
               timeout=5)
        p.key(end)
        expect(p.script(FRAME, main)[:2], moved if kept else before[:2],
               "the dialog after moving it and pressing " + end)
        expect(bool(p.shown_dialog("102")), True, "the dialog after %s ended its move" % end)
        p.expect_focus(1000, "moving the dialog")
        # The keys are the dialog's again.
        p.type("5")
        expect(p.text(1000).endswith("5"), True, "box 1000 takes a digit after the move")
    p.open_about_by("the caption's icon")
    about = dialog_selector("100")
    before = p.script(FRAME, about)
    p.right_click_at(p.caption_of(about))
    p.wait(p.menu_entries, "the About box's menu")
    p.click_at('[data-command="%s"]' % MOVE_COMMAND)
    p.key("Left", "Up")
    p.wait(lambda: p.script(FRAME, about)[:2] == [before[0] - 8, before[1] - 8],
           "the About box moved by the keyboard", timeout=5)
    p.key("Return")
    expect(bool(p.shown_dialog("100")), True, "the About box after Enter ended its move")
    p.key("Escape")
    p.expect_about_closed("Escape")


# --- offline and installed ---------------------------------------------------
POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
# The copies of the page that the update scenarios serve beside the build's,
# each at an address of its own on the same site (BUILD_DIR/tests/web/copies/).
COPIES = "tests/web/copies"
# The console's errors of a page offline that are the test's doing: the
# refused requests, among them the worker's update check.
OFFLINE_ERRORS = re.compile(r"503|Service Unavailable|ServiceWorker|service worker", re.I)


def page_copy(p, name):
    """A fresh copy of the built page, served at COPIES/<run>-name/: its
    address (from the server's root)."""
    name = "%d-%s" % (os.getpid(), name)  # runs side by side keep apart
    folder = p.server.folder / COPIES / name
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(p.server.folder / os.path.dirname(p.main_page), folder)
    return "%s/%s/" % (COPIES, name)


def rebuild_worker(p, address):
    """Writes the copy's sw.js again, as the build writes the page's after
    any of its files changed; returns its cache's name after the scope."""
    folder = p.server.folder / address
    step = p.server.folder / "web" / "Quandrel-worker.cmake"
    subprocess.run([shutil.which("cmake"), "-DPAGE_DIR=" + str(folder), "-P", str(step)], check=True)
    return re.search(r'const CACHE = PREFIX \+ "([^"]+)"', (folder / "sw.js").read_text()).group(1)


def cache_names(p):
    """The names of the site's caches. Only names, while a worker may be
    removing caches: opening a cache to read it makes it again if it has
    just gone."""
    return p.script("return caches.keys();")


def caches_of_site(p):
    """{cache name: [the addresses it keeps]} for every cache of the site,
    once no worker is removing any."""
    return p.script(
        "return caches.keys().then(function (names) { return Promise.all(names.map(function (name) {"
        " return caches.open(name).then(function (c) { return c.keys(); })"
        "  .then(function (requests) { return [name, requests.map(function (r) { return r.url; })]; });"
        "})); }).then(function (pairs) { var o = {}; pairs.forEach(function (x) { o[x[0]] = x[1]; });"
        " return o; });")


def put_cache(p, name, addresses):
    """A cache of the site named `name`, keeping a small answer for each
    address."""
    p.script("var addresses = arguments[1];"
             "return caches.open(arguments[0]).then(function (c) {"
             " return Promise.all(addresses.map(function (a) { return c.put(a, new Response('kept')); }));"
             "}).then(function () { return true; });", name, addresses)


def wait_controlled(p, what):
    """The page links its manifest and service worker once the dialog shows
    and the browser is idle; then the worker keeps the page's files and
    controls the page (a worker from an earlier load may already do so)."""
    p.wait(lambda: p.exists("link[rel=manifest]"), "the page to link its manifest " + what)
    p.script("return navigator.serviceWorker.ready.then(function () { return true; });")
    p.wait(lambda: p.script("return !!navigator.serviceWorker.controller"),
           "the service worker to control the page " + what)


def worker_state(p):
    """The page's registration: [the active worker's state, whether one is
    installing, whether one is waiting]."""
    return p.script("return navigator.serviceWorker.getRegistration().then(function (r) {"
                    " return r ? [r.active && r.active.state, !!r.installing, !!r.waiting] : null; });")


def worker_settled(p):
    """Whether the page's worker is activated (its older caches removed),
    with no other one installing or waiting."""
    return worker_state(p) == ["activated", False, False]


def own_caches(p, address):
    """{the content's hash: [the addresses kept]} of the caches of the copy
    at `address`."""
    prefix = "quandrel %s " % p.server.url(address)
    return {name[len(prefix):]: kept for name, kept in caches_of_site(p).items()
            if name.startswith(prefix)}


def own_cache_names(p, address):
    prefix = "quandrel %s " % p.server.url(address)
    return [name[len(prefix):] for name in cache_names(p) if name.startswith(prefix)]


def manifest_of(p):
    """The page's manifest, as the page fetches it, and its address."""
    return p.script("var link = document.querySelector('link[rel=manifest]');"
                    "return fetch(link.href).then(function (r) { return r.json(); })"
                    " .then(function (m) { return [m, link.href]; });")


def expect_installable(p, what):
    manifest, _ = manifest_of(p)
    expect(manifest["display"], "standalone", "the manifest's display mode " + what)
    if p.engine != "chromium":
        p.note("an installability check, which only Chromium's DevTools give")
        return
    errors = p.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
    expect(errors, [], "Chromium's installability errors " + what)
    expect(p.browser.cdp("Page.getAppManifest").get("errors"), [], "the manifest's errors " + what)


@contextlib.contextmanager
def offline(p):
    """The server down (every request answered 503) and, in Chromium, the
    browser offline too."""
    chromium = p.engine == "chromium"
    if chromium:
        p.browser.cdp("Network.enable")
        p.browser.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                      downloadThroughput=-1, uploadThroughput=-1)
    try:
        with p.server.refusing():
            yield
            p.kept_errors += [e for e in p.console_errors() if not OFFLINE_ERRORS.search(e)]
    finally:
        if chromium:
            p.browser.cdp("Network.emulateNetworkConditions", offline=False, latency=0,
                          downloadThroughput=-1, uploadThroughput=-1)
            p.browser.cdp("Network.disable")


def expect_works_offline(p, address, what):
    """With the server down, the page, its folder (the manifest's start
    address) and a conversion all work; the page's cache keeps every file
    of the page's folder but the worker itself."""
    wait_controlled(p, what)
    p.wait(lambda: worker_settled(p), "the page's worker activated " + what)
    kept = own_caches(p, address)
    expect(len(kept), 1, "this copy's caches " + what)
    scope = p.server.url(address)
    files = sorted(f.name for f in (p.server.folder / address).iterdir() if f.name != "sw.js")
    in_cache = sorted(url[len(scope):] or "./" for url in list(kept.values())[0])
    expect(in_cache, sorted(files + ["./"]), "the files the page's cache keeps " + what)
    manifest, manifest_url = manifest_of(p)
    start_url = urllib.parse.urljoin(manifest_url, manifest["start_url"])
    with offline(p):
        for url in (p.server.url(address + "index.html"), start_url):
            p.navigate(lambda: p.browser.open(url))
            p.wait_dialog("102")
            p.type_into(1000, "1295", replace=True)
            p.click(1001)
            p.expect_texts({1002: "00000ZZ"}, "a conversion offline at " + url)
        # What the page does not keep is really not there.
        status = p.script("return fetch('not-kept.txt').then(function (r) { return r.status; },"
                          " function () { return 'failed'; });")
        expect(status in (503, "failed"), True, "a file the page does not keep, offline: %r" % status)


def scenario_offline_reload_and_installability(p):
    p.open()
    # The strict policy, and no inline script it would have to allow.
    expect(p.script("return [document.querySelector('meta[http-equiv=Content-Security-Policy]')"
                    ".content, document.querySelectorAll('script:not([src])').length]"),
           [POLICY, 0], "the page's Content-Security-Policy and its inline scripts")
    wait_controlled(p, "")
    expect_installable(p, "")
    expect_works_offline(p, os.path.dirname(p.main_page) + "/", "")


def run_before_page_scripts(p, source):
    """`source` runs in every page before the page's own scripts."""
    if p.engine == "chromium":
        p.browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=source)
    elif p.engine == "firefox":
        p.browser.bidi.command("script.addPreloadScript",
                               {"functionDeclaration": "function () { %s }" % source})
    else:
        p.unavailable("a script run before the page's own (WebKitWebDriver has none)")


def scenario_offline_without_request_idle_callback(p):
    """Safari has no requestIdleCallback: the manifest and the worker are set
    up all the same."""
    address = page_copy(p, "no-idle-callback")
    run_before_page_scripts(p, "delete window.requestIdleCallback;")
    p.open(address + "index.html")
    expect(p.script("return typeof requestIdleCallback"), "undefined", "requestIdleCallback removed")
    wait_controlled(p, "without requestIdleCallback")
    expect_installable(p, "without requestIdleCallback")
    expect_works_offline(p, address, "without requestIdleCallback")


# Records in the page when its manifest is linked (performance.now()).
MANIFEST_LINKED_PROBE = (
    "new MutationObserver(function (changes, observer) {"
    " if (document.querySelector('link[rel=manifest]')) {"
    "  window.quandrelManifestLinkedAt = performance.now(); observer.disconnect(); }"
    "}).observe(document, {subtree: true, childList: true});")


def scenario_offline_files_wait_past_the_first_keys(p):
    """What the first keys do not need waits: the manifest and the worker
    (whose install fetches every file again) are linked a second after the
    page's load event, not as soon as the dialog shows; and no image on the
    page is an SVG, which the browser parses as a document of its own on the
    page's main thread (the windows' icons and the tab's are PNG images)."""
    address = page_copy(p, "offline-later")
    run_before_page_scripts(p, MANIFEST_LINKED_PROBE)
    p.open(address + "index.html")
    p.wait_dialog("102")
    expect(p.script("return !!document.querySelector('link[rel=manifest]') ||"
                    " !!navigator.serviceWorker.controller"), False,
           "the manifest or a worker as soon as the dialog shows")
    p.wait(lambda: p.script("return window.quandrelManifestLinkedAt !== undefined"),
           "the page to link its manifest")
    after_load = p.script("return window.quandrelManifestLinkedAt -"
                          " performance.getEntriesByType('navigation')[0].loadEventEnd")
    expect(after_load >= 900, True, "the manifest linked %.0f ms after the load event" % after_load)
    images = p.script("return Array.prototype.map.call(document.querySelectorAll("
                      "'img, link[rel=icon]'), function (e) { return e.src || e.href; });")
    expect([image for image in images if image.endswith(".svg")], [], "the page's SVG images")
    expect(any(image.endswith("/quandrel.png") for image in images), True,
           "the windows' icon among the page's images")
    wait_controlled(p, "a moment after the load event")


def scenario_changed_file_arrives_and_only_older_caches_go(p):
    """A second build with one changed file and the same version number
    reaches a returning visit: at the program's next start, never in the
    middle of a dialog. Only this copy's older caches go: another copy of the
    page at another address of the site and another app keep theirs."""
    neighbour = page_copy(p, "neighbour")
    p.open(neighbour + "index.html")
    wait_controlled(p, "at the neighbouring copy")
    address = page_copy(p, "updated")
    # The site lets the browser keep the first build's files for a day: the
    # second build's worker must fetch its files past that HTTP cache.
    p.server.keep_fresh(address)
    p.open(address + "index.html")
    wait_controlled(p, "before the update")
    p.wait(lambda: worker_settled(p), "the first build's worker activated")
    first = own_cache_names(p, address)
    scope = p.server.url(address)
    put_cache(p, "another app", [p.server.url("another-app/index.html")])
    put_cache(p, "quandrel %s 0123456789abcdef" % scope, [scope + "index.html"])  # two builds ago
    put_cache(p, "quandrel-1.0.0.0", [scope + "index.html", scope + "Quandrel.js"])  # named as before
    put_cache(p, "quandrel-0.9", [p.server.url(neighbour + "index.html")])  # the neighbour's, as before
    before = cache_names(p)
    # The second build: index.html changed, and nothing else.
    page = p.server.folder / address / "index.html"
    page.write_text(page.read_text().replace("<title>", '<meta name="build" content="second">\n<title>'))
    second = rebuild_worker(p, address)
    expect(second != first[0], True, "the cache's name after index.html changed")
    newer = "return !!document.querySelector('meta[name=build]')"
    # The next visit is served by the first build's worker, which finds the
    # second one; the running dialog goes on undisturbed while it takes over.
    p.open(address + "index.html")
    expect(p.script(newer), False, "the first build shown while the second one installs")
    p.type_into(1000, "42")
    p.script("window.stillTheSamePage = true;")
    try:
        p.wait(lambda: own_cache_names(p, address) == [second] and worker_settled(p),
               "the second build's cache alone")
    except Failure as failure:
        raise Failure("%s: caches %r before, %r now; worker %r" % (
            failure, sorted(before), sorted(cache_names(p)), worker_state(p)))
    p.type_into(1000, "7")
    expect([p.text(1000), p.script("return window.stillTheSamePage === true")], ["427", True],
           "the running dialog while the second build took over")
    kept = cache_names(p)
    for name in ("another app", "quandrel-0.9"):
        expect(name in kept, True, "the cache %r after the update (caches: %r)" % (name, sorted(kept)))
    expect(len(own_caches(p, neighbour)), 1, "the neighbouring copy's cache after the update")
    expect("quandrel-1.0.0.0" in kept, False, "this copy's cache of an earlier release")
    # Its next start is the second build's: starting the program again from
    # the desktop's icon once the dialog has ended, and the next visit.
    p.click(2)
    p.expect_ended("button 2")
    # (Once the desktop's picture has loaded: a load that the next start cuts
    # short is an error in Firefox's console.)
    p.wait(lambda: p.script("return Array.prototype.every.call(document.images,"
                            " function (i) { return i.complete; })"), "the desktop's pictures")
    p.click_at("[data-desktop]")
    p.wait(lambda: p.script(newer), "the second build at the program's next start")
    p.wait_dialog("102")
    p.open(address + "index.html")
    expect(p.script(newer), True, "the second build at the next visit")
    # The neighbour still works offline, from its own cache.
    p.open(neighbour + "index.html")
    expect_works_offline(p, neighbour, "at the neighbouring copy after the update")
    pass_icons_cut_short(p)


# Firefox cuts short the requests that the older worker is answering as the
# newer one takes over, and says so in the console. The page's icons, which
# it loads late (after the page's load event), may be among them: the page
# shows them at its next load.
ICON_CUT_SHORT = re.compile(r"/(quandrel\.png|apple-touch-icon\.png)’\. A ServiceWorker intercepted "
                            r"the request and encountered an unexpected error")


def pass_icons_cut_short(p):
    if p.engine != "firefox":
        return
    errors = p.kept_errors + p.console_errors()
    cut = [e for e in errors if ICON_CUT_SHORT.search(e)]
    if cut:
        p.note("a clean console while the newer worker took over: %d of the page's icons cut short"
               % len(cut))
    p.kept_errors = [e for e in errors if not ICON_CUT_SHORT.search(e)]


# Every icon for installing the page: its size, and whether its corner is
# opaque (the maskable icon and iOS's fill the square; the others are the
# desktop icon's rounded face).
INSTALL_ICONS = [
    ("icon-192.png", "192x192", "any", 192, False),
    ("icon-512.png", "512x512", "any", 512, False),
    ("icon-maskable.png", "512x512", "maskable", 512, True),
]
APPLE_TOUCH_ICON = ("apple-touch-icon.png", 180, True)


def image_sizes_and_corners(p, addresses):
    """[width, height, whether the top left pixel is opaque] of each image,
    as the page decodes it."""
    return p.script(
        "return Promise.all(arguments[0].map(function (src) { return new Promise(function (resolve) {"
        " var image = new Image();"
        " image.onload = function () { var c = document.createElement('canvas');"
        "  c.width = image.naturalWidth; c.height = image.naturalHeight;"
        "  var g = c.getContext('2d'); g.drawImage(image, 0, 0);"
        "  resolve([image.naturalWidth, image.naturalHeight, g.getImageData(0, 0, 1, 1).data[3] === 255]); };"
        " image.onerror = function () { resolve(null); };"
        " image.src = src; }); }));", addresses)


def scenario_installable_with_icons_and_theme_colours(p):
    p.open()
    wait_controlled(p, "")
    expect_installable(p, "")
    manifest, _ = manifest_of(p)
    expect([(i["src"], i["sizes"], i["purpose"]) for i in manifest["icons"] if i["type"] == "image/png"],
           [icon[:3] for icon in INSTALL_ICONS], "the manifest's PNG icons")
    apple = p.script("var l = document.querySelector('link[rel=apple-touch-icon]');"
                     "return l && l.getAttribute('href');")
    expect(apple, APPLE_TOUCH_ICON[0], "the page's apple-touch-icon")
    measured = image_sizes_and_corners(p, [i[0] for i in INSTALL_ICONS] + [apple])
    expected = [[size, size, opaque] for _, _, _, size, opaque in INSTALL_ICONS]
    expected.append([APPLE_TOUCH_ICON[1], APPLE_TOUCH_ICON[1], APPLE_TOUCH_ICON[2]])
    expect(measured, expected, "each icon's size and corner")
    # The browser's bar takes the desktop's colour, in either scheme.
    themes = p.script("return Array.prototype.map.call(document.querySelectorAll("
                      "'meta[name=theme-color]'), function (m) { return [m.media, m.content]; });")
    expect(sorted(media for media, _ in themes),
           ["(prefers-color-scheme: dark)", "(prefers-color-scheme: light)"],
           "the theme colours' schemes")
    if p.engine != "chromium":
        p.note("each scheme's theme colour against the desktop's, which only DevTools can switch")
        return
    try:
        for scheme in ("light", "dark"):
            p.browser.cdp("Emulation.setEmulatedMedia",
                          features=[{"name": "prefers-color-scheme", "value": scheme}])
            theme, desktop = p.script(
                "var m = Array.prototype.filter.call(document.querySelectorAll('meta[name=theme-color]'),"
                " function (m) { return matchMedia(m.media).matches; });"
                "return [m.map(function (m) { return m.content; }),"
                " getComputedStyle(document.body).backgroundColor];")
            expect(len(theme), 1, "the theme colours that match the %s scheme" % scheme)
            red, green, blue = (int(theme[0][i:i + 2], 16) for i in (1, 3, 5))
            expect("rgb(%d, %d, %d)" % (red, green, blue), desktop,
                   "the %s theme colour against the desktop's" % scheme)
    finally:
        p.browser.cdp("Emulation.setEmulatedMedia", features=[])


# --- opened from a file ------------------------------------------------------
def scenario_opened_from_a_file(p):
    """The page opened as a file works, with neither a manifest nor a
    service worker, which the browser refuses there (with errors in the
    console)."""
    page = (p.server.folder / p.main_page).resolve().as_uri()
    p.navigate(lambda: p.browser.open(page))
    p.wait_dialog("102")
    p.type_into(1004, "ZZ")
    p.click(1003)
    p.expect_texts({1005: "1295"}, "a conversion in the page opened from a file")
    time.sleep(2.5)  # past the idle time after which a served page links both
    expect(p.script("return [!!document.querySelector('link[rel=manifest]'),"
                    " !!(navigator.serviceWorker && navigator.serviceWorker.controller)]"),
           [False, False], "a manifest linked and a worker in control, from a file")


# --- loading -----------------------------------------------------------------
STARTING = "Quandrel 正在启动…"
NO_SCRIPT = "此页面需要启用 JavaScript 才能运行 Quandrel。"
# The word that the program is starting: [its text, display, position,
# opacity], or None.
STARTING_SIGN = ("var s = document.querySelector('[role=status]'); if (!s) return null;"
                 "var c = getComputedStyle(s); return [s.textContent, c.display, c.position,"
                 " parseFloat(c.opacity)];")


def theme_colour(p):
    """The page's theme colour for the scheme in use, as CSS writes it."""
    hex_colour = p.script("return Array.prototype.filter.call(document.querySelectorAll("
                          "'meta[name=theme-color]'), function (m) { return matchMedia(m.media)"
                          ".matches; })[0].content;")
    return "rgb(%d, %d, %d)" % tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def scenario_page_shows_the_desktop_and_a_word_before_the_program(p):
    """Before the program runs (here: a loader that never arrives), the page
    has the desktop's colour and says that the program is starting; once the
    dialog shows, and after it has ended, the word is gone."""
    address = page_copy(p, "before-the-program")
    (p.server.folder / address / "Quandrel.js").write_text("")
    p.navigate(lambda: p.browser.open(p.server.url(address + "index.html")))
    expect(p.script("return [getComputedStyle(document.body).backgroundColor,"
                    " !!document.querySelector('[data-dialog]')]"), [theme_colour(p), False],
           "the page's colour before the program runs, and no dialog")
    sign = p.wait(lambda: (lambda s: s if s and s[3] > 0.5 else None)(p.script(STARTING_SIGN)),
                  "the word that the program is starting")
    expect(sign[:3], [STARTING, "block", "fixed"], "the word that the program is starting")
    expect(p.exists(".page-no-script"), False, "the message for JavaScript off, with it on")
    p.open()
    expect(p.script(STARTING_SIGN)[1], "none", "the starting word once the dialog shows")
    expect(p.script("return getComputedStyle(document.body).backgroundColor"), theme_colour(p),
           "the page's colour with the program running")
    p.click(2)
    p.expect_ended("button 2")
    expect(p.script(STARTING_SIGN)[1], "none", "the starting word once the dialog has ended")


# The dialog's box in each frame from the first in which it shows, until 30
# frames have shown it.
FRAMES = """
window.quandrelFrames = [];
var sample = function () {
    var d = document.querySelector('[data-dialog="102"]');
    if (d && d.style.visibility !== 'hidden' && !d.hidden) {
        var r = d.getBoundingClientRect();
        window.quandrelFrames.push([r.left, r.top, r.width, r.height]);
    }
    if (window.quandrelFrames.length < 30)
        requestAnimationFrame(sample);
};
requestAnimationFrame(sample);
"""


def scenario_nothing_moves_as_the_dialog_appears(p):
    run_before_page_scripts(p, FRAMES)
    p.open()
    frames = p.wait(lambda: (lambda f: f if len(f) >= 30 else None)(
        p.script("return window.quandrelFrames")), "30 frames with the dialog")
    expect([f for f in frames if f != frames[0]], [], "the dialog's box after its first frame %r"
           % (frames[0],))


def scenario_message_with_javascript_off(p):
    """With JavaScript off the page says, in Chinese, that it needs it, and
    does not say that the program is starting."""
    if p.engine != "chromium":
        p.unavailable("JavaScript turned off for the page, which only Chromium's DevTools do")
    p.browser.cdp("Emulation.setScriptExecutionDisabled", value=True)
    try:
        p.navigate(lambda: p.browser.open(p.url()))
        p.browser.cdp("DOM.enable")
        p.browser.cdp("CSS.enable")
        root = p.browser.cdp("DOM.getDocument", depth=-1)["root"]["nodeId"]

        def shown(selector):
            node = p.browser.cdp("DOM.querySelector", nodeId=root, selector=selector)["nodeId"]
            if not node:
                return None
            style = {s["name"]: s["value"] for s in
                     p.browser.cdp("CSS.getComputedStyleForNode", nodeId=node)["computedStyle"]}
            text = re.sub(r"<[^>]+>", "", p.browser.cdp("DOM.getOuterHTML", nodeId=node)["outerHTML"])
            return [text, style["display"]]
        expect(shown(".page-no-script"), [NO_SCRIPT, "block"], "the message for JavaScript off")
        expect(shown("[role=status]")[1], "none", "the starting word with JavaScript off")
    finally:
        p.browser.cdp("Emulation.setScriptExecutionDisabled", value=False)
        p.navigate(lambda: p.browser.open("about:blank"))


# --- names for a screen reader -----------------------------------------------
def expect_accessible(p, nodes, where):
    """Each (role, name) a node of the accessibility tree: the roles as
    ARIA names them ("image" for an img), "text" for a static text, which
    only DevTools' tree lists by name."""
    for role, name in nodes:
        if role == "text" and p.engine != "chromium":
            p.note("the static text %r by name: no driver but DevTools lists text nodes" % name)
        elif not p.browser.accessible("StaticText" if role == "text" else role, name):
            raise Failure("no %s named %r in %s's accessibility tree" % (role, name, where))


def scenario_accessibility_tree(p):
    p.open()
    expect_accessible(p, [("dialog", CAPTION), ("button", OK), ("button", CANCEL),
                          ("button", TO_BASE36), ("button", TO_DECIMAL),
                          ("textbox", "十进制数"), ("textbox", "36进制结果"),
                          ("textbox", "36进制数"), ("textbox", "十进制结果"),
                          ("text", TITLE_LINE), ("button", "关闭"), ("button", "最小化"),
                          ("button", "系统菜单")], "the main dialog")
    p.type_into(1004, "zz")
    p.click(1003)
    p.expect_texts({1005: ERROR_TEXT}, "'zz' converted")
    if p.engine == "chromium":
        values = [n.get("value", {}).get("value")
                  for n in p.browser.cdp("Accessibility.getFullAXTree")["nodes"]
                  if n.get("name", {}).get("value") == "十进制结果"]
        expect(values, [ERROR_TEXT], "the error text as a screen reader reads box 1005")
    else:
        p.note("box 1005's value in the accessibility tree: no driver but DevTools reads it;"
               " its text is the box's value (checked above)")
    p.open_about_by("the caption's icon")
    expect_accessible(p, [("dialog", ABOUT_CAPTION), ("image", "Quandrel 图标"), ("button", OK),
                          ("text", ABOUT_VERSION_LINE)], "the About box")
    p.key("Escape")
    p.click_box(1000)
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1")
    expect_accessible(p, [("alertdialog", CAPTION)], "the help box")


# --- the accessibility checker ------------------------------------------------
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core",
                   "axe.min.js")


def axe_violations(p):
    """What axe-core (tests/web/package-lock.json, installed by
    scripts/install-deps.sh --test) finds wrong on the page as it is now:
    [(rule, impact, [the offending elements' selectors])]. It goes in
    through the driver, which the page's Content-Security-Policy does not
    bind."""
    if not os.path.exists(AXE):
        raise Failure("no axe-core at %s: run scripts/install-deps.sh --test" % AXE)
    if not p.script("return !!window.axe"):
        with open(AXE, encoding="utf-8") as source:
            p.script(source.read() + "\nreturn true;")
    return p.script(
        "return axe.run(document, {resultTypes: ['violations']}).then(function (r) {"
        " return r.violations.map(function (v) { return [v.id, v.impact,"
        "  v.nodes.map(function (n) { return n.target.join(' '); })]; }); });")


def scenario_accessibility_checker_finds_nothing(p):
    """axe-core finds no fault in any state of the program: the dialog, its
    error text, the system menu, the About box, the help box, minimised,
    and the page after the end."""
    def check(state):
        expect(axe_violations(p), [], "axe-core's violations with " + state)

    p.open()
    check("the main dialog")
    p.type_into(1004, "zz")
    p.click(1003)
    p.expect_texts({1005: ERROR_TEXT}, "'zz' converted")
    check("the error text")
    p.open_menu_by("the caption's icon")
    check("the system menu open")
    p.key("Escape")
    p.wait(lambda: p.menu_entries() is None, "the menu to close on Escape")
    p.open_about_by("the caption's icon")
    check("the About box")
    p.key("Escape")
    p.expect_about_closed("Escape")
    p.click_box(1000)
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1")
    check("the help box")
    p.answer_message_box()
    p.click_at(dialog_selector("102") + ' [data-caption="minimise"]')
    p.wait(lambda: p.exists("[data-task-of]"), "the minimised window's button")
    check("the dialog minimised")
    p.click_at("[data-task-of]")
    p.wait_dialog("102")
    p.click(2)
    p.expect_ended("button 2")
    check("the program ended")


# --- the console at load -------------------------------------------------------
def scenario_console_clean_at_load(p):
    """The page loads with no error and no policy violation in the console.
    WebKitWebDriver gives no console, and the watch comes only after the
    page has loaded: there, MiniBrowser itself, started with its console on
    standard output, loads the page until its service worker has fetched
    what it keeps."""
    if p.engine != "webkit":
        p.open()  # the session's end checks the console
        return
    started = time.time()
    with open(os.path.join(p.home, "minibrowser.log"), "w+") as log:
        browser = subprocess.Popen([MINIBROWSER, "--enable-write-console-messages-to-stdout=true",
                                    p.url()], env=p.env, stdout=log, stderr=subprocess.STDOUT)
        try:
            p.wait(lambda: quiet_after(p.server.requests, "/page/sw.js", started),
                   "the page's service worker to fetch its files")
        finally:
            harness.stop_process(browser, grace=5)
        log.seek(0)
        console = [line.strip() for line in log if " CONSOLE " in line]
    errors = [line for line in console if "ERROR" in line]
    expect(errors, [], "MiniBrowser's console while the page loads")


def quiet_after(requests, path, since, quiet=1.0):
    """Whether `path` has been requested since `since`, and nothing at all
    for `quiet` seconds."""
    times = [t for t, requested, _ in requests if t >= since]
    return (any(requested == path for t, requested, _ in requests if t >= since)
            and time.time() - max(times) >= quiet)


# --- the runner --------------------------------------------------------------
def stops_where_unavailable(scenario):
    """The scenario, which ends with a line that says so at a step the
    browser's driver cannot take."""
    @functools.wraps(scenario)
    def run(p):
        try:
            scenario(p)
        except Unavailable as step:
            print("NOT AVAILABLE IN %s: %s; the scenario stops there" % (p.engine.upper(), step),
                  flush=True)
        except Failure:
            raise
        except Exception as error:  # the browser's driver failed: a failure, with its trace
            traceback.print_exc()
            raise Failure("%s: %s" % (type(error).__name__, str(error).splitlines()[0])) from None
    return run


def main():
    scenarios = {**SCENARIOS, **harness.scenarios_in(globals())}
    return harness.run_scenarios(
        {name: stops_where_unavailable(f) for name, f in scenarios.items()}, Page, "--root",
        optional=lambda parser: parser.add_argument("--engine", choices=list(ENGINES),
                                                    default="chromium"))


if __name__ == "__main__":
    sys.exit(main())
