"""Real window managers for the end-to-end tests, each started on the
session's own X server: openbox and icewm, and the window managers of the
two desktops most people run, GNOME's mutter and KDE Plasma's KWin, on X11.

Each one keeps its files in a HOME and runtime folder of its own (the
program's HOME must stay empty) and talks on a private D-Bus session of the
tests' configuration, which starts only the tests' own services: mutter and
KWin find there none of the desktop services the machine may have
installed, and the program's own bus meets nothing of theirs. A window
manager is ready once it has announced itself on the root window
(_NET_SUPPORTING_WM_CHECK names a window that carries its name).

mutter also runs as GNOME's Wayland compositor, nested in the session's X
server, with its own Xwayland (start_nested_mutter).
"""

import fcntl
import os
import signal
import subprocess

import private_bus
import xvfb
from harness import wait_for

# The KDE session KWin expects: with these it loads its Breeze title bars.
KDE_SESSION = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "5"}

# name: (command, variables of its own)
COMMANDS = {
    "openbox": (["openbox"], {}),
    "icewm": (["icewm"], {}),
    # Plain mutter, as GNOME Shell runs it on X11, without a session manager
    # to register with; its settings in memory, not in dconf.
    "mutter": (["mutter", "--x11", "--replace", "--sm-disable"], {"GSETTINGS_BACKEND": "memory"}),
    # KWin takes its global shortcuts from kglobalaccel, which it starts
    # through D-Bus on a desktop; here it is started beside it.
    "kwin": (["sh", "-c", "kglobalaccel5 & exec kwin_x11 --replace"], KDE_SESSION),
}
NAMES = list(COMMANDS)


class ProcessGroup(subprocess.Popen):
    """A process started in a group of its own, whose signals go to the
    whole group: the bus daemon and every helper the window manager
    started end with it."""

    def __init__(self, command, **options):
        super().__init__(command, start_new_session=True, **options)

    def send_signal(self, sig):
        try:
            os.killpg(self.pid, sig)
        except ProcessLookupError:
            pass

    def wait(self, timeout=None):
        status = super().wait(timeout)
        self.send_signal(signal.SIGKILL)  # what the leader left running
        return status


def supporting_name(session):
    """The name the window manager announces on the root window, or ''."""
    check = session.run("xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK", check=False)
    if "window id" not in check:
        return ""
    window = check.split()[-1]
    name = session.run("xprop", "-id", window, "-notype", "_NET_WM_NAME", check=False)
    return name.partition("=")[2].strip().strip('"') if "=" in name else ""


def launch(session, name, command, variables, runtime=None):
    """Starts `command` in a HOME, private bus and, unless `runtime` names
    one, runtime folder of its own, on the session's X server."""
    folder = os.path.join(session.runtime, name)
    home = os.path.join(folder, "home")
    os.makedirs(home)
    if not runtime:
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700)
    env = dict(session.env, HOME=home, XDG_RUNTIME_DIR=runtime, **variables)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    manager = ProcessGroup(private_bus.command(*command), env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    session.extra.append(manager)
    return manager


def start(session, name):
    """Starts the window manager `name` on the session's X server and waits
    until it manages the screen."""
    manager = launch(session, name, *COMMANDS[name])
    wait_for(lambda: supporting_name(session), name + " to manage the screen", process=manager)


# The variables mutter gives the programs of its Wayland session.
SESSION_VARIABLES = ["WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY"]


def start_nested_mutter(session):
    """Starts mutter as a Wayland compositor in a window on the session's X
    server, 1280x800, with its Xwayland; returns the variables a program of
    its session gets. As in a user's session, its sockets are in the
    program's runtime folder. mutter starts the session's first program once its
    displays are up: here one that writes them down and waits."""
    written = os.path.join(session.runtime, "mutter-session")
    report = 'printf "%%s\\n" %s > "$0.new" && mv "$0.new" "$0" && exec sleep infinity' % " ".join(
        '"$%s"' % name for name in SESSION_VARIABLES)
    command = ["mutter", "--wayland", "--nested", "--sm-disable",
               "--wayland-display=quandrel-mutter-%d" % os.getpid(), "--", "sh", "-c", report, written]
    variables = {"GSETTINGS_BACKEND": "memory", "MUTTER_DEBUG_DUMMY_MODE_SPECS": "1280x800",
                 "MUTTER_DEBUG_DUMMY_MONITOR_SCALES": "1"}
    # Xwayland takes the first free display, as Xvfb does: one starts at a time.
    with open(xvfb.START_LOCK, "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        manager = launch(session, "mutter-wayland", command, variables, runtime=session.runtime)
        wait_for(lambda: os.path.exists(written), "mutter's Wayland session to start", process=manager)
    with open(written) as values:
        return dict(zip(SESSION_VARIABLES, values.read().splitlines()))
