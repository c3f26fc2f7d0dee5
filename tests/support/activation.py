"""The private D-Bus session's own services in a folder of the test's own.

Services the session bus starts on demand, such as the accessibility bus
(at-spi-bus-launcher), take their environment from the bus, not from the
test. Without XDG_RUNTIME_DIR the accessibility bus listens on
~/.cache/at-spi/bus, one path for every session of the user: a test running
beside another one would take over that socket, and programs of one test
would reach the screen reader and registry of the other. Each test
therefore hands the bus a runtime folder of its own before anything starts
such a service."""

import subprocess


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
