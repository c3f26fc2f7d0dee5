"""The tests' private D-Bus session: the bus configuration in bus/, which
starts on demand only the services in bus/services/, whatever else the
machine has installed. CMake runs the end-to-end and package tests inside
such a session (its quandrel_private_bus command); a script that needs a
session of its own starts it with `command`."""

import configparser
import os

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bus")
CONFIG = os.path.join(FOLDER, "session.conf")
SERVICES = os.path.join(FOLDER, "services")


def command(*program, config=CONFIG):
    """The command line that runs `program` in a session bus of its own."""
    return ["dbus-run-session", "--config-file=" + config, "--", *program]


def own_services():
    """The services the tests' bus may start, as {bus name: program}."""
    services = {}
    for name in sorted(os.listdir(SERVICES)):
        entry = configparser.ConfigParser(interpolation=None)
        entry.read(os.path.join(SERVICES, name))
        section = entry["D-BUS Service"]
        services[section["Name"]] = section["Exec"].split()[0]
    return services
