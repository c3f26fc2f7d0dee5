#!/usr/bin/env python3
"""End-to-end checks that what the program shows arrives whole on a real X
server (Xvfb): the window icon the window manager gets, at scales 1 and 2,
and a text the program sets in an edit box, shown from its start (read over
AT-SPI). Uses the sessions, failures and runner of e2e.py.

Usage: texts.py --program PATH --closer PATH --artifacts DIR SCENARIO...
"""

import argparse
import os
import re
import sys
import time

import e2e
from e2e import Failure, expect, expect_ended


def window_icon_sizes(s):
    """The sizes of the images in the window's _NET_WM_ICON, in order."""
    listing = s.run("xprop", "-id", s.window, "_NET_WM_ICON")
    sizes = []
    for width, height in re.findall(r"Icon \((\d+) x (\d+)\)", listing):
        if width != height:
            raise Failure("a window icon image of %sx%s px" % (width, height))
        sizes.append(int(width))
    return sizes


def restart_with(s, **variables):
    s.close_request()
    expect_ended(s, "the close request")
    s.start_program(env=dict(s.env, **variables))


def scenario_window_icon_is_crisp_at_scales_1_and_2(s):
    # The title bar's icon and the large one, each exactly as many pixels
    # as the screen's scale asks for, and no size sent twice.
    for scale, wanted in (("1", {16, 32}), ("2", {32, 64})):
        if scale != "1":
            restart_with(s, QT_SCALE_FACTOR=scale)
        sizes = window_icon_sizes(s)
        if len(set(sizes)) != len(sizes):
            raise Failure("at scale %s a size is sent twice: %r" % (scale, sizes))
        if not wanted <= set(sizes):
            raise Failure("at scale %s the window icon has %r px, not all of %r"
                          % (scale, sizes, sorted(wanted)))
        print("scale %s: window icon images of %s px" % (scale, ", ".join(map(str, sizes))))
    s.close_request()
    expect_ended(s, "the close request")


def accessible_box(name, display, timeout=e2e.TIMEOUT):
    """Box `name` of the main dialog, as a screen reader finds it."""
    import pyatspi  # Debian's python3-pyatspi; only this scenario needs it

    os.environ["DISPLAY"] = display
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
            if app is None or app.name != "Quandrel":
                continue
            for window in (app.getChildAtIndex(i) for i in range(app.childCount)):
                if window is None or window.name != "Quandrel":
                    continue
                for control in (window.getChildAtIndex(i) for i in range(window.childCount)):
                    if control is not None and control.getRoleName() == "text" and control.name == name:
                        return control
        time.sleep(0.1)
    raise Failure("box %r not found over AT-SPI" % name)


def scenario_error_text_shows_from_its_start(s):
    restart_with(s, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    s.click(1004)
    s.type("!")
    s.click(1003)
    text = accessible_box("十进制结果", s.env["DISPLAY"]).queryText()
    # The click reaches the program over X, the questions over D-Bus: the
    # answers may come before the click is handled.
    deadline = time.time() + e2e.TIMEOUT
    while time.time() < deadline:
        if text.getText(0, text.characterCount) == e2e.ERROR_TEXT and text.caretOffset == 0:
            break
        time.sleep(0.1)
    expect(text.getText(0, text.characterCount), e2e.ERROR_TEXT, "box 1005 after '!'")
    expect(text.caretOffset, 0, "the caret in box 1005 after the program set its text")
    s.close_request()
    expect_ended(s, "the close request")


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--closer", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("scenarios", nargs="*")
    options = parser.parse_args()
    e2e.SCENARIOS.update(SCENARIOS)
    failed = 0
    for name in options.scenarios or sorted(SCENARIOS):
        if e2e.run_scenario(options, name):
            print("ok   " + name)
        else:
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
