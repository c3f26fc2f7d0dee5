#!/usr/bin/env python3
"""The tests' private D-Bus session starts only the tests' own services.
A desktop installed beside the test tools adds session services of its own
(notification servers, portals) to the machine's service folders; a bus
that read them would start them for a test that never asked, and the test
would meet that desktop. Each scenario names the bus it looks at:

- the bus CTest runs this script in, as it runs every end-to-end test:
  it offers exactly the tests' own services, each of them a program that
  exists;
- a fresh bus of the tests' configuration, with a service planted in each
  of the standard session service folders (the XDG data folders and the
  runtime folder): it neither lists nor starts it, while a bus of the
  machine's standard session configuration, beside it, does both.

Usage: hermetic_bus.py [SCENARIO...]
"""

import os
import shutil
import subprocess
import sys
import tempfile

import harness
import private_bus
from harness import TIMEOUT, Failure, expect

BUS_ITSELF = "org.freedesktop.DBus"
PLANTED = "org.quandrel.Test.Planted"
STANDARD_CONFIG = "/usr/share/dbus-1/session.conf"


def bus_call(env, destination, method, *args):
    """A method call with dbus-send on the session bus of `env`; returns
    (whether it succeeded, what it printed)."""
    result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=" + destination,
                             "/org/freedesktop/DBus", method, *args],
                            env=env, capture_output=True, text=True, timeout=TIMEOUT)
    return result.returncode == 0, result.stdout + result.stderr


def activatable_names(env):
    done, reply = bus_call(env, BUS_ITSELF, "org.freedesktop.DBus.ListActivatableNames")
    if not done:
        raise Failure("ListActivatableNames failed: " + reply.strip())
    return {line.split('"')[1] for line in reply.splitlines() if line.strip().startswith("string ")}


def expected_names():
    return {BUS_ITSELF, *private_bus.own_services()}


def scenario_tests_run_on_a_bus_of_their_own_services():
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        raise Failure("not run inside a session bus (CTest runs it in the tests' private bus)")
    expect(activatable_names(os.environ), expected_names(),
           "the services the bus of the end-to-end tests can start")
    for name, program in private_bus.own_services().items():
        if not os.access(program, os.X_OK):
            raise Failure("the program of %s, %s, is not there to start" % (name, program))


def planted_folders(root):
    """XDG folders under `root`, each with a session service file for PLANTED
    where the standard session configuration looks for one; returns the
    variables that name them."""
    variables = {"XDG_DATA_DIRS": os.path.join(root, "data-dir"),
                 "XDG_DATA_HOME": os.path.join(root, "data-home"),
                 "XDG_RUNTIME_DIR": os.path.join(root, "runtime")}
    for folder in variables.values():
        services = os.path.join(folder, "dbus-1", "services")
        os.makedirs(services)
        with open(os.path.join(services, PLANTED + ".service"), "w") as service:
            service.write("[D-BUS Service]\nName=%s\nExec=/bin/false\n" % PLANTED)
    os.chmod(variables["XDG_RUNTIME_DIR"], 0o700)
    return variables


def on_fresh_bus(config, env, check):
    """Runs this script's `check` step inside a fresh session bus of `config`."""
    result = subprocess.run(private_bus.command(sys.executable, os.path.abspath(__file__),
                                                "--check", check, config=config),
                            env=env, capture_output=True, text=True, timeout=TIMEOUT)
    if result.returncode != 0:
        raise Failure("on a bus of %s: %s" % (config, (result.stdout + result.stderr).strip()))


def scenario_standard_service_folders_are_not_read():
    root = tempfile.mkdtemp(prefix="quandrel-bus-folders-")
    try:
        env = harness.changed_env(os.environ, planted_folders(root))
        # The planted service is where a standard session bus finds it...
        on_fresh_bus(STANDARD_CONFIG, env, "planted_service_offered")
        # ...and the tests' bus does not.
        on_fresh_bus(private_bus.CONFIG, env, "planted_service_refused")
    finally:
        shutil.rmtree(root, ignore_errors=True)


def check_planted_service_offered():
    if PLANTED not in activatable_names(os.environ):
        raise Failure("%s is not among the services it can start" % PLANTED)
    started, reply = bus_call(os.environ, BUS_ITSELF, "org.freedesktop.DBus.StartServiceByName",
                              "string:" + PLANTED, "uint32:0")
    # /bin/false ends at once: the bus tried to start it.
    if started or "Spawn.ChildExited" not in reply:
        raise Failure("starting %s gave: %s" % (PLANTED, reply.strip()))


def check_planted_service_refused():
    expect(activatable_names(os.environ), expected_names(), "the services the bus can start")
    started, reply = bus_call(os.environ, BUS_ITSELF, "org.freedesktop.DBus.StartServiceByName",
                              "string:" + PLANTED, "uint32:0")
    if started or "ServiceUnknown" not in reply:
        raise Failure("starting %s gave: %s" % (PLANTED, reply.strip()))


CHECKS = {"planted_service_offered": check_planted_service_offered,
          "planted_service_refused": check_planted_service_refused}
SCENARIOS = harness.scenarios_in(globals())


def main():
    arguments = sys.argv[1:]
    if arguments[:1] == ["--list"]:
        print("\n".join(SCENARIOS))
        return 0
    if arguments[:1] == ["--check"]:
        try:
            CHECKS[arguments[1]]()
        except Failure as error:
            print(error)
            return 1
        return 0
    unknown = set(arguments) - set(SCENARIOS)
    if unknown:
        sys.exit("no scenario named " + ", ".join(sorted(unknown)))

    def attempt(name):
        try:
            SCENARIOS[name]()
            return None
        except (Failure, subprocess.TimeoutExpired) as error:
            return str(error)
    return harness.run_each(arguments or list(SCENARIOS), attempt)


if __name__ == "__main__":
    sys.exit(main())
