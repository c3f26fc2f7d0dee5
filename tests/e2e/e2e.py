#!/usr/bin/env python3
"""End-to-end tests: the real program on a real X server (Xvfb), driven as a
user would with xdotool and xclip. Each scenario gets its own X server, a
fresh empty HOME that must stay empty, and a screenshot when it fails.

Usage: e2e.py --program PATH --closer PATH --manager PATH --artifacts DIR SCENARIO...
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import activation  # noqa: E402
import xvfb  # noqa: E402

# The dialog's client area and controls, in dialog units (x, y, width, height).
DIALOG_SIZE = (263, 133)
CONTROLS = {
    1: (19, 112, 50, 14), 2: (194, 112, 50, 14),
    1000: (19, 30, 70, 16), 1001: (107, 26, 58, 24), 1002: (177, 30, 70, 17),
    1003: (108, 60, 59, 21), 1004: (17, 63, 74, 14), 1005: (177, 61, 71, 17),
}
ERROR_TEXT = "请确保您输入的字符在0--9，A--Z范围"
# Seconds for any one thing to happen, generous for a loaded machine with
# two cores; only a failure waits that long.
TIMEOUT = 30
# A box copied to the clipboard replaces the placeholder within this time,
# unless it is empty (an empty box copies nothing).
COPY_TIME = 3
UNREAD = "\x01unread\x01"


class Failure(Exception):
    pass


class Session:
    """One X server with the program running on it."""

    def __init__(self, options, name):
        self.options = options
        self.name = name
        self.home = tempfile.mkdtemp(prefix="quandrel-home-")
        self.runtime = tempfile.mkdtemp(prefix="quandrel-runtime-")
        self.xvfb = None
        self.program = None
        self.window = None
        self.env = None
        self.extra = []  # other processes this scenario started

    # --- set-up and tear-down -------------------------------------------
    def start_x(self):
        try:
            self.xvfb, display = xvfb.start_xvfb()
        except RuntimeError as error:
            raise Failure(str(error))
        self.env = dict(os.environ, DISPLAY=display, HOME=self.home,
                        XDG_RUNTIME_DIR=self.runtime, QT_QPA_PLATFORM="xcb")
        self.env.pop("SESSION_MANAGER", None)
        activation.use_runtime_dir(self.runtime)

    def start_program(self, *args, program=None, env=None):
        self.program = self.launch(*args, program=program, env=env)
        self.window = self.find_window()
        self.run("xdotool", "windowfocus", "--sync", self.window)

    def launch(self, *args, program=None, env=None):
        return subprocess.Popen([program or self.options.program, *args], env=env or self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def use_window(self, window):
        """Raises a window above the others and gives it the focus."""
        self.window = window
        self.run("xdotool", "windowraise", window)
        self.run("xdotool", "windowfocus", "--sync", window)

    def windows(self, name):
        found = self.run("xdotool", "search", "--onlyvisible", "--name", name, check=False)
        return found.split()

    def wait_for_windows(self, name, count, what):
        """Waits until `count` windows named `name` show, neither more nor fewer."""
        deadline = time.time() + TIMEOUT
        while len(self.windows(name)) != count:
            if time.time() > deadline:
                raise Failure("timed out waiting for " + what)
            time.sleep(0.05)

    def open_window_menu(self, opener):
        """Opens the window menu with `opener` and waits until it shows: a
        window of the program's own beside the dialog."""
        def shown():
            return len(self.run("xdotool", "search", "--onlyvisible", "--pid",
                                str(self.program.pid), check=False).split())
        before = shown()
        opener()
        deadline = time.time() + TIMEOUT
        while shown() <= before:
            if time.time() > deadline:
                raise Failure("no window menu showed")
            time.sleep(0.05)

    def find_window(self, name="^Quandrel$", timeout=TIMEOUT):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.run("xdotool", "search", "--onlyvisible", "--name", name, check=False)
            if found.strip():
                return found.split()[-1]
            if self.program and self.program.poll() is not None:
                raise Failure("the program ended before its window showed")
            time.sleep(0.05)
        raise Failure("no window named " + name)

    def stop(self):
        for process in [self.program] + self.extra:
            if process and process.poll() is None:
                process.kill()
                process.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)

    # --- what a user does -------------------------------------------------
    def run(self, *command, check=True, stdin=None):
        result = subprocess.run(command, env=self.env, input=stdin, capture_output=True, text=True,
                                timeout=20)
        if check and result.returncode != 0:
            raise Failure(" ".join(command) + " failed: " + result.stderr.strip())
        return result.stdout

    def geometry(self):
        out = self.run("xdotool", "getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=") for line in out.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, control_id, button=1):
        x, y, w, h = CONTROLS[control_id]
        width, height = self.geometry()
        px = round((x + w / 2) * width / DIALOG_SIZE[0])
        py = round((y + h / 2) * height / DIALOG_SIZE[1])
        self.run("xdotool", "mousemove", "--window", self.window, str(px), str(py),
                 "click", str(button))
        time.sleep(0.1)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "20", text)
        time.sleep(0.1)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "30", *keys)
        time.sleep(0.15)

    def clipboard(self):
        return self.run("xclip", "-o", "-selection", "clipboard", check=False)

    def set_clipboard(self, text):
        # xclip stays in the background to serve the selection; it is used
        # once it owns the clipboard, or it could take it back later.
        subprocess.Popen(["xclip", "-i", "-selection", "clipboard"], env=self.env,
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).communicate(text.encode(), timeout=TIMEOUT)
        deadline = time.time() + TIMEOUT
        while self.clipboard() != text:
            if time.time() > deadline:
                raise Failure("xclip did not take the clipboard")
            time.sleep(0.05)

    def paste_into(self, control_id, text):
        self.set_clipboard(text)
        self.click(control_id)
        self.key("ctrl+v")

    def read(self, control_id):
        """The text of a box: click into it, select all, copy, read the clipboard."""
        self.set_clipboard(UNREAD)
        self.click(control_id)
        self.key("ctrl+a", "ctrl+c")
        deadline = time.time() + COPY_TIME
        text = self.clipboard()
        while text == UNREAD and time.time() < deadline:
            time.sleep(0.05)
            text = self.clipboard()
        return "" if text == UNREAD else text

    def close_request(self):
        self.run(self.options.closer, self.window)

    def wait_exit(self, timeout=TIMEOUT):
        try:
            self.program.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def screenshot(self):
        os.makedirs(self.options.artifacts, exist_ok=True)
        path = os.path.join(self.options.artifacts, self.name + ".png")
        self.run("import", "-window", "root", path, check=False)
        return path


def expect(actual, expected, what):
    if actual != expected:
        raise Failure("%s: expected %r, got %r" % (what, expected, actual))


def expect_ended(session, how):
    if not session.wait_exit():
        raise Failure(how + " did not end the program")
    left = session.run("xdotool", "search", "--onlyvisible", "--name", "Quandrel", check=False)
    expect(left.strip(), "", "windows left after " + how)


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
    expect(s.read(1005), ERROR_TEXT, "box 1005 shows the error text")
    s.key("Escape")
    expect_ended(s, "Escape")


def scenario_pasted_text_is_not_filtered(s):
    s.paste_into(1000, " 12abc")
    expect(s.read(1000), " 12abc", "box 1000 after pasting")
    s.click(1001)
    expect(s.read(1002), "000000C", "box 1002 after pasting ' 12abc'")
    s.paste_into(1004, "中")
    s.click(1003)
    expect(s.read(1005), ERROR_TEXT, "box 1005 after pasting Chinese")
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
    s.wait_for_windows("^Quandrel$", 2, "the second copy's window")
    first_window, second_window = s.window, [w for w in s.windows("^Quandrel$") if w != s.window][0]
    s.use_window(first_window)
    s.click(1000)
    s.type("36")
    s.click(1001)
    s.use_window(second_window)
    expect(s.read(1002), "", "the second copy's box 1002")
    s.close_request()
    try:
        second.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure("the second copy did not end") from None
    s.use_window(first_window)
    expect(s.read(1002), "0000010", "the first copy's box 1002 after the second ended")
    s.close_request()
    expect_ended(s, "the close request")


def read_restart_command(manager, timeout=TIMEOUT):
    deadline = time.time() + timeout
    while time.time() < deadline:
        line = manager.stdout.readline()
        if line.startswith("RestartCommand\t"):
            return line.rstrip("\n").split("\t")[1:]
    raise Failure("no restart command reached the session manager")


def start_manager(s):
    manager = subprocess.Popen([s.options.manager], env=s.env, stdout=subprocess.PIPE, text=True)
    s.extra.append(manager)
    line = manager.stdout.readline().strip()
    if not line.startswith("SESSION_MANAGER="):
        raise Failure("the session manager did not start")
    return manager, dict(s.env, SESSION_MANAGER=line.split("=", 1)[1])


def check_switch(argument):
    prefix = "/RestartByRestartManager:"
    guid = argument[len(prefix):]
    if not (argument.startswith(prefix) and re.fullmatch(r"\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}", guid)):
        raise Failure("not a restart switch: %r" % argument)


def scenario_restart_registration(s):
    s.close_request()  # this scenario starts its own copies
    expect_ended(s, "the close request")
    manager, env = start_manager(s)
    program = os.path.realpath(s.options.program)
    earlier = "/RestartByRestartManager:{00000000-1111-2222-3333-444444444444}"
    cases = [[], ["one", "two words"], ["x", earlier]]
    seen_switches = set()
    for args in cases:
        copy = s.launch(*args, env=env)
        s.extra.append(copy)
        command = read_restart_command(manager)
        expect(command[:-1], [program] + args, "restart command before the switch")
        check_switch(command[-1])
        if command[-1] in seen_switches or command[-1] == earlier:
            raise Failure("the switch is not new: " + command[-1])
        seen_switches.add(command[-1])
        copy.kill()
        copy.wait()


def scenario_help_request_fails_politely(s):
    s.click(1000)
    s.type("5")
    s.key("F1")
    deadline = time.time() + TIMEOUT
    while len(s.windows("^Quandrel$")) < 2 and time.time() < deadline:
        time.sleep(0.05)
    boxes = [w for w in s.windows("^Quandrel$") if w != s.window]
    if not boxes:
        raise Failure("F1 showed no message box titled Quandrel")
    s.key("Return")
    deadline = time.time() + TIMEOUT
    while len(s.windows("^Quandrel$")) > 1 and time.time() < deadline:
        time.sleep(0.05)
    expect(len(s.windows("^Quandrel$")), 1, "windows after closing the message box")
    s.run("xdotool", "windowfocus", "--sync", s.window)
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
        deadline = time.time() + TIMEOUT
        while not s.windows("^Kopie$") and time.time() < deadline:
            time.sleep(0.05)
        if not s.windows("^Kopie$"):
            raise Failure("the message box is not titled with the copy's name")
        s.key("Return")
        # Escape goes to the dialog only once the message box has closed.
        s.wait_for_windows("^Kopie$", 0, "the message box to close")
        s.run("xdotool", "windowfocus", "--sync", s.window)
        s.key("Escape")
        expect_ended(s, "Escape")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def scenario_window_menu_and_about(s):
    s.click(1004)
    s.type("Z")
    for opener in ("right-click", "alt+space"):
        if opener == "right-click":
            s.open_window_menu(lambda: s.run("xdotool", "mousemove", "--window", s.window, "5", "5",
                                             "click", "3"))
        else:
            s.open_window_menu(lambda: s.key("alt+space"))
        s.key("a")
        about = s.find_window("^关于 Quandrel$")
        s.run("xdotool", "windowfocus", "--sync", about)
        s.key("Escape")
        deadline = time.time() + TIMEOUT
        while s.windows("^关于 Quandrel$") and time.time() < deadline:
            time.sleep(0.05)
        if s.windows("^关于 Quandrel$"):
            raise Failure("the About box did not close")
    s.run("xdotool", "windowfocus", "--sync", s.window)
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


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


def run_scenario(options, name):
    session = Session(options, name)
    try:
        session.start_x()
        session.start_program()
        SCENARIOS[name](session)
        left = os.listdir(session.home)
        expect(left, [], "files written under HOME")
        return True
    except (Failure, subprocess.TimeoutExpired) as error:
        print("FAIL %s: %s (screenshot: %s)" % (name, error, session.screenshot()))
        if session.program and session.program.poll() is not None:
            print(session.program.stdout.read().decode(errors="replace"))
        return False
    finally:
        session.stop()
        shutil.rmtree(session.home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--closer", required=True)
    parser.add_argument("--manager", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("scenarios", nargs="*")
    options = parser.parse_args()
    names = options.scenarios or sorted(SCENARIOS)
    passed = failed = 0
    for name in names:
        if run_scenario(options, name):
            passed += 1
            print("ok   " + name)
        else:
            failed += 1
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
