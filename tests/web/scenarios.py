#!/usr/bin/python3
"""End-to-end scenarios of the page in headless Chromium, those it shares
with the Linux and Windows programs (shared_scenarios.py, driven by Page)
and its own: real key events (WebDriver key actions), real clicks and
input-method commits (DevTools), read back through the page's test contract
(data-dialog on each dialog's window, data-control on each control,
data-command on the system menu's entries). One browser serves every scenario;
each starts on a fresh load of the page. After each, the browser's console
must hold no error and no Content-Security-Policy violation; a failing
scenario leaves a screenshot in the artefacts folder.

Usage: scenarios.py --root BUILD_DIR --artifacts DIR [SCENARIO...]
(the page in BUILD_DIR/page/, the kit's failing program in BUILD_DIR/tests/web/page/)
       scenarios.py --list
"""

import argparse
import sys
import time
import traceback
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.common.exceptions import WebDriverException

from browser import Browser, Server
from harness import Failure, expect
# The scenarios the page shares with the Linux and Windows programs, and the
# texts the user sees (tests/support/).
from shared_scenarios import (ABOUT_CAPTION, CAPTION, ERROR_TEXT, HELP_FAILED, OUT_OF_MEMORY,
                              SCENARIOS)

ABOUT_COMMAND = "16"
TIMEOUT = 20

# The keys the scenarios press, by xdotool's names, as WebDriver sends them;
# any other name is the key's own character.
KEYS = {"Tab": Keys.TAB, "Return": Keys.ENTER, "Escape": Keys.ESCAPE, "space": Keys.SPACE,
        "End": Keys.END, "F1": Keys.F1, "F4": Keys.F4, "F10": Keys.F10}
MODIFIERS = {"shift": Keys.SHIFT, "ctrl": Keys.CONTROL, "alt": Keys.ALT, "meta": Keys.META}


# --- the page, as a scenario drives it --------------------------------------
class Page:
    def __init__(self, browser, server, artifacts):
        self.browser = browser
        self.driver = browser.driver
        self.server = server
        self.artifacts = artifacts
        self.seen_console = 0

    def open(self, page="page/index.html"):
        self.driver.get(self.server.url(page))
        self.wait_dialog("102")

    def open_dialog(self):
        self.open()

    def wait(self, condition, what, timeout=TIMEOUT):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.02)
        raise Failure("timed out waiting for " + what)

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def shown_dialog(self, template):
        return self.script(
            "var d = document.querySelector('[data-dialog=\"' + arguments[0] + '\"]');"
            "return d && d.style.visibility !== 'hidden' && !d.hidden ? d : null;", template)

    def wait_dialog(self, template):
        return self.wait(lambda: self.shown_dialog(template), "dialog %s to show" % template)

    def wait_gone(self, selector, what):
        self.wait(lambda: not self.script("return document.querySelector(arguments[0])", selector),
                  what)

    def control(self, control_id, template="102"):
        return self.driver.find_element(
            By.CSS_SELECTOR, '[data-dialog="%s"] [data-control="%s"]' % (template, control_id))

    def text(self, control_id, template="102"):
        return self.script("var c = arguments[0]; return c.tagName === 'INPUT' ? c.value"
                           " : c.textContent;", self.control(control_id, template))

    def texts(self, ids):
        return {i: self.text(i) for i in ids}

    def expect_texts(self, expected, what):
        self.wait(lambda: self.texts(expected) == expected or None, what + " " + repr(expected))

    def focused(self):
        """The data-control of the focused element, or None."""
        return self.script("var e = document.activeElement;"
                           "return e && e.dataset.control !== undefined ? e.dataset.control : null;")

    def expect_focus(self, control_id, what):
        self.wait(lambda: self.focused() == str(control_id), "the focus on %s after %s"
                  % (control_id, what))

    def click(self, control_id, template="102"):
        self.control(control_id, template).click()

    def actions(self):
        return ActionChains(self.driver)

    def key(self, *names):
        """Presses keys one after another, each named as xdotool names it
        ("Tab", "shift+Tab")."""
        for name in names:
            *modifiers, key = name.split("+")
            chain = self.actions()
            for modifier in modifiers:
                chain.key_down(MODIFIERS[modifier])
            chain.send_keys(KEYS.get(key, key))
            for modifier in reversed(modifiers):
                chain.key_up(MODIFIERS[modifier])
            chain.perform()

    def type(self, text):
        self.actions().send_keys(text).perform()

    def click_box(self, control_id):
        self.click(control_id)
        self.expect_focus(control_id, "a click")

    def select_all(self):
        self.key("ctrl+a")

    def type_into(self, control_id, text, replace=False):
        """Types at the end of the box's text, or over all of it."""
        self.click_box(control_id)
        self.key("End")
        if replace:
            self.select_all()
        self.type(text)
        return self.text(control_id)

    def paste_into(self, control_id, text, replace=False):
        self.browser.cdp("Browser.grantPermissions", origin=self.server.url().rstrip("/"),
                         permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.click_box(control_id)
        self.key("End")
        self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1], arguments[1]);", text)
        if replace:
            self.select_all()
        self.key("ctrl+v")
        return self.text(control_id)

    def commit_by_input_method(self, control_id, text, replace=False):
        """A composition of `text` shown, then committed, as an input method
        does it."""
        self.click_box(control_id)
        self.key("End")
        if replace:
            self.select_all()
        self.browser.cdp("Input.imeSetComposition", text=text, selectionStart=len(text),
                         selectionEnd=len(text))
        self.browser.cdp("Input.insertText", text=text)
        return self.text(control_id)

    def message_box(self):
        """The open message box: (title, text), or None."""
        return self.script(
            "var b = document.querySelector('[data-message-box]');"
            "if (!b || b.style.visibility === 'hidden') return null;"
            "return [b.querySelector('.qk-title').textContent,"
            " b.querySelector('.qk-message-text').textContent];")

    def expect_message_box(self, title, text, what):
        """The message box shows over the main dialog, which takes no input
        meanwhile, and has the focus on its button."""
        box = self.wait(self.message_box, "the message box after " + what)
        expect(tuple(box), (title, text), "the message box after " + what)
        expect(self.inert("102"), True, "the dialog disabled under the message box")
        self.expect_focus(1, "the message box opened")

    def answer_message_box(self):
        self.key("Return")
        self.wait(lambda: self.message_box() is None, "the message box to close")
        expect(self.inert("102"), False, "the dialog enabled again")

    def expect_no_message_box(self, what):
        time.sleep(0.3)  # what a key shows, it shows by then
        expect(self.message_box(), None, "a message box after " + what)

    system_menu_ways = ("the caption's icon", "a right-click on the caption",
                        "a right-click in the dialog", "Shift+F10", "Alt+Space")

    def open_menu_by(self, way):
        """Opens the system menu `way`; returns its entries."""
        main = self.shown_dialog("102")
        if way == "the caption's icon":
            main.find_element(By.CSS_SELECTOR, '[data-caption="menu"]').click()
        elif way == "a right-click on the caption":
            self.actions().context_click(main.find_element(By.CSS_SELECTOR, ".qk-title")).perform()
        elif way == "a right-click in the dialog":
            self.actions().context_click(self.control(-1)).perform()
        elif way == "Shift+F10":
            self.click(1001)
            self.key("shift+F10")
        elif way == "Alt+Space":
            self.click_box(1000)
            self.key("alt+space")
        return self.wait(self.menu_entries, "the system menu after " + way)

    def open_about_by(self, way):
        self.open_menu_by(way)
        self.driver.find_element(By.CSS_SELECTOR, '[data-command="%s"]' % ABOUT_COMMAND).click()
        self.wait_dialog("100")
        expect(self.inert("102"), True, "the main dialog disabled under the About box")

    def expect_about_closed(self, what):
        self.wait_gone('[data-dialog="100"]', "the About box to close after " + what)
        expect(self.inert("102"), False, "the main dialog enabled again")

    def click_close_box(self):
        self.driver.find_element(By.CSS_SELECTOR,
                                 '[data-dialog="102"] [data-caption="close"]').click()

    def inert(self, template):
        return self.script("return document.querySelector('[data-dialog=\"%s\"]').inert"
                           % template)

    def menu_entries(self):
        """The open system menu: [(command, name, enabled)], separators as
        None; or None when no menu is open."""
        return self.script(
            "var m = document.querySelector('[role=menu]'); if (!m) return null;"
            "return Array.prototype.map.call(m.children, function (e) {"
            " return e.getAttribute('role') === 'separator' ? null :"
            " [e.dataset.command, e.getAttribute('aria-label'),"
            "  e.getAttribute('aria-disabled') !== 'true']; });")

    def expect_ended(self, what):
        self.wait(lambda: not self.script("return document.querySelector('[data-dialog]')"),
                  "the dialog to end after " + what)
        self.wait(lambda: self.script(
            "var d = document.querySelector('[data-desktop]'); return d && !d.hidden;"),
            "the desktop icon after " + what)

    def new_console_errors(self):
        entries = self.browser.console()[self.seen_console:]
        self.seen_console += len(entries)
        return [e["message"] for e in entries if e["level"] == "SEVERE"]


# --- conversions -------------------------------------------------------------
def scenario_error_text_shows_from_its_start(p):
    p.open()
    p.type_into(1004, "zz")
    p.click(1003)
    p.expect_texts({1005: ERROR_TEXT}, "'zz' converted")
    # Right-aligned, and shown from its first character, the caret before it.
    shown = p.script("var c = arguments[0]; return [getComputedStyle(c).textAlign,"
                     " c.selectionStart, c.scrollLeft];", p.control(1005))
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
    expect(p.script("var c = arguments[0]; return [c.selectionStart, c.selectionEnd];",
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
    title = p.control(-1)
    p.script("arguments[0].focus();", title)
    p.key("shift+Tab")
    p.expect_focus(2, "Shift+Tab from the title line")
    p.script("arguments[0].focus();", title)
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
    p.driver.find_element(By.CSS_SELECTOR, '[data-dialog="102"] [data-caption="minimise"]').click()
    task = p.wait(lambda: p.script("return document.querySelector('[data-task-of]')"),
                  "the minimised window's button")
    expect(p.script("return document.querySelector('[data-dialog=\"102\"]').hidden"), True,
           "the window minimised")
    task.click()
    p.wait_dialog("102")
    expect(p.text(1000), "42", "box 1000 after restoring")
    p.expect_focus(1000, "restoring")


# --- the system menu and the About box ---------------------------------------
MAIN_MENU = [
    ("61728", "还原(R)", False), ("61456", "移动(M)", False), ("61440", "大小(S)", False),
    ("61472", "最小化(N)", True), ("61488", "最大化(X)", False), None,
    ("61536", "关闭(C)", True), None, (ABOUT_COMMAND, "关于 Quandrel(A)...", True),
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
    about = p.shown_dialog("100")
    expect(about.find_element(By.CSS_SELECTOR, ".qk-title").text, ABOUT_CAPTION, "the About caption")
    p.expect_focus(1, "the About box opened")
    # The main dialog takes no input meanwhile: a real click on its button 2
    # ends nothing, and Tab stays in the About box.
    expect(p.inert("102"), True, "the main dialog disabled under the About box")
    p.actions().move_to_element(p.control(2)).click().perform()
    p.key("Tab")
    p.expect_focus(1, "Tab in the About box")
    time.sleep(0.2)
    expect(bool(p.shown_dialog("102")) and bool(p.shown_dialog("100")), True,
           "both dialogs after a click on the disabled one")
    # The About box centred over its owner.
    centres = p.script("return [arguments[0], arguments[1]].map(function (w) {"
                       " var r = w.getBoundingClientRect();"
                       " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; });",
                       p.shown_dialog("102"), about)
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
    desktop = p.driver.find_element(By.CSS_SELECTOR, "[data-desktop]")
    expect(desktop.text, CAPTION, "the desktop icon's name")
    desktop.click()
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
    with Browser(app=p.server.url("page/index.html")) as app_browser:
        app = Page(app_browser, p.server, p.artifacts)
        app.wait_dialog("102")
        expect(app.script("return [matchMedia('(display-mode: standalone)').matches, history.length]"),
               [True, 1], "an app window's display mode and history")
        app.type_into(1004, "ZZ")
        app.click(1)
        app.wait(lambda: not app_window_open(app_browser), "the app window to close")


def app_window_open(browser):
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
    p.key("Return")
    p.wait(lambda: p.message_box() is None, "the report to close")
    expect(p.inert("102"), False, "the dialog enabled after the report")
    expect(p.texts([1000, 1002]), {1000: "1234567890", 1002: ""}, "the boxes after the report")
    p.click(1001)
    p.expect_texts({1002: "1234567890"}, "box 1002 after a second press")


# --- the page's size ---------------------------------------------------------
def scenario_fits_a_phone_sized_page(p):
    p.browser.cdp("Emulation.setDeviceMetricsOverride", width=360, height=640,
                  deviceScaleFactor=2, mobile=True)
    try:
        p.open()
        frame = p.script("var r = arguments[0].getBoundingClientRect();"
                         "return [r.left, r.top, r.right, r.bottom,"
                         " document.documentElement.clientWidth, document.documentElement.clientHeight];",
                         p.shown_dialog("102"))
        left, top, right, bottom, width, height = frame
        if left < 0 or top < 0 or right > width + 0.5 or bottom > height + 0.5:
            raise Failure("the dialog %r does not fit the %dx%d page" % (frame[:4], width, height))
        p.type_into(1004, "ZZ")
        p.click(1003)
        p.expect_texts({1005: "1295"}, "a conversion on a phone-sized page")
    finally:
        p.browser.cdp("Emulation.clearDeviceMetricsOverride")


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
    p.driver.execute_async_script(
        "var done = arguments[0]; navigator.serviceWorker.ready.then(function () { done(); });")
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
        p.driver.refresh()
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
def accessible_nodes(p):
    """(role, name) of every node of the page's accessibility tree that is
    not ignored."""
    tree = p.browser.cdp("Accessibility.getFullAXTree")["nodes"]
    return [(n.get("role", {}).get("value"), n.get("name", {}).get("value"))
            for n in tree if not n.get("ignored")]


def scenario_accessibility_tree(p):
    p.open()
    nodes = accessible_nodes(p)
    for role, name in [("dialog", CAPTION), ("button", "确定"), ("button", "取消"),
                       ("button", "转为36进制数"), ("button", "转为10进制数"),
                       ("textbox", "十进制数"), ("textbox", "36进制结果"),
                       ("textbox", "36进制数"), ("textbox", "十进制结果"),
                       ("StaticText", "36进制转化工具"), ("button", "关闭"), ("button", "最小化"),
                       ("button", "系统菜单")]:
        if (role, name) not in nodes:
            raise Failure("no %s named %r in the accessibility tree" % (role, name))
    p.type_into(1004, "zz")
    p.click(1003)
    p.expect_texts({1005: ERROR_TEXT}, "'zz' converted")
    values = [n.get("value", {}).get("value") for n in p.browser.cdp("Accessibility.getFullAXTree")["nodes"]
              if n.get("name", {}).get("value") == "十进制结果"]
    expect(values, [ERROR_TEXT], "the error text as a screen reader reads box 1005")
    p.open_about_by("the caption's icon")
    nodes = accessible_nodes(p)
    for role, name in [("dialog", ABOUT_CAPTION), ("image", "Quandrel 图标"), ("button", "确定"),
                       ("StaticText", "Quandrel，1.0 版")]:
        if (role, name) not in nodes:
            raise Failure("no %s named %r in the About box's accessibility tree" % (role, name))


# --- the runner --------------------------------------------------------------
def scenarios():
    own = {name[len("scenario_"):]: f for name, f in globals().items()
           if name.startswith("scenario_")}
    return {**SCENARIOS, **own}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--root", help="the web build's folder")
    parser.add_argument("--artifacts", default="web-failures")
    parser.add_argument("names", nargs="*")
    options = parser.parse_args()
    known = scenarios()
    if options.list:
        print("\n".join(known))
        return 0
    names = options.names or list(known)
    unknown = [n for n in names if n not in known]
    if unknown:
        print("unknown scenarios: " + ", ".join(unknown))
        return 2
    artifacts = Path(options.artifacts)
    failed = []
    with Server(options.root) as server, Browser() as browser:
        page = Page(browser, server, artifacts)
        for name in names:
            started = time.time()
            try:
                known[name](page)
                errors = page.new_console_errors()
                if errors:
                    raise Failure("the browser's console: " + " | ".join(errors))
                print("PASS %s (%.1f s)" % (name, time.time() - started))
            except Exception as error:  # every failure is reported, and the next scenario runs
                failed.append(name)
                print("FAIL %s: %s" % (name, error))
                if not isinstance(error, Failure):
                    traceback.print_exc()
                artifacts.mkdir(parents=True, exist_ok=True)
                browser.driver.save_screenshot(str(artifacts / (name + ".png")))
                for dialog in browser.driver.find_elements(By.CSS_SELECTOR, "[data-dialog]"):
                    template = dialog.get_attribute("data-dialog")
                    try:
                        dialog.screenshot(str(artifacts / ("%s-dialog-%s.png" % (name, template))))
                    except Exception:  # a minimised or hidden window has no picture
                        pass
                page.new_console_errors()
            sys.stdout.flush()
    if failed:
        print("failed: " + ", ".join(failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
