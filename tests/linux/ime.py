#!/usr/bin/python3
"""End-to-end tests of typing through a real input method, in the same
table for two of them: fcitx5 with pinyin (QT_IM_MODULE=fcitx,
XMODIFIERS=@im=fcitx) and ibus with libpinyin (QT_IM_MODULE=ibus), each
with its own profile under a temporary HOME, on Xvfb. The program is driven
with xdotool; its boxes are read over AT-SPI, so reading moves no focus and
sends no key through the input method; its beeps are counted as X bells.
Each group gets a D-Bus session (the tests' private bus), an X server and an
input method of its own; each case a program of its own, with the input
method's learning undone (fcitx5's pinyin forgets what earlier cases taught
it; ibus starts a fresh libpinyin engine), and after a failed case a fresh
input method. A case waits for what it expects, never for a fixed time, and
fails, never skips, when the input method is missing.

A third group, modifier_keys, types keys with Super, Alt, Ctrl+Alt, Ctrl
and Ctrl+Shift into the digits-only box and into box 1004, with no input
method.

Usage: ime.py --program PATH --bell-watch PATH --resources PATH --artifacts DIR [GROUP...]
GROUP is fcitx5, ibus or modifier_keys (all when none is named).
Needs Debian's python3 (pyatspi).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import traceback
from dataclasses import dataclass

import accessible  # reading the boxes over AT-SPI
import driver  # the X server and the program
import harness
import private_bus
from harness import TIMEOUT, Failure, expect

BOXES = (1000, 1002, 1004, 1005)
# Stands in a case's expected texts for the error text box 1005 shows for a
# text that is no base-36 number: the program's own, known once it runs.
ERROR_TEXT = "<the program's error text>"

# A private profile: pinyin after the US layout, active as soon as a box
# takes the focus. Shift+Space toggles full-width characters.
FCITX_FILES = {
    "profile": """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
""",
    "config": """[Behavior]
ActiveByDefault=True
ShareInputState=No
ShowInputMethodInformation=False
""",
    "conf/fullwidth.conf": """[Hotkey]
0=Shift+space
""",
}
# Addons that would reach for services a test session lacks, or offer a
# second way in (XIM, other frontends) that could hide a fault.
FCITX_DISABLED = ("kimpanel,notificationitem,notifications,xim,fcitx4frontend,ibusfrontend,"
                  "wayland,waylandim,clipboard,cloudpinyin")


def wait_until(condition, what, timeout=TIMEOUT):
    return harness.wait_for(condition, what, timeout)


class InputMethod:
    """An input method's daemon with a HOME of its own, its output logged there."""

    def start(self, name, command, env, exit_command):
        self.name, self.env, self.exit_command = name, env, exit_command
        self.log = open(os.path.join(self.home, name + ".log"), "w+")
        self.process = subprocess.Popen(command, env=env, stdout=self.log, stderr=subprocess.STDOUT)

    def wait_started(self, condition, what):
        """Waits until the daemon has started as `condition` tells; one
        that does not get there is stopped, not left to meet the next."""
        try:
            wait_until(condition, what)
        except Failure:
            self.stop()
            raise

    def alive(self):
        if self.process.poll() is not None:
            self.log.seek(0)
            raise Failure("%s ended with status %s:\n%s"
                          % (self.name, self.process.returncode, self.log.read()[-3000:]))
        return True

    def stop(self):
        if self.process.poll() is None:
            subprocess.run(self.exit_command, env=self.env, capture_output=True, timeout=10)
            if not harness.wait_exit(self.process, 5):
                harness.stop_process(self.process)
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)


class Fcitx(InputMethod):
    """fcitx5 with its own HOME, on the session's bus."""

    candidate_window = "^Fcitx5 Input Window$"
    program_env = {"QT_IM_MODULE": "fcitx", "XMODIFIERS": "@im=fcitx"}

    def __init__(self, env):
        self.home = tempfile.mkdtemp(prefix="quandrel-fcitx-home-")
        for name, text in FCITX_FILES.items():
            path = os.path.join(self.home, ".config", "fcitx5", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as file:
                file.write(text)
        self.start("fcitx5", ["fcitx5", "--disable=" + FCITX_DISABLED], dict(env, HOME=self.home),
                   ["fcitx5-remote", "-e"])
        # Only a running fcitx5 that owns its bus name is asked anything: the
        # tests' bus starts no fcitx5 of its own for a call to an unowned name.
        self.wait_started(lambda: self.alive() and self.owns_name(), "fcitx5 to take its bus name")

    def owns_name(self):
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.fcitx.Fcitx5"],
            env=self.env, capture_output=True, text=True, timeout=10)
        return "boolean true" in reply.stdout

    def remote(self, *args):
        self.alive()
        return subprocess.run(["fcitx5-remote", *args], env=self.env, capture_output=True,
                              text=True, timeout=10).stdout.strip()

    def pinyin_active(self):
        """fcitx5-remote: 2 is an active input context, -n names its method."""
        return self.remote() == "2" and self.remote("-n") == "pinyin"

    def make_ready(self, session, box):
        wait_until(self.pinyin_active, "pinyin to be active in box %d" % box)

    def reset(self):
        """Forgets the words and the order of candidates that earlier cases
        taught pinyin, as a fresh fcitx5 knows none."""
        self.alive()
        cleared = subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.fcitx.Fcitx5", "--object-path",
             "/controller", "--method", "org.fcitx.Fcitx.Controller1.SetConfig",
             "fcitx://config/addon/pinyin/clearalldict", "<''>"],
            env=self.env, capture_output=True, text=True, timeout=10)
        if cleared.returncode != 0:
            raise Failure("fcitx5 kept what pinyin learnt: " + cleared.stderr.strip())

class IBus(InputMethod):
    """ibus-daemon with libpinyin and its candidate window, its own HOME and
    address file. The program finds the daemon through IBUS_ADDRESS_FILE."""

    candidate_window = "^ibus-ui-gtk3$"

    def __init__(self, env):
        self.home = tempfile.mkdtemp(prefix="quandrel-ibus-home-")
        address_file = os.path.join(self.home, "address")
        self.program_env = {"QT_IM_MODULE": "ibus", "IBUS_ADDRESS_FILE": address_file}
        self.ready = False
        self.start("ibus-daemon", ["ibus-daemon", "--emoji-extension=disable"],
                   dict(env, HOME=self.home, IBUS_ADDRESS_FILE=address_file), ["ibus", "exit"])
        self.wait_started(lambda: self.alive() and self.ibus("address") not in ("", "(null)"),
                          "ibus-daemon to answer")
        # The candidate window shows a composition; its panel starts apart.
        self.wait_started(self.panel_runs, "ibus's panel to start")

    def panel_runs(self):
        reply = subprocess.run(
            ["dbus-send", "--address=" + self.ibus("address"), "--print-reply",
             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.IBus.Panel"],
            env=self.env, capture_output=True, text=True, timeout=10)
        return "boolean true" in reply.stdout

    def ibus(self, *args):
        self.alive()
        return subprocess.run(["ibus", *args], env=self.env, capture_output=True, text=True,
                              timeout=30).stdout.strip()

    def make_ready(self, session, box):
        """The program's input context takes libpinyin once a box has the
        focus. The engine may still be starting, and a letter typed too
        early arrives as plain text: box 1002, which takes any text, is
        tried until a letter starts a composition there."""
        if self.ready:
            return
        session.click(1002)
        wait_until(lambda: session.focused_box() == 1002, "box 1002 to take the focus")

        def composes():
            self.ibus("engine", "libpinyin")
            session.type_keys("a")
            outcome = wait_until(lambda: "composing" if session.composing()
                                 else "plain" if session.texts()[1002] else None,
                                 "the letter a to arrive")
            if outcome == "composing":
                session.keys("space")
                wait_until(lambda: not session.composing(), "the composition to end")
            wait_until(lambda: session.texts()[1002], "the letter or its candidate in box 1002")
            session.keys("ctrl+a", "BackSpace")
            wait_until(lambda: session.texts()[1002] == "", "box 1002 to be emptied")
            return outcome == "composing"
        wait_until(composes, "libpinyin to compose", timeout=3 * TIMEOUT)
        self.ready = True
        session.click(box)
        wait_until(lambda: session.focused_box() == box, "box %d to take the focus" % box)

    def reset(self):
        """A fresh libpinyin for a new program, as a fresh ibus-daemon has
        it: its engine ended and what it learnt removed. make_ready has
        the daemon start the engine again."""
        harness.kill_processes(self.is_engine)
        shutil.rmtree(os.path.join(self.home, ".cache", "ibus", "libpinyin"), ignore_errors=True)
        self.ready = False

    def is_engine(self, pid):
        """Whether process `pid` is the daemon's libpinyin engine."""
        with open("/proc/%s/stat" % pid) as stat:
            parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        with open("/proc/%s/cmdline" % pid, "rb") as cmdline:
            program = cmdline.read().split(b"\0")[0]
        return parent == self.process.pid and program.endswith(b"ibus-engine-libpinyin")

INPUT_METHODS = {"fcitx5": Fcitx, "ibus": IBus}


class BellCounter:
    """Counts the X server's bells from x_bell_watch's lines."""

    def __init__(self, program, env):
        self.count = 0
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise Failure("x_bell_watch did not start")
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if line.strip() == "bell":
                self.count += 1

    def stop(self):
        self.process.kill()
        self.process.wait()


class ImeSession(driver.Session):
    """One X server, bell counter and input method (a class of
    INPUT_METHODS, or None) for a group of cases; each case starts a
    program of its own on them and reaches it over AT-SPI."""

    def __init__(self, options, group, input_method):
        super().__init__(options, group)
        self.input_method_class = input_method
        self.input_method = None
        self.bells = None
        self.bells_before = 0  # the count when the case's own steps began
        self.boxes = {}
        self.plain_env = None  # the environment without the input method's variables

    def start(self):
        self.start_x(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.plain_env = dict(self.env)
        self.bells = BellCounter(self.options.bell_watch, self.env)

    def begin_case(self, name):
        """A fresh program, with the input method as a fresh one would
        have it; `name` names the case's screenshot."""
        self.name = name
        if self.input_method_class:
            if self.input_method is None:
                self.input_method = self.input_method_class(self.plain_env)
                self.env = dict(self.plain_env, **self.input_method.program_env)
            else:
                self.input_method.reset()
        self.start_program()
        main = self.resources.main
        app = wait_until(lambda: accessible.application(pid=self.program.pid), "the program over AT-SPI")
        dialog = harness.wait_for(lambda: accessible.window(app, main.caption), "its dialog over AT-SPI",
                                  interval=0.1)
        self.boxes = {box: accessible.find_control(dialog, "text", main.control(box).name)
                      for box in BOXES}

    def end_case(self, passed):
        """Ends the case's program and empties HOME for the next case. After
        a failure the input method's state is unknown: the next case starts
        a fresh one."""
        harness.stop_process(self.program, self.grace)
        self.program = self.window = None
        shutil.rmtree(self.home)
        os.mkdir(self.home)
        if not passed and self.input_method:
            self.input_method.stop()
            self.input_method = None

    def evidence(self):
        if self.input_method:
            self.input_method.log.seek(0)
            print(self.input_method.log.read()[-3000:], file=sys.stderr)
        return super().evidence()

    def stop(self):
        if self.input_method:
            self.input_method.stop()
        if self.bells:
            self.bells.stop()
        super().stop()

    # --- conditions -------------------------------------------------------
    def texts(self):
        return {box: accessible.text_of(control) for box, control in self.boxes.items()}

    def focused_box(self):
        for box, control in self.boxes.items():
            if control.getState().contains(accessible.pyatspi.STATE_FOCUSED):
                return box
        return None

    def composing(self):
        return bool(self.windows(self.input_method.candidate_window))

    def still_open(self):
        return self.program.poll() is None and self.windows()

    # --- actions ----------------------------------------------------------
    def focus_box(self, box):
        self.click(box)
        wait_until(lambda: self.focused_box() == box, "box %d to take the focus" % box)
        if self.input_method:
            self.input_method.make_ready(self, box)
        self.bells_before = self.bells.count

    def keys(self, *keys):
        self.run("xdotool", "key", "--delay", "40", *keys)

    def type_keys(self, text):
        self.run("xdotool", "type", "--delay", "40", text)


# --- the input-method table -----------------------------------------------
@dataclass
class Case:
    name: str
    box: int
    steps: list  # (action, argument) pairs, see perform()
    expect: dict  # box -> text, waited for
    bells: int = 0
    focus_stays: bool = False
    input_methods: tuple = ("fcitx5", "ibus")


FCITX5_ONLY = ("fcitx5",)
IBUS_ONLY = ("ibus",)


def compose(letters):
    """Typing letters that start a composition, and waiting until it shows."""
    return [("type", letters), ("until", "composing")]


def commit(letters, key="space"):
    """A composition ended by a key that commits it; waits until it is gone."""
    return compose(letters) + [("key", key), ("until", "idle")]


def quick_phrase(text):
    """fcitx5's quick phrase (Super+grave, the text, Enter) commits the text
    as typed."""
    return ([("key", "super+grave"), ("until", "composing"), ("type", text), ("key", "Return"),
             ("until", "idle")])


# Digits and letters typed while pinyin has no composition reach the box as
# plain keys. Where a refusal leaves a box as it was, a digit typed after it
# makes the result visible: the input method hands keys on in order. Rows
# differ between the two where their pinyin does: "xiaoku" offers 😂 third
# in fcitx5 and 🦐 in libpinyin; quick phrase and a full-width toggle key
# are fcitx5's.
CASES = [
    # Commits into box 1004 (any character, 7 units).
    Case("1004 short phrase", 1004, commit("zhongguo"), {1004: "中国"}),
    Case("1004 phrase exactly filling", 1004, commit("zhonghuarenmingongheguo"),
         {1004: "中华人民共和国"}),
    Case("1004 phrase too long", 1004, commit("zhonghuarenmingongheguowansui"),
         {1004: "中华人民共和国"}, bells=1),
    Case("1004 non-BMP emoji fits", 1004, [("type", "12345")] + commit("xiaoku", "3"),
         {1004: "12345\U0001F602"}, input_methods=FCITX5_ONLY),
    Case("1004 non-BMP emoji fits", 1004, [("type", "12345")] + commit("xiaoku", "3"),
         {1004: "12345\U0001F990"}, input_methods=IBUS_ONLY),
    Case("1004 non-BMP emoji without room", 1004,
         [("type", "123456")] + commit("xiaoku", "3") + [("type", "7")], {1004: "1234567"},
         bells=1),
    # Commits into box 1000 (digits only, 10 units), of digits and letters
    # alike through quick phrase.
    Case("1000 quick phrase short", 1000, quick_phrase("12"), {1000: "12"},
         input_methods=FCITX5_ONLY),
    Case("1000 quick phrase exactly filling", 1000, [("type", "12")] + quick_phrase("34567890"),
         {1000: "1234567890"}, input_methods=FCITX5_ONLY),
    Case("1000 quick phrase too long", 1000, quick_phrase("123456789012"), {1000: "1234567890"},
         bells=1, input_methods=FCITX5_ONLY),
    Case("1000 quick phrase 1a2 keeps 12", 1000, quick_phrase("1a2"), {1000: "12"}, bells=1,
         input_methods=FCITX5_ONLY),
    Case("1000 pinyin phrase refused", 1000, commit("zhongguo") + [("type", "5")], {1000: "5"},
         bells=1),
    Case("1000 non-BMP emoji refused", 1000, commit("xiaoku", "3") + [("type", "5")], {1000: "5"},
         bells=1),
    Case("1000 candidate chosen with digit 2", 1000, commit("zhong", "2") + [("type", "5")],
         {1000: "5"}, bells=1),
    Case("1000 full-width digit refused", 1000,
         [("key", "shift+space"), ("type", "1"), ("key", "shift+space"), ("type", "5")],
         {1000: "5"}, bells=1, input_methods=FCITX5_ONLY),
    # Box 1005 (digits only, no limit) and box 1002 (no rule).
    Case("1005 quick phrase 9x8 keeps 98", 1005, quick_phrase("9x8"), {1005: "98"}, bells=1,
         input_methods=FCITX5_ONLY),
    Case("1002 long phrase whole", 1002, commit("zhonghuarenmingongheguowansui"),
         {1002: "中华人民共和国万岁"}),
    # Keys during a composition stay with the input method: the dialog
    # neither ends nor converts, and the focus stays in the box.
    Case("1004 Enter commits the letters", 1004, commit("zhong", "Return"),
         {1004: "zhong", 1002: "", 1005: ""}, focus_stays=True),
    Case("1000 Enter commits letters, refused", 1000, commit("zhong", "Return") + [("type", "5")],
         {1000: "5", 1002: "", 1005: ""}, bells=1, focus_stays=True),
    Case("1004 Escape drops the composition", 1004, commit("zhong", "Escape") + [("type", "7")],
         {1004: "7", 1002: "", 1005: ""}, focus_stays=True),
    # Tab moves fcitx5's highlight from 中 to the next candidate, 重.
    Case("1004 Tab during a composition", 1004,
         compose("zhong") + [("key", "Tab"), ("until", "composing"), ("key", "space"),
                             ("until", "idle")],
         {1004: "重", 1005: ""}, focus_stays=True, input_methods=FCITX5_ONLY),
    Case("1004 Tab during a composition", 1004,
         compose("zhong") + [("key", "Tab"), ("until", "composing"), ("key", "Escape"),
                             ("until", "idle"), ("type", "7")],
         {1004: "7", 1005: ""}, focus_stays=True, input_methods=IBUS_ONLY),
    # A click on a button: the box loses the focus, fcitx5 commits the
    # letters of the composition there, and the button runs. The click
    # bypasses the input method's queue of keys, so the composition is one
    # letter: once it shows, it is whole.
    Case("1000 click on 1001 while composing", 1000,
         [("type", "1295")] + compose("z") + [("click", 1001), ("until", "idle")],
         {1000: "1295", 1002: "00000ZZ"}, bells=1),
    Case("1004 click on 1003 while composing", 1004,
         compose("z") + [("click", 1003), ("until", "idle")], {1004: "z", 1005: ERROR_TEXT},
         input_methods=FCITX5_ONLY),
    # libpinyin commits its first candidate for "z", 在, instead.
    Case("1004 click on 1003 while composing", 1004,
         compose("z") + [("click", 1003), ("until", "idle")], {1004: "在", 1005: ERROR_TEXT},
         input_methods=IBUS_ONLY),
]


def perform(session, step):
    action, argument = step
    if action == "type":
        session.type_keys(argument)
    elif action == "key":
        session.keys(argument)
    elif action == "click":
        session.click(argument)
    elif action == "until" and argument == "composing":
        wait_until(session.composing, "a composition")
    elif action == "until" and argument == "idle":
        wait_until(lambda: not session.composing(), "the composition to end")
    else:
        raise ValueError(step)


def expect_texts(session, expected, what):
    expected = {box: session.resources.error_text if text == ERROR_TEXT else text
                for box, text in expected.items()}
    try:
        wait_until(lambda: all(session.texts()[box] == text for box, text in expected.items()), what)
    except Failure:
        actual = {box: session.texts()[box] for box in expected}
        raise Failure("%s: expected %r, got %r" % (what, expected, actual))


def expect_bells(session, count, what):
    rung = lambda: session.bells.count - session.bells_before  # noqa: E731
    if count:
        wait_until(lambda: rung() >= count, "%d bell(s) %s" % (count, what))
    expect(rung(), count, "bells " + what)


def run_case(session, case):
    session.focus_box(case.box)
    for step in case.steps:
        perform(session, step)
    expect_texts(session, case.expect, "the boxes")
    expect_bells(session, case.bells, "for refused characters")
    if not session.still_open():
        raise Failure("the dialog ended")
    if case.focus_stays:
        expect(session.focused_box(), case.box, "the box with the focus")


# --- modifier keys, no input method ----------------------------------------
# Each row types 12, the key, then 3 into box 1000 (digits only) and box
# 1004 (any character); its third item is the text a line edit inserts for
# the key. On X11, Super and Ctrl+Alt leave a key's text as it is, and
# QLineEdit inserts it; Ctrl and Ctrl+Shift insert nothing, though Ctrl+1
# carries the text "1", Ctrl+Shift+1 "!" and Ctrl+é "é". Box 1000 refuses
# a text that is no digit, with a bell.
MODIFIER_KEYS = [
    ("Super+X", "super+x", "x"),
    ("Super+A", "super+a", "a"),
    ("Super+minus", "super+minus", "-"),
    ("Ctrl+Alt+minus", "ctrl+alt+minus", "-"),
    ("Super+Shift+Z", "super+shift+z", "Z"),
    ("Alt+A", "alt+a", "a"),
    ("Ctrl+1", "ctrl+1", ""),
    ("Ctrl+Shift+1", "ctrl+shift+1", ""),
    ("Ctrl+é", "ctrl+eacute", ""),
    ("Ctrl+B", "ctrl+b", ""),
]


def run_modifier_keys(session):
    for box in (1000, 1004):
        for name, key, inserted in MODIFIER_KEYS:
            refused = box == 1000 and inserted != "" and not inserted.isdigit()
            bells = session.bells.count
            session.focus_box(box)
            session.keys("ctrl+a", "BackSpace")
            expect_texts(session, {box: ""}, "box %d emptied" % box)
            session.type_keys("12")
            session.keys(key)
            session.type_keys("3")
            kept = "" if refused else inserted
            expect_texts(session, {box: "12" + kept + "3"}, "%s in box %d" % (name, box))
            wait_until(lambda: session.bells.count >= bells + refused, "a bell for " + name)
            expect(session.bells.count - bells, int(refused), "bells for %s in box %d" % (name, box))


# --- running ----------------------------------------------------------------
GROUPS = ["fcitx5", "ibus", "modifier_keys"]


def cases_of(group):
    """The group's cases: (name, body) pairs, the body a function of the session."""
    if group == "modifier_keys":
        return [("modifier keys", run_modifier_keys)]
    return [("%s: %s" % (group, case.name), lambda session, case=case: run_case(session, case))
            for case in CASES if group in case.input_methods]


def run_case_on(session, name, body):
    """One case on the group's session: None when it passed, else why not."""
    passed = False
    try:
        session.begin_case(name.replace(": ", "-").replace(" ", "_"))
        body(session)
        session.finish()
        passed = True
        return None
    except (Failure, subprocess.TimeoutExpired, OSError) as error:
        return "%s (%s)" % (error, session.evidence())
    except Exception:  # an AT-SPI error, say: this case fails, and the next ones still run
        return "%s (%s)" % (traceback.format_exc(), session.evidence())
    finally:
        session.end_case(passed)


def run_group(options, group):
    """Every case of a group, in this process's D-Bus session, on one X
    server with one input method; prints a line for each case."""
    session = ImeSession(options, group, INPUT_METHODS.get(group))
    cases = dict(cases_of(group))
    try:
        try:
            session.start()
        except Failure as error:
            # No X server: every case fails, none is skipped.
            why = "%s (%s)" % (error, session.evidence())
            return harness.run_each(list(cases), lambda name: why)
        return harness.run_each(list(cases), lambda name: run_case_on(session, name, cases[name]))
    finally:
        session.stop()


def end_session(session_id):
    """Kills every process of a session. A process group would not do:
    ibus-daemon moves to a group of its own, and its engines with it."""
    harness.kill_processes(lambda pid: os.getsid(int(pid)) == session_id)


def run_isolated(options, group):
    """Runs a group in a D-Bus session of its own, whose HOME is a fresh
    folder: the input method's bus name, the accessibility registry and
    anything the bus might start belong to this group alone. The group
    runs in a process session of its own, whose processes are all ended
    afterwards, so nothing it started outlives it, even when it fails
    badly. Returns the exit status."""
    home = tempfile.mkdtemp(prefix="quandrel-ime-session-")
    command = [sys.executable, os.path.abspath(__file__), "--program", options.program,
               "--bell-watch", options.bell_watch, "--resources", options.resources.printer,
               "--artifacts", options.artifacts, "--in-session", group]
    child = subprocess.Popen(private_bus.command(*command), env=dict(os.environ, HOME=home),
                             start_new_session=True)
    try:
        return child.wait(timeout=GROUP_TIME)
    except subprocess.TimeoutExpired:
        print("FAIL %s: the group did not end within %d s" % (group, GROUP_TIME), flush=True)
        return 1
    finally:
        end_session(child.pid)
        child.wait()
        shutil.rmtree(home, ignore_errors=True)


# Within CTest's limit for the test.
GROUP_TIME = 840


def main():
    options = harness.parse_options(GROUPS, "--bell-watch", "--resources",
                                    optional=lambda parser: parser.add_argument(
                                        "--in-session", action="store_true"))
    if options.in_session:
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or len(options.scenarios) != 1:
            sys.exit("--in-session runs one group inside the D-Bus session run_isolated makes")
        return run_group(options, options.scenarios[0])
    statuses = [run_isolated(options, group) for group in options.scenarios]
    return 1 if any(statuses) else 0


if __name__ == "__main__":
    sys.exit(main())
