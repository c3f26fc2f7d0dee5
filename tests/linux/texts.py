#!/usr/bin/env python3
"""End-to-end checks that what the program shows arrives whole on a real X
server (Xvfb): the window icon the window manager gets, at scales 1 and 2,
and a text the program sets in an edit box, shown from its start (read over
AT-SPI).

Usage: texts.py --program PATH --closer PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import os
import re
import sys

import harness
from driver import Session, expect_ended
from harness import Failure, expect, wait_for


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


def accessible_box(s, control_id):
    """A box of the main dialog, as a screen reader finds it."""
    import accessible  # Debian's python3-pyatspi; only this scenario needs it

    os.environ["DISPLAY"] = s.display
    name = s.resources.main.control(control_id).name
    return wait_for(lambda: accessible.control_named(
        accessible.window(accessible.application("Quandrel"), s.resources.main.caption), "text", name),
        "box %r over AT-SPI" % name, interval=0.1)


def scenario_error_text_shows_from_its_start(s):
    restart_with(s, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    s.click(1004)
    s.type("!")
    s.click(1003)
    text = accessible_box(s, 1005).queryText()
    error_text = s.resources.error_text
    # The click reaches the program over X, the questions over D-Bus: the
    # answers may come before the click is handled.
    harness.poll(lambda: text.getText(0, text.characterCount) == error_text and text.caretOffset == 0,
                 interval=0.1)
    expect(text.getText(0, text.characterCount), error_text, "box 1005 after '!'")
    expect(text.caretOffset, 0, "the caret in box 1005 after the program set its text")
    s.close_request()
    expect_ended(s, "the close request")


if __name__ == "__main__":
    sys.exit(harness.run_scenarios(harness.scenarios_in(globals()), Session,
                                   "--closer", "--resources"))
