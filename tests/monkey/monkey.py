#!/usr/bin/env python3
"""A bounded monkey test: the real program (built with AddressSanitizer and
UndefinedBehaviorSanitizer) on a private Xvfb receives random key presses
(with Super, Alt and Ctrl+Alt too), typed and pasted text (Chinese too),
clicks, window-manager close requests and now and then a big paste while
memory is short, from a fixed seed that is printed. The program may end
only the ways its dialog ends; then it is started again. It must never
crash, never print a sanitizer report, never leave a window behind, and
never write under HOME. Now and then box 1000 is emptied and given random
keys that type and edit but neither paste nor undo: it must then hold
digits only.

Usage: monkey.py --program PATH --closer PATH --resources PATH --events N [--seed S] --artifacts DIR
"""

import os
import random
import resource
import subprocess
import sys
import threading
import time

import driver
import harness
from harness import TIMEOUT, Failure

# Keys with modifiers that leave the key's text as it is, so a line edit
# would insert it.
MODIFIED_KEYS = ["super+a", "super+x", "super+minus", "super+1", "super+shift+z", "super+shift+a",
                 "ctrl+alt+minus", "ctrl+alt+a", "alt+a", "alt+minus", "alt+shift+z"]
EDITING_KEYS = ["space", "BackSpace", "Delete", "Left", "Right", "Home", "End", "ctrl+a",
                "ctrl+c", "ctrl+x"]
KEYS = (list("0123456789") + list("azAZxy-+ ") + EDITING_KEYS + MODIFIED_KEYS +
        ["Tab", "shift+Tab", "Return", "KP_Enter", "Escape", "F1", "shift+F1", "alt+space", "Menu",
         "shift+F10", "ctrl+v", "ctrl+z", "alt+F4", "Up", "Down", "a"])
# What the digits-only check types: no paste, undo, menu or focus change.
TYPING_KEYS = list("0123456789azAZx-+ ") + EDITING_KEYS + MODIFIED_KEYS
# Keys that end the dialog or open modal windows come up less often, so that
# the program lives long enough between starts to be explored.
RARE = {"Return", "KP_Enter", "Escape", "alt+F4", "F1"}
PASTES = ["中文", "12中3", "1Z141Z3", "-99999999999", "  +42", "ZZZZZZZZ", "\U0001F600", "0x1A"]
SANITIZER_MARKS = ("Sanitizer", "runtime error:", "LeakSanitizer")


def pick_key(rng):
    while True:
        key = rng.choice(KEYS)
        if key not in RARE or rng.random() < 0.15:
            return key


class Monkey:
    def __init__(self, session):
        self.options = session.options
        self.rng = random.Random(self.options.seed)
        self.session = session
        self.events = 0
        self.starts = 0
        self.ends = 0

    def start(self):
        self.session.start_program()
        self.starts += 1
        # Read what the program prints as it prints it: a failed allocation
        # under the sanitizers prints a warning each time, and a full pipe
        # would stop the program in its write.
        self.output = []
        stdout = self.session.program.stdout
        self.drain = threading.Thread(target=lambda: self.output.append(stdout.read()), daemon=True)
        self.drain.start()

    def finish_run(self):
        """The program has ended: check how, and that nothing is left."""
        program = self.session.program
        self.drain.join(timeout=10)
        output = self.without_expected_warnings(b"".join(self.output).decode(errors="replace"))
        if program.returncode != 0 or any(mark in output for mark in SANITIZER_MARKS):
            raise Failure("run %d ended with status %s:\n%s" % (self.starts, program.returncode, output))
        deadline = time.time() + 3
        while self.session.windows("Quandrel") and time.time() < deadline:
            time.sleep(0.05)
        if self.session.windows("Quandrel"):
            raise Failure("a window was left behind after run %d" % self.starts)
        self.ends += 1

    def batch(self):
        """One xdotool chain of random actions, with the number of events in it."""
        command = ["xdotool"]
        count = 0
        width, height = 400, 220
        for _ in range(self.rng.randint(20, 60)):
            roll = self.rng.random()
            if roll < 0.70:
                command += ["key", "--delay", "0", pick_key(self.rng)]
                count += 1
            elif roll < 0.85:
                text = "".join(self.rng.choice("0123456789ABCZaz-") for _ in range(self.rng.randint(1, 8)))
                command += ["type", "--delay", "0", text]
                count += len(text)
            else:
                button = "3" if self.rng.random() < 0.2 else "1"
                command += ["mousemove", "--window", self.session.window,
                            str(self.rng.randint(0, width)), str(self.rng.randint(0, height)),
                            "click", button]
                count += 1
        return command, count

    def check_digits_only(self):
        """Box 1000 emptied, then given typing keys only, holds digits only."""
        session = self.session
        windows = session.windows("^Quandrel$")
        if len(windows) != 1:
            return  # a message box is open over the dialog
        session.window = windows[0]
        session.click(1000)
        session.key("ctrl+a", "BackSpace")
        if session.read(1000) != "":
            return  # the dialog is not taking keys just now
        keys = [self.rng.choice(TYPING_KEYS) for _ in range(self.rng.randint(10, 40))]
        session.run("xdotool", "key", "--delay", "0", *keys, check=False)
        self.events += len(keys)
        text = session.read(1000)
        if self.session.program.poll() is None and not all("0" <= c <= "9" for c in text):
            raise Failure("box 1000 holds %r after the keys %s" % (text, " ".join(keys)))

    def unless_the_window_goes(self, check):
        """Runs a check that drives the window, which earlier random input may
        be closing just now: a window gone meanwhile ends the check quietly."""
        try:
            check()
        except Failure:
            session = self.session
            if session.program.poll() is None and session.window in session.windows("Quandrel"):
                raise

    def step(self):
        roll = self.rng.random()
        if roll < 0.03:
            self.unless_the_window_goes(self.check_digits_only)
        elif roll < 0.05:
            # The window may be gone already; a request to nothing is no fault.
            self.session.run(self.options.closer, self.session.window, check=False)
            self.events += 1
        elif roll < 0.11:
            self.session.set_clipboard(self.rng.choice(PASTES))
            self.session.run("xdotool", "key", "ctrl+v", check=False)
            self.events += 1
        elif roll < 0.125:
            self.unless_the_window_goes(self.paste_while_memory_is_short)
            self.events += 1
        else:
            command, count = self.batch()
            self.session.run(*command, check=False)
            self.events += count
        # Without a window manager the focus can be left nowhere: give it to
        # the newest Quandrel window, as a user's click would.
        windows = self.session.windows("Quandrel")
        if windows:
            self.session.run("xdotool", "windowfocus", windows[-1], check=False)

    def allow_memory_failures(self):
        """Lets an allocation fail as it would without the sanitizers: it
        returns nothing rather than ending the program. The sanitizers' own
        allocator cannot live under an address-space limit, so there any one
        allocation above 48 MiB fails instead, and the warning it prints is
        expected. Qt's GUI libraries are built without clean-up on
        unwinding: the buffers Qt's clipboard code held when memory ran out
        (Qt's byte arrays, xcb's replies) stay allocated, which is not the
        program's leak. The leak checker cannot trace past Qt's frames (no
        frame pointers there), so those are told by their allocator alone."""
        with open(self.options.program, "rb") as program:
            self.sanitized = b"__asan_init" in program.read()
        if not self.sanitized:
            return
        env = self.session.env
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") +
                               ":allocator_may_return_null=1:max_allocation_size_mb=48").lstrip(":")
        suppressions = os.path.join(self.session.runtime, "lsan-suppressions")
        with open(suppressions, "w") as out:
            out.write("leak:QArrayData::allocate\nleak:QArrayData::reallocateUnaligned\nleak:libxcb.so\n")
        env["LSAN_OPTIONS"] = (env.get("LSAN_OPTIONS", "") + ":suppressions=" + suppressions).lstrip(":")

    @staticmethod
    def without_expected_warnings(output):
        return "\n".join(line for line in output.splitlines()
                         if "WARNING: AddressSanitizer failed to allocate" not in line)

    def paste_while_memory_is_short(self):
        """Ctrl+V of 64 MiB of text into a box while memory is short: the
        program's address space is limited to what it holds and 96 MiB more
        (or, with the sanitizers, no single allocation may pass 48 MiB). Where
        the paste reaches a box the program must report "内存不足。" and go
        on; the report is closed with Enter."""
        session, pid = self.session, self.session.program.pid
        try:
            with open("/proc/%d/status" % pid) as status:
                size = next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmSize:"))
            before = resource.prlimit(pid, resource.RLIMIT_AS)
        except (OSError, StopIteration):
            return  # the program has just ended
        session.click(self.rng.choice([1000, 1002, 1004, 1005]))
        windows = set(session.windows("Quandrel"))
        session.serve(b"7" * (64 * 1024 * 1024))
        try:
            if not self.sanitized:
                resource.prlimit(pid, resource.RLIMIT_AS, (size + 96 * 1024 * 1024, before[1]))
            session.run("xdotool", "key", "ctrl+v", check=False)
            deadline = time.time() + 20
            while time.time() < deadline and session.program.poll() is None:
                if set(session.windows("Quandrel")) - windows:
                    session.run("xdotool", "key", "Return", check=False)
                    break
                time.sleep(0.2)
        finally:
            try:
                resource.prlimit(pid, resource.RLIMIT_AS, before)
            except OSError:
                pass

    def run(self):
        self.allow_memory_failures()
        self.start()
        while self.events < self.options.events:
            self.step()
            if self.session.program.poll() is not None:
                self.finish_run()
                self.start()
        # Close the last run by the window manager's request (more than once:
        # a modal window may be open), and check it too. The program may be
        # inside a big paste, which holds its event loop until the transfer
        # ends: the clipboard servers go first, and Qt gives up on a transfer
        # whose owner has gone within seconds.
        self.session.end_selection_servers()
        deadline = time.time() + TIMEOUT
        while self.session.program.poll() is None and time.time() < deadline:
            windows = self.session.windows("Quandrel")
            if windows:
                self.session.run(self.options.closer, windows[-1], check=False)
            self.session.run("xdotool", "key", "Escape", check=False)
            time.sleep(0.5)
        if self.session.program.poll() is None:
            raise Failure("the last run did not end on close requests")
        self.finish_run()


class Session(driver.Session):
    """The monkey starts the program itself, once it has set its environment."""

    starts_program = False


def scenario_monkey(session):
    options = session.options
    print("monkey seed %d, %d events" % (options.seed, options.events), flush=True)
    monkey = Monkey(session)
    started = time.time()
    try:
        monkey.run()
    except (Failure, subprocess.TimeoutExpired) as error:
        raise Failure("after %d events (seed %d): %s" % (monkey.events, options.seed, error)) from None
    print("%d events in %.0f s over %d runs of the program"
          % (monkey.events, time.time() - started, monkey.starts))


def add_options(parser):
    parser.add_argument("--events", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=20261215)


if __name__ == "__main__":
    sys.exit(harness.run_scenarios(harness.scenarios_in(globals()), Session,
                                   "--closer", "--resources", optional=add_options))
