#!/usr/bin/env python3
"""The lower-case command: `quandrel`, a link to the program, starts the same
program under the same name. The window's title, the class in its WM_CLASS
(which the desktop entry's StartupWMClass names) and the message box's title
say "Quandrel"; WM_CLASS's instance part is the command as typed (ICCCM).

Usage: command_link.py --program PATH [--link PATH] --closer PATH --resources PATH --artifacts DIR
Without --link, a link named quandrel to PATH is made in a temporary folder.
"""

import os
import sys

import driver
import harness
from driver import expect_ended
from harness import Failure, expect, wait_for


class Session(driver.Session):
    """The program started through the link: --link, or one made in the
    session's runtime folder."""

    def start(self):
        link = self.options.link
        if not link:
            link = os.path.join(self.runtime, "quandrel")
            os.symlink(self.options.program, link)
        if not os.path.islink(link):
            raise Failure("%s is not a link" % link)
        self.start_x()
        self.start_program(program=link)


def scenario_lower_case_link_keeps_the_name(s):
    wm_class = s.run("xprop", "-id", s.window, "WM_CLASS").strip()
    expect(wm_class, 'WM_CLASS(STRING) = "quandrel", "Quandrel"', "WM_CLASS")
    s.key("F1")
    if not harness.poll(lambda: len(s.windows()) >= 2):
        raise Failure("the message box is not titled Quandrel; windows named quandrel: %s"
                      % s.windows("^quandrel$"))
    s.key("Return")
    # Escape goes to the dialog only once the message box has closed.
    wait_for(lambda: len(s.windows()) <= 1, "Return to close the message box")
    s.focus()
    s.key("Escape")
    expect_ended(s, "Escape")


if __name__ == "__main__":
    sys.exit(harness.run_scenarios(
        harness.scenarios_in(globals()), Session, "--closer", "--resources",
        optional=lambda parser: parser.add_argument("--link")))
