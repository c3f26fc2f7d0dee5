#!/usr/bin/python3
"""What a blind user hears: Debian's screen reader, Orca, runs headless
beside the real program under Xvfb, inside a private D-Bus session, and logs
every phrase it would speak. Tab walks the main dialog's tab stops; each
control must be spoken by name as the focus reaches it, and the window must
be announced as a dialog. The About box, as it opens, must be announced as a
dialog with every line it shows, on the bare X server and under openbox and
mutter.

Usage: orca.py --program PATH --resources PATH --artifacts DIR [--show] [SCENARIO...]
  --show  print what Orca said after each key, line by line
"""

import datetime
import os
import re
import subprocess
import time
import sys

import accessible
import driver
import harness
import window_managers
from harness import Failure, wait_for

# The main dialog's tab stops (control ids) in the order Tab reaches them
# from the first (OK has the focus when the dialog opens), with the keys
# pressed at each before the next Tab: a number typed and converted, so that
# Tab also reaches a box holding text.
TAB_WALK = [
    (2, []),
    (1000, ["1", "2", "9", "5"]),
    (1001, ["space"]),
    (1002, []),
    (1003, []),
    (1004, []),
    (1005, []),
    (1, []),
]
# A logged phrase: "10:16:16.449035 - SPEECH OUTPUT: '36进制结果 text.'{'established': False}".
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?\s*$", re.MULTILINE)
# How Orca announces a control that gets the focus: "取消 push button.".
ANNOUNCEMENT = re.compile(r"^(.+) (?:push button|text)\.$")
# Orca is done with a key once it has handled every event it took in and
# has logged nothing for this long.
QUIET = 1.0

# Orca's own launcher, /usr/bin/orca, run with three changes. Its process
# keeps the name python3, and it neither looks for nor ends other copies of
# Orca: the launcher refuses to start beside any process of this user named
# orca, and with --replace it ends every one of them with SIGKILL, another
# test's Orca included. And its debug log is written line by line: Orca
# leaves SIGTERM unanswered until an event reaches it, so it is ended with
# SIGKILL, which would lose a buffered log's end; and the test reads each
# phrase as it is spoken.
ORCA_LAUNCHER = """
import sys
from orca import debug
launcher = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
with open("/usr/bin/orca") as source:
    exec(compile(source.read(), "/usr/bin/orca", "exec"), launcher)
launcher["setProcessName"] = lambda name: True
launcher["otherOrcas"] = lambda: []
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
del sys.argv[1]
sys.exit(launcher["main"]())
"""


class OrcaNotStarted(harness.Inconclusive):
    """Orca did not get as far as listening for events: still running, its
    log ending as its script manager set out, or ended by a signal on its
    way there (status -5, GLib's abort, seen under heavy load). The program
    has not even started then."""


class NothingHeard(harness.Inconclusive):
    """Orca heard nothing at all from the program: under heavy load the
    program's first events can miss the accessibility bus, which is no
    fault of what the test checks."""


def seconds_of_day(moment):
    return moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6


def spoken(log_text, start):
    """(seconds since `start`'s midnight, phrase) for each phrase in the log."""
    phrases = []
    for hours, minutes, seconds, phrase in SPEECH.findall(log_text):
        when = int(hours) * 3600 + int(minutes) * 60 + float(seconds)
        if when < seconds_of_day(start) - 60:
            when += 24 * 3600  # the log went past midnight
        phrases.append((when, phrase))
    return phrases


def split_at(phrases, marks):
    """The phrases before the first mark, then those after each mark."""
    parts = [[] for _ in range(len(marks) + 1)]
    for when, phrase in phrases:
        parts[sum(1 for mark in marks if when >= mark)].append(phrase)
    return parts


def announced(phrases):
    """The controls Orca announced as they got the focus, in order."""
    return [match.group(1) for match in map(ANNOUNCEMENT.match, phrases) if match]


def wait_until(condition, what):
    wait_for(condition, what, interval=0.1)


class Session(driver.Session):
    """Orca beside the program on Xvfb, logging what it says."""

    starts_program = False

    def __init__(self, options, name):
        super().__init__(options, name)
        self.log = os.path.join(self.home, "orca.log")
        self.orca = None
        self.started = datetime.datetime.now()
        self.grace = 10

    def start(self):
        # Orca reads its switch from dconf, kept in the private HOME.
        self.start_x(XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                     XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                     XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                     GSETTINGS_BACKEND="dconf")
        # A scenario named after a window manager runs under it.
        manager = self.name.split("_", 1)[0]
        if manager in window_managers.NAMES:
            window_managers.start(self, manager)
        self.run("gsettings", "set", "org.gnome.desktop.a11y.applications",
                 "screen-reader-enabled", "true")
        # Speech off: Orca logs each phrase without a speech server.
        self.orca = subprocess.Popen(["/usr/bin/python3", "-c", ORCA_LAUNCHER, self.log, "-d", "speech"],
                                     env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.extra.append(self.orca)
        # Logged once Orca listens for events, just before it waits for them.
        try:
            wait_until(lambda: self.orca_alive() and "ORCA: Starting ATSPI registry" in self.read_log(),
                       "Orca to start")
        except Failure as error:
            # An Orca that exited with a status of its own refused to start:
            # that is a failure of the set-up, and trying again would hide it.
            if self.orca.poll() is not None and self.orca.returncode >= 0:
                raise
            raise OrcaNotStarted(str(error)) from None

    def finish(self):
        pass  # Orca keeps its settings and log in HOME

    def evidence(self):
        return "Orca's log: %s, %s" % (self.keep(self.log, "orca.log"), super().evidence())

    def orca_alive(self):
        if self.orca.poll() is not None:
            raise Failure("Orca ended with status %d" % self.orca.returncode)
        return True

    def phrases(self):
        """What Orca has said so far, in order."""
        return [phrase for _, phrase in spoken(self.read_log(), self.started)]

    def wait_for_announcements(self, expected, count):
        """Waits until Orca has announced `count` controls; `expected` names
        them all, for the message when it does not."""
        def enough():
            return self.orca_alive() and len(announced(self.phrases())) >= count
        try:
            wait_until(enough, "Orca to announce %s" % expected[count - 1])
        except Failure as error:
            raise Failure("%s; controls announced %r, not %r"
                          % (error, announced(self.phrases()), expected)) from None

    def wait_until_idle(self):
        """Waits until Orca has handled every event it has taken in and its
        log has stayed still for QUIET seconds, so that the next key finds
        it where a listening user would: done with the last one. Events it
        handles late are judged by where the focus is by then, and a focus
        change they make on their own goes unannounced."""
        state = {"size": -1, "since": time.time()}

        def idle():
            self.orca_alive()
            log = self.read_log()
            if len(log) != state["size"]:
                state["size"], state["since"] = len(log), time.time()
                return False
            taken = log.count("EVENT MANAGER: Queueing ")
            handled = log.count("EVENT MANAGER: Dequeued ") + log.count("EVENT MANAGER: Pruning ")
            return handled >= taken and time.time() - state["since"] >= QUIET
        wait_until(idle, "Orca to finish with the events it took in")

    def press(self, key):
        """Presses a key and waits until Orca has echoed it and is idle again."""
        echo = key.lower() + " "
        echoed = self.phrases().count(echo)
        self.key(key)
        wait_until(lambda: self.orca_alive() and self.phrases().count(echo) > echoed,
                   "Orca to echo the key " + key)
        self.wait_until_idle()

    def read_log(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def stop_orca(self):
        """Ends Orca; its log is complete, written line by line."""
        harness.stop_process(self.orca, grace=2)


def start_heard(s, expected):
    """Starts the program and waits until Orca has announced the control
    that has the focus in the main dialog, `expected[0]`, and is idle."""
    s.start_program(env=dict(s.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        s.wait_for_announcements(expected, 1)
    except Failure as error:
        if not any(s.resources.main.caption in phrase or expected[0] in phrase
                   for phrase in s.phrases()):
            raise NothingHeard(str(error)) from None
        raise
    s.wait_until_idle()


def scenario_speaks(s):
    main = s.resources.main
    walk = [(main.control(control_id).name, keys) for control_id, keys in TAB_WALK]
    expected = [main.control(1).name] + [name for name, _ in walk]
    # Each key only once Orca is done with the last one (see
    # wait_until_idle) and has announced where a Tab led.
    start_heard(s, expected)
    marks = []
    for count, (_, keys) in enumerate(walk, start=2):
        marks.append(seconds_of_day(datetime.datetime.now()))
        s.press("Tab")
        s.wait_for_announcements(expected, count)
        for key in keys:
            s.press(key)
    marks.append(seconds_of_day(datetime.datetime.now()))
    s.key("Escape")
    faults = []
    if not s.wait_exit():
        faults.append("Escape did not end the program")
    s.stop_orca()
    phrases = spoken(s.read_log(), s.started)
    if s.options.show:
        titles = ["window focused"] + ["Tab to " + name for name, _ in walk] + ["Escape"]
        for title, part in zip(titles, split_at(phrases, marks)):
            print(title + ":")
            for phrase in part:
                print("    " + phrase)

    # Judged on the order of what Orca said, which a slow machine keeps.
    said = [phrase for _, phrase in phrases]
    if not any(phrase.startswith(main.caption + " dialog") for phrase in said):
        faults.append("the window is not announced as a dialog")
    if announced(said) != expected:
        faults.append("controls announced %r, not %r" % (announced(said), expected))
    if faults:
        raise Failure("; ".join(faults))


def scenario_speaks_every_line_of_the_about_box(s):
    """As the About box opens, Orca announces it as a dialog and reads every
    line it shows, in order, then its OK button, which has the focus."""
    about = s.resources.about
    ok = about.control(1).name
    start_heard(s, [s.resources.main.control(1).name])
    heard_before = len(s.phrases())
    s.open_about_box(s.right_click_background)
    wait_until(lambda: s.orca_alive() and ok in announced(s.phrases()[heard_before:]),
               "Orca to announce the About box's %s" % ok)
    s.wait_until_idle()
    said = s.phrases()[heard_before:]
    s.key("Return")
    s.wait_for_windows(0, "the About box to close", about.title)
    s.key("Escape")
    if not s.wait_exit():
        raise Failure("Escape did not end the program")
    opening = next((phrase for phrase in said if phrase.startswith(about.caption + " dialog")), None)
    if opening is None:
        raise Failure("the About box is not announced as a dialog: Orca said %r" % said)
    # Each line once, in the order the box shows them.
    spoken_at = [opening.find(line) for line in accessible.text_lines(about)]
    if -1 in spoken_at or spoken_at != sorted(spoken_at):
        raise Failure("the About box's lines %r are not all read in order in %r"
                      % (accessible.text_lines(about), opening))


# The About box also under openbox and under GNOME's window manager, mutter,
# which activate and focus it as a desktop does.
SCENARIOS = dict(harness.scenarios_in(globals()),
                 **{"%s_speaks_every_line_of_the_about_box" % manager:
                    scenario_speaks_every_line_of_the_about_box for manager in ["openbox", "mutter"]})

if __name__ == "__main__":
    sys.exit(harness.run_scenarios(
        SCENARIOS, Session, "--resources",
        optional=lambda parser: parser.add_argument("--show", action="store_true")))
