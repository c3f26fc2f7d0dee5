"""What every end-to-end script shares: its failures and expectations, its
waits, the private desktop each scenario runs on, the program's own
resources, and the runner that takes the command line, runs the scenarios
and reports each one.

A script names its scenarios and hands them to run_scenarios (or, with a
runner of its own, to parse_options and run_each); `--list` prints the
names, one per line, which is how CMake learns them. The scripts find this
folder on their PYTHONPATH, which CTest sets.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import activation
import xvfb

# Seconds for any one thing to happen, generous for a loaded machine with
# two cores; only a failure waits that long.
TIMEOUT = 30


class Failure(Exception):
    pass


class Inconclusive(Failure):
    """A failure that says nothing of the program (the machine was too
    loaded for the scenario to start): the scenario is tried once more, on
    a fresh session."""


def expect(actual, expected, what):
    if actual != expected:
        raise Failure("%s: expected %r, got %r" % (what, expected, actual))


def poll(condition, timeout=TIMEOUT, interval=0.05, process=None):
    """Calls `condition` until it gives a true value, and returns that value;
    gives None after `timeout` seconds. Fails at once when `process` (the
    program being watched) has ended."""
    deadline = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if process is not None and process.poll() is not None:
            raise Failure("the program ended (status %s)" % process.returncode)
        if time.time() > deadline:
            return None
        time.sleep(interval)


def wait_for(condition, what, timeout=TIMEOUT, interval=0.05, process=None):
    """As poll, but fails when the time runs out."""
    try:
        value = poll(condition, timeout, interval, process)
    except Failure as error:
        raise Failure("%s while waiting for %s" % (error, what)) from None
    if not value:
        raise Failure("timed out waiting for " + what)
    return value


def wait_exit(process, timeout=TIMEOUT):
    """Whether `process` ends within `timeout` seconds."""
    try:
        process.wait(timeout=timeout)
        return True
    except subprocess.TimeoutExpired:
        return False


def stop_process(process, grace=None):
    """Ends a process: asked first when `grace` gives it seconds to go, else killed."""
    if process is None or process.poll() is not None:
        return
    if grace is not None:
        process.terminate()
        if wait_exit(process, grace):
            return
    process.kill()
    process.wait()


def kill_processes(chosen):
    """Kills every process for which `chosen(pid)` holds, `pid` being its
    folder's name under /proc; a process that ends while `chosen` reads its
    files there is passed over."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if chosen(pid):
                os.kill(int(pid), signal.SIGKILL)
        except OSError:
            pass


# Variables of the desktop the tests run from, which would lead the
# program under test to that desktop's session manager or compositor.
OUTSIDE_DESKTOP = ("SESSION_MANAGER", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE")


def changed_env(env, changes):
    """A copy of `env` with `changes` made; a value of None removes the variable."""
    env = dict(env)
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


class Desktop:
    """A private X server (Xvfb), a fresh HOME and runtime folder, and the
    environment for programs on them: an X11 desktop of the test's own,
    reached by nothing of the desktop the tests run from."""

    def __init__(self, options, name):
        self.options = options
        self.name = name
        self.home = tempfile.mkdtemp(prefix="quandrel-home-")
        self.runtime = tempfile.mkdtemp(prefix="quandrel-runtime-")  # made 0700
        self.xvfb = None
        self.display = None
        self.env = None
        self.extra = []  # processes to end with the desktop
        self.grace = None  # seconds they are given to end when asked, or killed at once

    def start_x(self, screen="1280x800x24", bus=True, **variables):
        """Starts the X server. With `bus`, the services the session bus
        starts from now on (the accessibility bus) share the runtime folder
        and the display; without, programs find no session bus at all."""
        try:
            self.xvfb, self.display = xvfb.start_xvfb(screen)
        except RuntimeError as error:
            raise Failure(str(error)) from None
        if not bus:
            variables["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        self.env = changed_env(os.environ, dict(
            {name: None for name in OUTSIDE_DESKTOP}, DISPLAY=self.display, HOME=self.home,
            XDG_RUNTIME_DIR=self.runtime, QT_QPA_PLATFORM="xcb", **variables))
        if bus:
            activation.use_runtime_dir(self.runtime, self.display)

    def start(self):
        """What a scenario finds when it begins; here, the X server alone."""
        self.start_x()

    def finish(self):
        """Checks made after every scenario that passed."""

    def evidence(self):
        """What a failure leaves to look at, as "what: where"."""
        return "screenshot: " + self.screenshot()

    def screenshot(self):
        os.makedirs(self.options.artifacts, exist_ok=True)
        path = os.path.join(self.options.artifacts, self.name + ".png")
        if self.env:
            subprocess.run(["import", "-window", "root", path], env=self.env,
                           capture_output=True, timeout=TIMEOUT)
        return path

    def keep(self, path, name):
        """Copies a log into the artifacts folder; returns where it went."""
        os.makedirs(self.options.artifacts, exist_ok=True)
        kept = os.path.join(self.options.artifacts, name)
        if os.path.exists(path):
            shutil.copyfile(path, kept)
        return kept

    def stop(self):
        for process in reversed(self.extra):
            stop_process(process, self.grace)
        if self.env and self.env.get("DBUS_SESSION_BUS_ADDRESS", "disabled:") != "disabled:":
            activation.end_started_services(self.env)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)


# --- the program's own resources ---------------------------------------------
ABOUT_DIALOG = 100
MAIN_DIALOG = 102
ABOUT_MENU_STRING = 101


class Control:
    def __init__(self, fields):
        self.id = fields["id"]
        self.kind = fields["class"]
        self.text = fields["text"]
        self.icon = fields["iconId"]
        # What a screen reader calls it: its own text, unless it shows none.
        self.name = fields["accessibleName"] or fields["text"]
        self.rect = (fields["x"], fields["y"], fields["width"], fields["height"])

    def centre(self):
        x, y, width, height = self.rect
        return x + width / 2, y + height / 2


class Dialog:
    def __init__(self, fields):
        self.caption = fields["caption"]
        self.title = "^%s$" % fields["caption"]  # for xdotool search --name
        self.style = fields["style"]
        self.size = (fields["width"], fields["height"])
        self.controls = [Control(control) for control in fields["controls"]]

    def control(self, control_id):
        return next(control for control in self.controls if control.id == control_id)


class Resources:
    """The dialog templates and texts as the program carries them, printed
    by print_resources."""

    def __init__(self, printer):
        self.printer = printer
        data = json.loads(subprocess.run([printer], capture_output=True, check=True,
                                         timeout=TIMEOUT).stdout)
        self.about = Dialog(data["dialogs"][str(ABOUT_DIALOG)])
        self.main = Dialog(data["dialogs"][str(MAIN_DIALOG)])
        self.strings = {int(number): text for number, text in data["strings"].items()}
        self.error_text = data["base36ErrorText"]
        # The About entry of the system menu, "...(&A)...": the key that chooses it.
        entry = self.strings[ABOUT_MENU_STRING]
        self.about_key = entry[entry.index("&") + 1].lower()


# --- the command line and the runner ----------------------------------------
def parse_options(names, *required, optional=None):
    """The command line: --program and --artifacts, the options in
    `required` (each one a value), those `optional` adds to the parser, and
    the scenarios to run (all when none is named). --resources, when
    required, loads the program's resources into options.resources.
    `--list` prints the scenario names and ends."""
    if "--list" in sys.argv[1:]:
        print("\n".join(names))
        sys.exit(0)
    parser = argparse.ArgumentParser(description=sys.modules["__main__"].__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    for option in ("--program", "--artifacts") + required:
        parser.add_argument(option, required=True)
    if optional:
        optional(parser)
    parser.add_argument("scenarios", nargs="*", metavar="SCENARIO")
    options = parser.parse_args()
    unknown = set(options.scenarios) - set(names)
    if unknown:
        parser.error("no scenario named " + ", ".join(sorted(unknown)))
    options.scenarios = options.scenarios or list(names)
    options.program = os.path.abspath(options.program)
    if "--resources" in required:
        options.resources = Resources(options.resources)
    return options


def run_each(names, attempt):
    """Runs `attempt(name)` for each name: it returns None when the scenario
    passed, else why it failed. Prints a line for each and a count; returns
    the exit status."""
    failed = 0
    for name in names:
        why = attempt(name)
        if why is None:
            print("ok   " + name, flush=True)
        else:
            print("FAIL %s: %s" % (name, why), flush=True)
            failed += 1
    print("%d passed, %d failed" % (len(names) - failed, failed))
    return 1 if failed else 0


def run_on(session, scenario, last_try=True):
    """One scenario on a fresh session: None when it passed, else why not.
    An inconclusive failure is raised, unless this is the last try."""
    try:
        session.start()
        scenario(session)
        session.finish()
        return None
    except (Failure, subprocess.TimeoutExpired) as error:
        if isinstance(error, Inconclusive) and not last_try:
            raise
        return "%s (%s)" % (error, session.evidence())
    finally:
        session.stop()


def run_trying_twice_if_inconclusive(make_session, scenario):
    try:
        return run_on(make_session(), scenario, last_try=False)
    except Inconclusive as error:
        print("inconclusive (%s); trying once more" % error, flush=True)
    return run_on(make_session(), scenario)


def run_scenarios(scenarios, session_class, *required, optional=None):
    """The whole script: `scenarios` maps names to functions of a session,
    each run on a fresh session_class(options, name)."""
    options = parse_options(list(scenarios), *required, optional=optional)
    return run_each(options.scenarios, lambda name: run_trying_twice_if_inconclusive(
        lambda: session_class(options, name), scenarios[name]))


def scenarios_in(namespace):
    """The functions named scenario_NAME in a module's globals, by NAME."""
    return {name[len("scenario_"):]: function for name, function in namespace.items()
            if name.startswith("scenario_")}
