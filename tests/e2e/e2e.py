#!/usr/bin/env python3
"""End-to-end tests: the real program on a real X server (Xvfb), driven as a
user would with xdotool and xclip. Each scenario gets its own X server, a
fresh empty HOME that must stay empty, and a screenshot when it fails.

Usage: e2e.py --program PATH --closer PATH --artifacts DIR SCENARIO...
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The dialog's client area and controls, in dialog units (x, y, width, height).
DIALOG_SIZE = (263, 133)
CONTROLS = {
    1: (19, 112, 50, 14), 2: (194, 112, 50, 14),
    1000: (19, 30, 70, 16), 1001: (107, 26, 58, 24), 1002: (177, 30, 70, 17),
    1003: (108, 60, 59, 21), 1004: (17, 63, 74, 14), 1005: (177, 61, 71, 17),
}
ERROR_TEXT = "请确保您输入的字符在0--9，A--Z范围"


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

    # --- set-up and tear-down -------------------------------------------
    def start_x(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise Failure("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + display, HOME=self.home,
                        XDG_RUNTIME_DIR=self.runtime, QT_QPA_PLATFORM="xcb")
        self.env.pop("SESSION_MANAGER", None)

    def start_program(self, *args, program=None):
        self.program = subprocess.Popen([program or self.options.program, *args], env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.window = self.find_window()
        self.run("xdotool", "windowfocus", "--sync", self.window)

    def find_window(self, name="^Quandrel$", timeout=10):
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
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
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

    def set_clipboard(self, text):
        # xclip stays in the background to serve the selection.
        subprocess.Popen(["xclip", "-i", "-selection", "clipboard"], env=self.env,
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).communicate(text.encode(), timeout=5)
        time.sleep(0.1)

    def paste_into(self, control_id, text):
        self.set_clipboard(text)
        self.click(control_id)
        self.key("ctrl+v")

    def read(self, control_id):
        """The text of a box: click into it, select all, copy, read the clipboard."""
        self.set_clipboard("\x01unread\x01")
        self.click(control_id)
        self.key("ctrl+a", "ctrl+c")
        text = self.run("xclip", "-o", "-selection", "clipboard", check=False)
        return "" if text == "\x01unread\x01" else text

    def close_request(self):
        self.run(self.options.closer, self.window)

    def wait_exit(self, timeout=5):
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
