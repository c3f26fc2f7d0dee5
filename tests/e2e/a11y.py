#!/usr/bin/python3
"""What a screen reader sees: the real program under Xvfb, read and driven
over AT-SPI (pyatspi) inside a private D-Bus session. Finds both dialogs,
each a modal dialog while it runs, checks every control's role and name,
types into the boxes, presses both conversion buttons and reads the results.

Usage: a11y.py --program PATH --artifacts DIR
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import activation  # noqa: E402
import xvfb  # noqa: E402

MAIN_CONTROLS = [
    ("push button", "确定"), ("push button", "取消"), ("label", "36进制转化工具"),
    ("text", "十进制数"), ("push button", "转为36进制数"), ("text", "36进制结果"),
    ("push button", "转为10进制数"), ("text", "36进制数"), ("text", "十进制结果"),
]
ABOUT_CONTROLS = [("image", "Quandrel 图标"), ("label", "Quandrel，1.0 版"), ("push button", "确定")]


class Failure(Exception):
    pass


# Seconds for any one thing to happen, generous for a loaded machine.
TIMEOUT = 30


def wait_for(find, what, timeout=TIMEOUT):
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    raise Failure("not found over AT-SPI: " + what)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def window(app, title):
    for index in range(app.childCount):
        child = app.getChildAtIndex(index)
        if child is not None and child.name == title and child.getState().contains(pyatspi.STATE_SHOWING):
            return child
    return None


def controls(dialog):
    return [dialog.getChildAtIndex(i) for i in range(dialog.childCount)]


def described(control):
    return (control.getRoleName(), control.name)


def find_control(dialog, role, name):
    for control in controls(dialog):
        if described(control) == (role, name):
            return control
    raise Failure("no %s named %r" % (role, name))


def text_of(control):
    text = control.queryText()
    return text.getText(0, text.characterCount)


def expect_modal_dialog(window, what):
    expect(window.getRoleName(), "dialog", what + ": role")
    if not window.getState().contains(pyatspi.STATE_MODAL):
        raise Failure(what + ": not modal")


def expect(actual, expected, what):
    if actual != expected:
        raise Failure("%s: expected %r, got %r" % (what, expected, actual))


def run(options, env):
    program = subprocess.Popen([options.program], env=env)
    try:
        app = wait_for(lambda: application("Quandrel"), "the application")
        main = wait_for(lambda: window(app, "Quandrel"), "the main dialog")
        expect_modal_dialog(main, "the main dialog")
        seen = [described(c) for c in controls(main)]
        for expected in MAIN_CONTROLS:
            if expected not in seen:
                raise Failure("main dialog: %r missing; seen %r" % (expected, seen))

        find_control(main, "text", "十进制数").queryEditableText().setTextContents("1295")
        find_control(main, "push button", "转为36进制数").queryAction().doAction(0)
        box = find_control(main, "text", "36进制结果")
        wait_for(lambda: text_of(box) == "00000ZZ" or None, "00000ZZ in box 1002")

        find_control(main, "text", "36进制数").queryEditableText().setTextContents("1z")
        find_control(main, "push button", "转为10进制数").queryAction().doAction(0)
        box = find_control(main, "text", "十进制结果")
        wait_for(lambda: text_of(box) == "请确保您输入的字符在0--9，A--Z范围" or None,
                 "the error text in box 1005")

        # The About box, opened from the window menu with the keyboard.
        def shown(*criteria):
            return subprocess.run(["xdotool", "search", "--onlyvisible", *criteria], env=env,
                                  capture_output=True, text=True).stdout.split()
        xid = wait_for(lambda: (shown("--name", "^Quandrel$") or [None])[-1], "the main window on X")
        subprocess.run(["xdotool", "windowfocus", "--sync", xid], env=env, check=True)
        subprocess.run(["xdotool", "key", "alt+space"], env=env, check=True)
        # The window menu is a window of the program's own.
        wait_for(lambda: True if len(shown("--pid", str(program.pid))) > 1 else None,
                 "the window menu")
        subprocess.run(["xdotool", "key", "a"], env=env, check=True)
        about = wait_for(lambda: window(app, "关于 Quandrel"), "the About box")
        expect_modal_dialog(about, "the About box")
        seen = [described(c) for c in controls(about)]
        for expected in ABOUT_CONTROLS:
            if expected not in seen:
                raise Failure("About box: %r missing; seen %r" % (expected, seen))
        find_control(about, "push button", "确定").queryAction().doAction(0)
        wait_for(lambda: None if window(app, "关于 Quandrel") else True, "the About box closing")
        find_control(main, "push button", "取消").queryAction().doAction(0)
        program.wait(timeout=TIMEOUT)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    options = parser.parse_args()
    server, display = xvfb.start_xvfb()
    os.environ["DISPLAY"] = display
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               HOME=tempfile.mkdtemp(prefix="quandrel-a11y-home-"),
               XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="quandrel-a11y-run-"))
    activation.use_runtime_dir(env["XDG_RUNTIME_DIR"])
    try:
        run(options, env)
        print("1 passed, 0 failed")
        return 0
    except Failure as error:
        os.makedirs(options.artifacts, exist_ok=True)
        shot = os.path.join(options.artifacts, "a11y.png")
        subprocess.run(["import", "-window", "root", shot], env=env)
        print("FAIL a11y: %s (screenshot: %s)" % (error, shot))
        print("0 passed, 1 failed")
        return 1
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
