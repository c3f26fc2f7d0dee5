#!/usr/bin/env python3
"""The program in a KDE Plasma Wayland session: KWin's Wayland compositor
nested in Xvfb, which decorates windows (zxdg_decoration_manager_v1), and the
program started with WAYLAND_DISPLAY and DISPLAY set and no platform chosen,
so that it runs natively on Wayland. The windows are read back through KWin
itself: a KWin script, loaded over KWin's D-Bus scripting interface on the
tests' private bus, prints each window's caption, frame, caption buttons and
activation into KWin's log. Input goes through Xvfb to KWin's window.

Usage: kde_wayland.py --program PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import json
import os
import re
import shutil
import subprocess
import sys

import harness
import window_managers
from harness import TIMEOUT, Failure, expect

SCREEN = (1280, 800)
# The About box's frame has no resizing border: a few pixels smaller than
# the main dialog's, and centred over it within these.
ABOUT_TOLERANCE = 3

# Prints every window KWin manages, then an end mark, each line tagged.
LIST_WINDOWS = """
var clients = workspace.clientList();
for (var i = 0; i < clients.length; i++) {
    var c = clients[i], g = c.frameGeometry;
    print("%(tag)s " + JSON.stringify({caption: c.caption, frame: [g.x, g.y, g.width, g.height],
          minimizable: c.minimizable, maximizable: c.maximizable,
          resizeable: c.resizeable, active: c.active}));
}
print("%(tag)s end");
"""
KWIN = ["--dest=org.kde.KWin", "/Scripting"]


class Session(harness.Desktop):
    """Xvfb, KWin's Wayland compositor in a window on it, and the program."""

    def __init__(self, options, name):
        super().__init__(options, name)
        self.resources = options.resources
        self.program = None
        self.queries = 0

    def start(self):
        self.start_x("%dx%dx24" % SCREEN)
        # The installed binary carries a file capability that this kind of
        # container cannot grant; a copy runs without it.
        kwin = os.path.join(self.runtime, "kwin_wayland")
        shutil.copy("/usr/bin/kwin_wayland", kwin)
        self.socket = "quandrel-kwin-%d" % os.getpid()
        home = os.path.join(self.runtime, "kwin-home")
        os.makedirs(home)
        self.log = os.path.join(self.runtime, "kwin.log")
        # KWin serves its scripting interface on the tests' bus, which the
        # program shares, as in a desktop session.
        env = harness.changed_env(self.env, dict(window_managers.KDE_SESSION, HOME=home,
                                                 QT_QPA_PLATFORM=None,
                                                 QT_LOGGING_RULES="kwin_scripting.debug=true"))
        with open(self.log, "w") as log:
            kwin_process = window_managers.ProcessGroup(
                [kwin, "--x11-display", self.display, "--socket", self.socket, "--width", str(SCREEN[0]),
                 "--height", str(SCREEN[1]), "--scale", "1", "--no-lockscreen"],
                env=env, stdout=log, stderr=subprocess.STDOUT)
        self.extra.append(kwin_process)
        # KWin takes its bus name before it serves its scripting object.
        harness.wait_for(lambda: "org.kde.kwin.Scripting" in (self.bus(
            "org.freedesktop.DBus.Introspectable.Introspect", check=False) or ""),
            "KWin's scripting interface", process=kwin_process)
        env = harness.changed_env(self.env, {"WAYLAND_DISPLAY": self.socket, "QT_QPA_PLATFORM": None})
        self.program = subprocess.Popen([self.options.program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.extra.append(self.program)

    def evidence(self):
        return "KWin's log: %s, screenshot: %s" % (
            self.keep(self.log, "kde-wayland-%s.log" % self.name), self.screenshot())

    def bus(self, method, *args, check=True):
        """Calls KWin's scripting interface; its reply, or None on an error."""
        result = subprocess.run(["dbus-send", "--session", "--print-reply", *KWIN, method, *args],
                                env=self.env, capture_output=True, text=True, timeout=TIMEOUT)
        if result.returncode != 0:
            if check:
                raise Failure("%s failed: %s" % (method, result.stderr.strip()))
            return None
        return result.stdout

    def windows(self):
        """Every window KWin manages, as the dictionaries LIST_WINDOWS prints."""
        self.queries += 1
        tag = "quandrel-query-%d" % self.queries
        script = os.path.join(self.runtime, tag + ".js")
        with open(script, "w") as out:
            out.write(LIST_WINDOWS % {"tag": tag})
        self.bus("org.kde.kwin.Scripting.loadScript", "string:" + script, "string:" + tag)
        self.bus("org.kde.kwin.Scripting.start")
        lines = harness.wait_for(lambda: self.tagged_lines(tag), "KWin to run the script",
                                 process=self.program)
        self.bus("org.kde.kwin.Scripting.unloadScript", "string:" + tag)
        return [json.loads(line) for line in lines if line != "end"]

    def tagged_lines(self, tag):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            lines = re.findall(r"^js: %s (.*)$" % tag, log.read(), re.M)
        return lines if "end" in lines else None

    def window(self, caption):
        """The window titled `caption`, or None."""
        return next((w for w in self.windows() if w["caption"] == caption), None)

    def wait_window(self, caption, what):
        return harness.wait_for(lambda: self.window(caption), what, process=self.program)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=TIMEOUT)


def centre(rect):
    x, y, width, height = rect
    return x + width / 2, y + height / 2


def scenario_about_box_over_the_dialog_with_the_templates_buttons(s):
    """The program runs natively under KWin; the About box, opened from the
    system menu, is centred over the main dialog; neither window can be
    maximised or resized (KWin would offer maximising for a window it may
    resize), the main dialog minimised; once the About box closes the main
    dialog is active again, and Escape there ends the program."""
    main_caption, about_caption = s.resources.main.caption, s.resources.about.caption
    main = s.wait_window(main_caption, "the main dialog on KWin's Wayland")
    # KWin offers maximising for every window it may resize, and xdg-shell
    # lets no client refuse it: the main dialog keeps its size on Wayland
    # rather than show a maximise button its template lacks.
    expect((main["minimizable"], main["maximizable"], main["resizeable"]), (True, False, False),
           "the main dialog's minimise and maximise buttons and its sizing frame")
    # KWin's output fills its window at the top left of Xvfb's screen; the
    # dialog's background is bare by its bottom left corner, inside the frame.
    x, y, _, height = main["frame"]
    harness.wait_for(lambda: s.window(main_caption)["active"], "the main dialog to be active")
    s.xdotool("mousemove", str(x + 10), str(y + height - 10), "click", "3")
    s.xdotool("key", "--delay", "100", s.resources.about_key)
    about = s.wait_window(about_caption, "the About box")
    main = s.window(main_caption)
    (ax, ay), (mx, my) = centre(about["frame"]), centre(main["frame"])
    if max(abs(ax - mx), abs(ay - my)) > ABOUT_TOLERANCE:
        raise Failure("the About box's frame %r is not centred over the dialog's %r"
                      % (about["frame"], main["frame"]))
    expect((about["maximizable"], about["resizeable"]), (False, False),
           "the About box's maximise button and sizing frame")
    harness.wait_for(lambda: s.window(about_caption)["active"], "the About box to be active")
    s.xdotool("key", "Return")
    harness.wait_for(lambda: s.window(about_caption) is None, "Return to close the About box")
    harness.wait_for(lambda: s.window(main_caption)["active"],
                     "the main dialog to be active after the About box closed")
    s.xdotool("key", "Escape")
    expect(harness.wait_exit(s.program), True, "Escape after the About box ends the program")


if __name__ == "__main__":
    sys.exit(harness.run_scenarios(harness.scenarios_in(globals()), Session, "--resources"))
