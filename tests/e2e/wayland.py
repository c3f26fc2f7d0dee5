#!/usr/bin/env python3
"""End-to-end tests on Wayland: the real program on Qt's Wayland platform,
inside a weston compositor nested in Xvfb (weston's X11 backend gives it a
keyboard, driven with xdotool). What the program tells the compositor is
read from the Wayland protocol log that the client writes with
WAYLAND_DEBUG=1: its app id, its size limits, the parent each owned window
names, the requests it makes.

Usage: wayland.py --program PATH --app-id ID --artifacts DIR SCENARIO...
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xvfb  # noqa: E402
from e2e import TIMEOUT, Failure, expect  # noqa: E402

# "[2232272.069]  -> xdg_toplevel@37.set_parent(xdg_toplevel@19)": a request
# the client sends; lines without the arrow are events it receives. The time
# is padded with spaces to seven digits before the point.
REQUEST = re.compile(r"^\[ *[\d.]+\]\s+-> (\w+)@(\d+)\.(\w+)\((.*)\)$", re.MULTILINE)
# "[2232277.565] wl_keyboard@7.enter(22, wl_surface@36, array[4])", or leave.
KEYBOARD_FOCUS = re.compile(r"^\[ *[\d.]+\] wl_keyboard@\d+\.(enter|leave)\(\d+, (\w+@\d+|nil)", re.MULTILINE)


class Session:
    """Xvfb, weston on it, and the program on weston."""

    def __init__(self, options, name):
        self.options = options
        self.name = name
        self.runtime = tempfile.mkdtemp(prefix="quandrel-wayland-run-")  # made 0700
        self.home = tempfile.mkdtemp(prefix="quandrel-wayland-home-")
        self.log = os.path.join(self.runtime, "client.log")
        self.xvfb = self.weston = self.program = None
        self.x_env = None

    def start(self):
        self.xvfb, display = xvfb.start_xvfb()
        self.x_env = dict(os.environ, DISPLAY=display)
        socket = "quandrel-" + str(os.getpid())
        self.weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--socket=" + socket, "--idle-time=0",
             "--use-pixman", "--width=1024", "--height=768"],
            env=dict(self.x_env, XDG_RUNTIME_DIR=self.runtime),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: os.path.exists(os.path.join(self.runtime, socket)), "weston's socket")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=socket,
                   QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="1", HOME=self.home)
        for name in ("DISPLAY", "SESSION_MANAGER"):
            env.pop(name, None)
        with open(self.log, "w") as log:
            self.program = subprocess.Popen([self.options.program], env=env,
                                            stdout=subprocess.DEVNULL, stderr=log)
        self.main = self.wait_for(lambda: self.toplevel("Quandrel"), "the main window")
        # The compositor gives the keyboard to the window it has just mapped.
        self.wait_for_keyboard(self.main)

    def stop(self):
        for process in (self.program, self.weston, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)

    def wait_for(self, find, what, timeout=TIMEOUT):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = find()
            if found:
                return found
            if self.program and self.program.poll() is not None:
                raise Failure("the program ended while waiting for " + what)
            time.sleep(0.05)
        raise Failure("timed out waiting for " + what)

    def protocol(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def requests(self, method=None, target=None):
        """(interface@id, method, arguments) of each request sent, in order."""
        found = []
        for interface, number, name, arguments in REQUEST.findall(self.protocol()):
            who = "%s@%s" % (interface, number)
            if (method is None or name == method) and (target is None or who == target):
                found.append((who, name, arguments))
        return found

    def toplevel(self, title):
        """The newest toplevel titled `title`, as "xdg_toplevel@N"."""
        titled = [who for who, _, arguments in self.requests("set_title")
                  if arguments == '"%s"' % title]
        return titled[-1] if titled else None

    def surface_of(self, toplevel):
        """The wl_surface behind an xdg_toplevel."""
        xdg_surface = [who for who, _, arguments in self.requests("get_toplevel")
                       if arguments == "new id " + toplevel][-1]
        return [arguments.split(", ")[1] for _, _, arguments in self.requests("get_xdg_surface")
                if arguments.startswith("new id %s," % xdg_surface)][-1]

    def wait_for_keyboard(self, toplevel):
        surface = self.surface_of(toplevel)

        def focused():
            changes = KEYBOARD_FOCUS.findall(self.protocol())
            return bool(changes) and changes[-1] == ("enter", surface)
        self.wait_for(focused, "the keyboard focus on " + toplevel)

    def key(self, key):
        subprocess.run(["xdotool", "key", key], env=self.x_env, check=True, timeout=TIMEOUT)

    def chord(self, *keys):
        """Holds the keys down together a moment, as a hand does."""
        subprocess.run(["xdotool", "keydown", "--delay", "50", *keys], env=self.x_env, check=True,
                       timeout=TIMEOUT)
        time.sleep(0.2)
        subprocess.run(["xdotool", "keyup", "--delay", "50", *reversed(keys)], env=self.x_env,
                       check=True, timeout=TIMEOUT)

    def open_window_menu(self):
        """Alt+Space, and waits until the menu is up: the program has asked
        for a popup and taken the compositor's answer."""
        popups = len(self.requests("get_popup"))
        self.chord("alt", "space")
        self.wait_for(lambda: len(self.requests("get_popup")) > popups, "the window menu")

        def acknowledged():
            sent = self.requests()
            asked = max(i for i, (_, name, _) in enumerate(sent) if name == "get_popup")
            return any(name == "ack_configure" and who == sent[asked][0]
                       for who, name, _ in sent[asked:])
        self.wait_for(acknowledged, "the window menu to show")

    def ended(self, timeout=TIMEOUT):
        try:
            self.program.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def keep_log(self):
        os.makedirs(self.options.artifacts, exist_ok=True)
        kept = os.path.join(self.options.artifacts, "wayland-%s.log" % self.name)
        if os.path.exists(self.log):
            shutil.copyfile(self.log, kept)
        return kept


def last_argument(session, method, target):
    sent = session.requests(method, target)
    if not sent:
        raise Failure("%s never sent %s" % (target, method))
    return sent[-1][2]


def window_geometry(session):
    """The main window's last xdg_surface geometry: Qt sends it as it draws."""
    return session.requests("set_window_geometry")[-1][2]


# --- scenarios -----------------------------------------------------------
def scenario_app_id_is_the_desktop_entry(s):
    expect(last_argument(s, "set_app_id", s.main), '"%s"' % s.options.app_id, "the app id")
    s.key("Escape")
    expect(s.ended(), True, "Escape ends the program")


def scenario_window_keeps_its_size(s):
    minimum = last_argument(s, "set_min_size", s.main)
    expect(last_argument(s, "set_max_size", s.main), minimum, "largest size")
    if minimum == "0, 0":
        raise Failure("no size limits sent")
    before = window_geometry(s)
    # The compositor's own maximise (weston: Super+Shift+M) is refused.
    s.chord("super", "shift", "m")
    s.wait_for(lambda: s.requests("unset_maximized", s.main), "the window to refuse maximising")
    expect(window_geometry(s), before, "window geometry after the compositor maximised it")
    s.key("Escape")
    expect(s.ended(), True, "Escape ends the program")


def scenario_owned_windows_name_their_owner(s):
    s.open_window_menu()
    s.key("a")
    about = s.wait_for(lambda: s.toplevel("关于 Quandrel"), "the About box")
    expect(last_argument(s, "set_parent", about), s.main, "the About box's parent")
    expect(last_argument(s, "set_app_id", about), '"%s"' % s.options.app_id, "the About box's app id")
    s.wait_for_keyboard(about)
    s.key("Escape")
    s.wait_for(lambda: s.requests("destroy", about), "the About box to close")
    s.wait_for_keyboard(s.main)
    # F1: the help viewer fails and says so in a message box.
    s.key("F1")
    box = s.wait_for(lambda: [who for who, _, _ in s.requests("set_parent")
                              if who != about and who != s.main], "the message box")[-1]
    expect(last_argument(s, "set_parent", box), s.main, "the message box's parent")
    s.wait_for_keyboard(box)
    s.key("Return")
    s.wait_for(lambda: s.requests("destroy", box), "the message box to close")
    s.wait_for_keyboard(s.main)
    s.key("Escape")
    expect(s.ended(), True, "Escape ends the program")


def scenario_window_menu_moves(s):
    s.open_window_menu()
    s.key("m")
    s.wait_for(lambda: s.requests("move", s.main), "a move request for the main window")
    s.key("Escape")
    expect(s.ended(), True, "Escape ends the program")


SCENARIOS = {name[len("scenario_"):]: function for name, function in globals().items()
             if name.startswith("scenario_")}


def run_scenario(options, name):
    session = Session(options, name)
    try:
        session.start()
        SCENARIOS[name](session)
        return True
    except (Failure, subprocess.TimeoutExpired) as error:
        print("FAIL %s: %s (protocol log: %s)" % (name, error, session.keep_log()))
        return False
    finally:
        session.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("scenarios", nargs="*")
    options = parser.parse_args()
    names = options.scenarios or sorted(SCENARIOS)
    failed = 0
    for name in names:
        if run_scenario(options, name):
            print("ok   " + name)
        else:
            failed += 1
    print("%d passed, %d failed" % (len(names) - failed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
