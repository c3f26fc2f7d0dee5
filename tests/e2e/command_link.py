#!/usr/bin/env python3
"""The lower-case command: `quandrel`, a link to the program, starts the same
program under the same name. The window's title, the class in its WM_CLASS
(which the desktop entry's StartupWMClass names) and the message box's title
say "Quandrel"; WM_CLASS's instance part is the command as typed (ICCCM).

Usage: command_link.py --program PATH [--link PATH] --closer PATH --artifacts DIR
Without --link, a link named quandrel to PATH is made in a temporary folder.
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

import e2e
from e2e import Failure, expect, expect_ended


def scenario_lower_case_link_keeps_the_name(s):
    wm_class = s.run("xprop", "-id", s.window, "WM_CLASS").strip()
    expect(wm_class, 'WM_CLASS(STRING) = "quandrel", "Quandrel"', "WM_CLASS")
    s.key("F1")
    deadline = time.time() + e2e.TIMEOUT
    while len(s.windows("^Quandrel$")) < 2 and time.time() < deadline:
        time.sleep(0.05)
    if len(s.windows("^Quandrel$")) < 2:
        raise Failure("the message box is not titled Quandrel; windows named quandrel: %s"
                      % s.windows("^quandrel$"))
    s.key("Return")
    # Escape goes to the dialog only once the message box has closed.
    deadline = time.time() + e2e.TIMEOUT
    while len(s.windows("^Quandrel$")) > 1:
        if time.time() > deadline:
            raise Failure("Return did not close the message box")
        time.sleep(0.05)
    s.run("xdotool", "windowfocus", "--sync", s.window)
    s.key("Escape")
    expect_ended(s, "Escape")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--link")
    parser.add_argument("--closer", required=True)
    parser.add_argument("--artifacts", required=True)
    options = parser.parse_args()
    options.manager = None
    folder = None
    if not options.link:
        folder = tempfile.mkdtemp(prefix="quandrel-link-")
        options.link = os.path.join(folder, "quandrel")
        os.symlink(os.path.abspath(options.program), options.link)
    if not os.path.islink(options.link):
        print("FAIL %s is not a link" % options.link)
        return 1
    options.program = options.link
    name = "lower_case_link_keeps_the_name"
    e2e.SCENARIOS[name] = scenario_lower_case_link_keeps_the_name
    try:
        passed = e2e.run_scenario(options, name)
    finally:
        if folder:
            shutil.rmtree(folder, ignore_errors=True)
    if passed:
        print("ok   " + name)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
