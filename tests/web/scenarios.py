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

import functools
import os
import subprocess
import sys
import time
import traceback

import harness
from selenium.common.exceptions import WebDriverException
from browser import MINIBROWSER, Chromium, Unavailable
from harness import Failure, expect
from page_driver import ABOUT_COMMAND, ENGINES, Page, dialog_selector
# The scenarios the page shares with the Linux and Windows programs, and the
# texts the user sees (tests/support/).
from shared_scenarios import (ABOUT_CAPTION, CAPTION, ERROR_TEXT, HELP_FAILED, OUT_OF_MEMORY,
                              SCENARIOS, caret_into)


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


# --- the system menu and the About box ---------------------------------------
MAIN_MENU = [
    ("61728", "还原(R)", False), ("61456", "移动(M)", False), ("61440", "大小(S)", False),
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


def scenario_about_and_message_boxes_centred_with_close_boxes(p):
    """The About box and the help box show centred over the main dialog,
    each with a close box alone in its caption; closed by it, the focus is
    back on the control that had it."""
    p.open()
    p.click_box(1002)
    p.key("F1")
    p.expect_message_box(CAPTION, HELP_FAILED, "F1")
    expect_message_box_look(p, WARNING_SIGN, "the help box")
    p.click_at('[data-message-box] [data-caption="close"]')
    p.wait(lambda: p.message_box() is None, "the help box to close by its close box")
    p.expect_focus(1002, "the help box closed by its close box")
    p.click_box(1004)
    p.open_about_by("the caption's icon")
    p.expect_centred_over(dialog_selector(100), dialog_selector(102), "the About box")
    expect(p.caption_boxes(dialog_selector(100)), ["close"], "the About box's caption boxes")
    p.click_at(dialog_selector(100) + ' [data-caption="close"]')
    p.expect_about_closed("its close box")
    p.expect_focus(1004, "the About box closed by its close box")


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


# --- offline and installed ---------------------------------------------------
POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"


def scenario_offline_reload_and_installability(p):
    p.open()
    # The strict policy, and no inline script it would have to allow.
    expect(p.script("return [document.querySelector('meta[http-equiv=Content-Security-Policy]')"
                    ".content, document.querySelectorAll('script:not([src])').length]"),
           [POLICY, 0], "the page's Content-Security-Policy and its inline scripts")
    # The page links its manifest and service worker once the dialog shows
    # and the browser is idle; a worker from an earlier load may already
    # control the page by then.
    p.wait(lambda: p.script("return !!document.querySelector('link[rel=manifest]')"),
           "the page to link its manifest")
    # The service worker has kept the page's files and controls the page.
    p.script("return navigator.serviceWorker.ready.then(function () {});")
    p.wait(lambda: p.script("return !!navigator.serviceWorker.controller"),
           "the service worker to control the page")
    errors = p.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
    expect(errors, [], "Chromium's installability errors")
    manifest = p.browser.cdp("Page.getAppManifest")
    expect(manifest.get("errors"), [], "the manifest's errors")
    p.browser.cdp("Network.enable")
    p.browser.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)
    try:
        p.reload()
        p.wait_dialog("102")
        expect(p.script("return navigator.onLine"), False, "the browser offline")
        p.type_into(1000, "1295")
        p.click(1001)
        p.expect_texts({1002: "00000ZZ"}, "a conversion offline")
    finally:
        p.browser.cdp("Network.emulateNetworkConditions", offline=False, latency=0,
                      downloadThroughput=-1, uploadThroughput=-1)
        p.browser.cdp("Network.disable")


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
    expect_accessible(p, [("dialog", CAPTION), ("button", "确定"), ("button", "取消"),
                          ("button", "转为36进制数"), ("button", "转为10进制数"),
                          ("textbox", "十进制数"), ("textbox", "36进制结果"),
                          ("textbox", "36进制数"), ("textbox", "十进制结果"),
                          ("text", "36进制转化工具"), ("button", "关闭"), ("button", "最小化"),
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
    expect_accessible(p, [("dialog", ABOUT_CAPTION), ("image", "Quandrel 图标"), ("button", "确定"),
                          ("text", "Quandrel，1.0 版")], "the About box")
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
