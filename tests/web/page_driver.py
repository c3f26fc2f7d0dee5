"""The page as the end-to-end scenarios drive it, in any of the three
browsers: real key events and clicks (W3C WebDriver actions), read back
through the page's published contract (data-dialog on each dialog's window,
data-control on each control, data-caption on the caption's boxes,
data-command on the system menu's entries, data-message-box, data-active on
the active window; a window's caption is the element its aria-labelledby
names, a message box's text the one its aria-describedby names). It
fulfils the drivers' contract of shared_scenarios.py, and gives the page's
own scenarios (scenarios.py) the rest.

One scenario, one session: a browser of its own (on a private X display
with openbox where the browser needs one), a server for the build's folder,
and, when it ends, the console checked for errors and
Content-Security-Policy violations. A step the browser's driver cannot take
raises browser.Unavailable; a check a browser cannot make is left out with
a line that says so (note()).
"""

import os
import subprocess
import struct
import time

import harness
from browser import Chromium, Server, Unavailable, WebKit
from firefox import Firefox
from harness import Failure, expect
from selenium.webdriver.common.keys import Keys
from shared_scenarios import caret_into

ENGINES = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}
MAIN = "102"
ABOUT = "100"
ABOUT_COMMAND = "16"

# The keys the scenarios press, by xdotool's names, as WebDriver sends them;
# any other name is the key's own character.
KEYS = {"Tab": Keys.TAB, "Return": Keys.ENTER, "Escape": Keys.ESCAPE, "space": " ",
        "End": Keys.END, "Home": Keys.HOME, "F1": Keys.F1, "F4": Keys.F4, "F10": Keys.F10,
        "Left": Keys.LEFT, "Right": Keys.RIGHT, "Up": Keys.UP, "Down": Keys.DOWN}
MODIFIERS = {"shift": Keys.SHIFT, "ctrl": Keys.CONTROL, "alt": Keys.ALT, "meta": Keys.META}

# The window's script that finds a dialog shown, by template.
SHOWN = ("function (template) {"
         " var d = document.querySelector('[data-dialog=\"' + template + '\"]');"
         " return !!d && d.style.visibility !== 'hidden' && !d.hidden; }")


def dialog_selector(template):
    return '[data-dialog="%s"]' % template


def control_selector(control_id, template=MAIN):
    return '%s [data-control="%s"]' % (dialog_selector(template), control_id)


def key_action(value, modifiers=()):
    down = [{"type": "keyDown", "value": MODIFIERS[m]} for m in modifiers]
    up = [{"type": "keyUp", "value": MODIFIERS[m]} for m in reversed(modifiers)]
    return down + [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}] + up


class Page(harness.Desktop):
    def __init__(self, options, name):
        super().__init__(options, name)
        self.engine = options.engine
        self.root = os.path.abspath(options.root)
        self.main_page = os.path.relpath(options.program, self.root)
        self.browser = None
        self.server = None
        self.kept_errors = []  # the console's, from pages navigated away from

    # --- the session ------------------------------------------------------
    def start(self):
        engine = ENGINES[self.engine]
        if engine.needs_display:
            self.start_window_manager()
        self.server = Server(self.root).__enter__()
        self.browser = engine(env=self.env)

    def start_window_manager(self):
        """Xvfb with openbox, which gives the browser's window the focus."""
        self.start_x(bus=False)
        openbox_home = os.path.join(self.runtime, "openbox")
        os.mkdir(openbox_home)
        self.extra.append(subprocess.Popen(["openbox"], env=dict(self.env, HOME=openbox_home),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        harness.wait_for(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
            text=True).stdout, "openbox to manage the screen")

    def finish(self):
        errors = self.kept_errors + self.console_errors()
        if errors:
            raise Failure("the browser's console: " + " | ".join(errors))

    def evidence(self):
        """A screenshot of the page and of each dialog; the console's errors."""
        if not self.browser:
            return "no browser"
        os.makedirs(self.options.artifacts, exist_ok=True)
        path = os.path.join(self.options.artifacts, self.name + ".png")
        try:
            self.browser.screenshot(path)
            self.crop_dialogs(path)
            errors = self.console_errors()
        except Exception as error:  # a browser that is gone leaves no picture
            return "no screenshot: %s" % error
        return "screenshot: %s%s" % (path, "; console: " + " | ".join(errors) if errors else "")

    def crop_dialogs(self, path):
        boxes = self.script(
            "var r = devicePixelRatio;"
            "return Array.prototype.map.call(document.querySelectorAll('[data-dialog]'),"
            " function (d) { var b = d.getBoundingClientRect();"
            " return [d.dataset.dialog, Math.round(b.left * r), Math.round(b.top * r),"
            " Math.round(b.width * r), Math.round(b.height * r)]; });")
        for template, left, top, width, height in boxes:
            if width and height:
                subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                                path[:-len(".png")] + "-dialog-%s.png" % template],
                               capture_output=True, timeout=30)

    def stop(self):
        try:
            if self.browser:
                self.browser.close()
        finally:
            if self.server:
                self.server.__exit__(None, None, None)
            super().stop()

    def console_errors(self):
        """The console's errors since the last call, and what the page's
        watch kept (WATCH in browser.py)."""
        errors = self.browser.console_errors()
        try:
            errors += self.script("return (window.quandrelWatch || []).splice(0);") or []
        except Exception:  # no page to ask (an app window that closed)
            pass
        return errors

    def note(self, text):
        """A check this browser cannot make, said where it is left out."""
        print("NOT IN %s: %s" % (self.engine.upper(), text), flush=True)

    def unavailable(self, step):
        raise Unavailable(step)

    # --- the page -----------------------------------------------------------
    def url(self, page=None):
        return self.server.url(page or self.main_page)

    def open(self, page=None):
        self.navigate(lambda: self.browser.open(self.url(page)))
        self.wait_dialog(MAIN)

    def open_dialog(self):
        self.open()

    def reload(self):
        self.navigate(self.browser.reload)

    def navigate(self, how):
        """A navigation, after keeping what the console and the watch of the
        page left hold."""
        self.kept_errors += self.console_errors()
        how()

    def wait(self, condition, what, timeout=harness.TIMEOUT):
        return harness.wait_for(condition, what, timeout, interval=0.02)

    def script(self, code, *arguments):
        """The body of a function run in the page with `arguments`."""
        return self.browser.call("function () {\n%s\n}" % code, *arguments)

    def shown_dialog(self, template):
        return self.browser.call(SHOWN, str(template))

    def wait_dialog(self, template):
        return self.wait(lambda: self.shown_dialog(template), "dialog %s to show" % template)

    def wait_gone(self, selector, what):
        self.wait(lambda: not self.script("return !!document.querySelector(arguments[0])",
                                          selector), what)

    def exists(self, selector):
        return self.script("return !!document.querySelector(arguments[0])", selector)

    def control(self, control_id, template=MAIN):
        return control_selector(control_id, template)

    def caption_of(self, selector):
        """The selector of the element a window's aria-labelledby names."""
        return "#" + self.script("return CSS.escape(document.querySelector(arguments[0])"
                                 ".getAttribute('aria-labelledby'))", selector)

    def caption(self, template):
        return self.script("var w = document.querySelector(arguments[0]);"
                           "return document.getElementById(w.getAttribute('aria-labelledby'))"
                           ".textContent;", dialog_selector(template))

    def text(self, control_id, template=MAIN):
        """The control's text, read as UTF-16 code units: a lone surrogate
        in it reads back as such, where ChromeDriver fails to return the
        string at all."""
        units = self.script("var c = document.querySelector(arguments[0]);"
                            "var text = c.tagName === 'INPUT' ? c.value : c.textContent;"
                            "return Array.prototype.map.call(text, function (_, i) {"
                            " return text.charCodeAt(i); });",
                            control_selector(control_id, template))
        return struct.pack("<%dH" % len(units), *units).decode("utf-16-le", "surrogatepass")

    def texts(self, ids):
        return {i: self.text(i) for i in ids}

    def expect_texts(self, expected, what):
        self.wait(lambda: self.texts(expected) == expected or None, what + " " + repr(expected))

    def focused(self):
        """The data-control of the focused element, or None."""
        return self.script("var e = document.activeElement;"
                           "return e && e.dataset && e.dataset.control !== undefined"
                           " ? e.dataset.control : null;")

    def focused_in(self, template):
        """The data-control of the focused element when it is in the dialog
        `template`, else None."""
        return self.script("var e = document.activeElement;"
                           "return e && e.closest(arguments[0]) && e.dataset.control !== undefined"
                           " ? e.dataset.control : null;", dialog_selector(template))

    def expect_focus(self, control_id, what):
        self.wait(lambda: self.focused() == str(control_id), "the focus on %s after %s"
                  % (control_id, what))

    def active_windows(self):
        """What the windows marked active (data-active) are: the template
        of a dialog, "message box" for a message box."""
        return self.script("return Array.prototype.map.call("
                           "document.querySelectorAll('[data-active]'), function (w) {"
                           " return w.dataset.dialog || 'message box'; });")

    def inert(self, template):
        return self.script("return document.querySelector(arguments[0]).inert",
                           dialog_selector(template))

    # --- what the user sees -------------------------------------------------
    def rect(self, selector):
        """The element's [left, top, right, bottom] on the page."""
        return self.script("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
                           "return [r.left, r.top, r.right, r.bottom];", selector)

    def expect_centred_over(self, selector, owner, what):
        """The window `selector` centred over the window `owner`, allowing a
        pixel of rounding."""
        (left, top, right, bottom), (o_left, o_top, o_right, o_bottom) = \
            self.rect(selector), self.rect(owner)
        if (abs((left + right) - (o_left + o_right)) > 2
                or abs((top + bottom) - (o_top + o_bottom)) > 2):
            raise Failure("%s: %r is not centred over %r" % (what, [left, top, right, bottom],
                                                             [o_left, o_top, o_right, o_bottom]))

    def caption_boxes(self, selector):
        """The caption's boxes the window `selector` shows, by data-caption."""
        return self.script("return Array.prototype.filter.call(document.querySelector(arguments[0])"
                           ".querySelectorAll('[data-caption]'), function (c) {"
                           " return !c.hidden && c.getBoundingClientRect().width > 0; })"
                           ".map(function (c) { return c.dataset.caption; });", selector)

    def message_sign(self):
        """What the open message box shows beside its caption, text and
        button's label: its sign."""
        return self.script(
            "var b = document.querySelector('[data-message-box]');"
            "var shown = b.innerText;"
            "[b.getAttribute('aria-labelledby'), b.getAttribute('aria-describedby')].forEach("
            " function (id) { shown = shown.replace(document.getElementById(id).innerText, ''); });"
            "shown = shown.replace(b.querySelector('[data-control=\"1\"]').innerText, '');"
            "return shown.trim();")

    def role(self, selector):
        return self.script("return document.querySelector(arguments[0]).getAttribute('role')",
                           selector)

    # --- input --------------------------------------------------------------
    def pointer_point(self, selector):
        """Where click_at clicks the element: its middle, in whole pixels."""
        point = self.script("var e = document.querySelector(arguments[0]); if (!e) return null;"
                            "var r = e.getBoundingClientRect();"
                            "return r.width && r.height ? [Math.floor(r.left + r.width / 2),"
                            " Math.floor(r.top + r.height / 2)] : null;", selector)
        if not point:
            raise Failure("nothing to click at " + selector)
        return point

    def click_at(self, selector, button=0):
        """A real click (the pointer moved there, pressed and released) at
        the middle of the element `selector` names."""
        self.click_at_point(self.pointer_point(selector), button)

    def click_at_point(self, point, button=0):
        """A real click at (x, y) of the page, whatever is there."""
        self.browser.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                               "actions": [{"type": "pointerMove", "x": point[0], "y": point[1],
                                            "origin": "viewport"},
                                           {"type": "pointerDown", "button": button},
                                           {"type": "pointerUp", "button": button}]}])

    def right_click_at(self, selector):
        self.click_at(selector, button=2)

    def click(self, control_id, template=MAIN):
        self.click_at(control_selector(control_id, template))

    def key(self, *names):
        """Presses keys one after another, each named as xdotool names it
        ("Tab", "shift+Tab")."""
        for name in names:
            *modifiers, key = name.split("+")
            self.browser.perform([{"type": "key", "id": "keyboard",
                                   "actions": key_action(KEYS.get(key, key), modifiers)}])

    def type(self, text):
        actions = []
        for character in text:
            actions += key_action(character)
        self.browser.perform([{"type": "key", "id": "keyboard", "actions": actions}])

    def click_box(self, control_id):
        self.click(control_id)
        self.expect_focus(control_id, "a click")

    def type_into(self, control_id, text, replace=False):
        caret_into(self, control_id, replace)
        self.type(text)
        return self.text(control_id)

    def paste_into(self, control_id, text, replace=False):
        self.browser.write_clipboard(text)
        caret_into(self, control_id, replace)
        self.key("ctrl+v")
        return self.text(control_id)

    def commit_by_input_method(self, control_id, text, replace=False):
        """A composition of `text` shown, then committed, as an input method
        does it (DevTools)."""
        caret_into(self, control_id, replace)
        self.browser.cdp("Input.imeSetComposition", text=text, selectionStart=len(text),
                         selectionEnd=len(text))
        self.browser.cdp("Input.insertText", text=text)
        return self.text(control_id)

    # --- message boxes ------------------------------------------------------
    def message_box(self):
        """The open message box: (title, text), or None."""
        return self.script(
            "var b = document.querySelector('[data-message-box]');"
            "if (!b || b.style.visibility === 'hidden') return null;"
            "function named(attribute) {"
            " return document.getElementById(b.getAttribute(attribute)).textContent; }"
            "return [named('aria-labelledby'), named('aria-describedby')];")

    def expect_message_box(self, title, text, what):
        """The message box shows over the main dialog, which takes no input
        meanwhile, and has the focus on its button."""
        box = self.wait(self.message_box, "the message box after " + what)
        expect(tuple(box), (title, text), "the message box after " + what)
        expect(self.inert(MAIN), True, "the dialog disabled under the message box")
        self.expect_focus(1, "the message box opened")

    def answer_message_box(self):
        self.key("Return")
        self.wait(lambda: self.message_box() is None, "the message box to close")
        expect(self.inert(MAIN), False, "the dialog enabled again")
        self.wait(lambda: self.focused_in(MAIN), "the focus in the main dialog again")

    def expect_no_message_box(self, what):
        # The page's listeners only post the key to the program's message
        # loop, which runs after key() has returned: what the key shows, it
        # shows by then.
        time.sleep(0.3)
        expect(self.message_box(), None, "a message box after " + what)

    # --- the system menu and the About box ------------------------------------
    system_menu_ways = ("the caption's icon", "a right-click on the caption",
                        "a right-click in the dialog", "Shift+F10", "Alt+Space")

    def open_menu_by(self, way):
        """Opens the system menu `way`; returns its entries. Keeps the
        control that has the focus as it opens."""
        if way == "Shift+F10":
            self.click(1001)
        elif way == "Alt+Space":
            self.click_box(1000)
        self.focus_before_menu = self.focused_in(MAIN)
        if way == "the caption's icon":
            self.click_at(dialog_selector(MAIN) + ' [data-caption="menu"]')
        elif way == "a right-click on the caption":
            self.right_click_at(self.caption_of(dialog_selector(MAIN)))
        elif way == "a right-click in the dialog":
            self.right_click_at(control_selector(-1))
        elif way == "Shift+F10":
            self.key("shift+F10")
        elif way == "Alt+Space":
            self.key("alt+space")
        return self.wait(self.menu_entries, "the system menu after " + way)

    def open_about_by(self, way):
        self.open_menu_by(way)
        self.click_at('[data-command="%s"]' % ABOUT_COMMAND)
        self.wait_dialog(ABOUT)
        expect(self.inert(MAIN), True, "the main dialog disabled under the About box")

    def expect_about_closed(self, what):
        """The About box gone, the main dialog enabled, and the focus back
        on the control that had it as the menu opened."""
        self.wait_gone(dialog_selector(ABOUT), "the About box to close after " + what)
        expect(self.inert(MAIN), False, "the main dialog enabled again")
        self.wait(lambda: self.focused_in(MAIN) == self.focus_before_menu,
                  "the focus on %s in the main dialog again after %s"
                  % (self.focus_before_menu, what))

    def click_close_box(self):
        self.click_at(dialog_selector(MAIN) + ' [data-caption="close"]')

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
        self.wait(lambda: not self.exists("[data-dialog]"), "the dialog to end after " + what)
        self.wait(lambda: self.script(
            "var d = document.querySelector('[data-desktop]'); return !!d && !d.hidden;"),
            "the desktop icon after " + what)
