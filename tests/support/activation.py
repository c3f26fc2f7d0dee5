"""The private D-Bus session's own services in a folder of the test's own.

Services the session bus starts on demand, such as the accessibility bus
(at-spi-bus-launcher), take their environment from the bus, not from the
test. Without XDG_RUNTIME_DIR the accessibility bus listens on
~/.cache/at-spi/bus, one path for every session of the user: a test running
beside another one would take over that socket, and programs of one test
would reach the screen reader and registry of the other. Each test
therefore hands the bus a runtime folder of its own before anything starts
such a service."""

import os
import signal
import subprocess

import private_bus


def use_runtime_dir(path, display=None, env=None):
    """Services the session bus starts from now on use `path` as their
    XDG_RUNTIME_DIR and, when given, the X display `display`. There the
    accessibility bus publishes its address on the root window (AT_SPI_BUS),
    as on a desktop, and a Qt program reads it as it starts: it joins the
    bus before its first window shows, and a screen reader hears that window
    come up."""
    variables = ["XDG_RUNTIME_DIR=" + path] + (["DISPLAY=" + display] if display else [])
    subprocess.run(["dbus-update-activation-environment", *variables],
                   env=env, check=True, capture_output=True, timeout=30)


def end_started_services(env=None):
    """Ends the services the session bus has started (the accessibility bus,
    dconf): they keep the runtime folder and display of the session that
    first asked for them. A scenario tried once more, on the same bus,
    then has them started again for its own folder and display, instead of
    finding an accessibility bus whose socket was removed with the folder of
    the try before (Orca then died as it set out)."""
    for name in private_bus.own_services():
        found = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
             "string:" + name], env=env, capture_output=True, text=True, timeout=30)
        words = found.stdout.split()
        if found.returncode == 0 and words and words[-1].isdigit():
            try:
                os.kill(int(words[-1]), signal.SIGTERM)
            except ProcessLookupError:
                pass
