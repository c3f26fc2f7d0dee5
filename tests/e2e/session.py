#!/usr/bin/env python3
"""End-to-end tests of the program's own arguments and of its session
client: the real program under Xvfb (and under a headless weston for
Wayland), registering with the recording session manager.

Usage: session.py --program PATH --closer PATH --manager PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

import driver
import harness
from driver import expect_ended
from harness import TIMEOUT, Failure, expect, wait_for
from session_manager import Manager, check_switch

def env_with(s, manager=None, **changes):
    env = dict(s.env, **changes)
    if manager:
        env["SESSION_MANAGER"] = manager.address
    return env


def start_copy(s, *args, **how):
    """Starts a copy as the session's program, without waiting for its window."""
    s.program = s.launch(*args, **how)
    return s.program


def check_properties(properties, program, args, pid, directory):
    """Every property a client must set, with the values this copy has."""
    restart = properties.get("RestartCommand", [])
    expect(restart[:-1], [program] + list(args), "restart command before the switch")
    switch = restart[-1] if restart else b""
    check_switch(switch, earlier=args)
    expect(properties.get("CloneCommand"), [program] + list(args), "CloneCommand")
    expect(properties.get("Program"), [program], "Program")
    expect(properties.get("UserID"), [pwd.getpwuid(os.getuid()).pw_name.encode()], "UserID")
    expect(properties.get("ProcessID"), [str(pid).encode()], "ProcessID")
    expect(properties.get("CurrentDirectory"), [directory], "CurrentDirectory")
    return switch


def stop(s, process, how="the close request"):
    s.program = process
    s.window = s.find_window()
    s.close_request()
    expect_ended(s, how)


def real_program(s):
    return os.fsencode(os.path.realpath(s.options.program))


# --- scenarios -----------------------------------------------------------
def scenario_registers_on_x11(s):
    """One client per process, every property, and a new switch each start."""
    manager = Manager(s)
    switches = set()
    for args in ([], [b"one", b"two words"]):
        copy = start_copy(s, *args, env=env_with(s, manager))
        manager.registration()
        switch = check_properties(manager.saved_properties(), real_program(s), args, copy.pid,
                                  os.fsencode(os.getcwd()))
        if switch in switches:
            raise Failure("two starts registered the same switch")
        switches.add(switch)
        stop(s, copy)
        manager.expect(b"CloseConnection")


def start_weston(s):
    """A headless weston; returns (process, socket name)."""
    socket = "quandrel-test-%d" % os.getpid()
    weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=" + socket,
                               "--idle-time=0"], env=s.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    s.extra.append(weston)
    wait_for(lambda: os.path.exists(os.path.join(s.runtime, socket)), "weston to start",
             process=weston)
    return weston, socket


def scenario_registers_on_wayland(s):
    """Qt's Wayland platform has no session management: the kit's client registers."""
    weston, socket = start_weston(s)
    try:
        manager = Manager(s)
        env = env_with(s, manager, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket)
        env.pop("DISPLAY")
        args = [b"-platform", b"xcb", "中文 参数".encode()]
        copy = start_copy(s, *args, env=env)
        manager.registration()
        check_properties(manager.saved_properties(), real_program(s), args, copy.pid,
                         os.fsencode(os.getcwd()))
        manager.send("save")
        manager.saved_properties()
        manager.send("die")
        if not harness.wait_exit(copy):
            raise Failure("Die did not end the program on Wayland")
        expect(copy.returncode, 0, "exit status after Die on Wayland")
        manager.expect(b"CloseConnection")
        expect(copy.stdout.read(), b"", "what the program printed on Wayland")
    finally:
        # Asked, not killed: weston then ends the helpers it started.
        harness.stop_process(weston, grace=10)


QT_OPTIONS = [b"-qwindowtitle", b"X", b"-qwindowgeometry", b"120x40+0+0", b"-style", b"Windows",
              b"-platform", b"offscreen", b"-reverse", b"-session", b"1234_5678",
              b"-stylesheet", b"/nonexistent.qss", b"-name", b"Other"]


def window_image(s):
    """The window's pixels as they are now; it has no focus, so no caret
    blinks in it."""
    return subprocess.run(["import", "-window", s.window, "rgb:-"], env=s.env,
                          capture_output=True, timeout=TIMEOUT).stdout


def settled_window_image(s, still=1.0):
    """The window's pixels once painting has settled: the same for `still`
    seconds, over at least three looks."""
    image, since, looks = window_image(s), time.time(), 1
    deadline = time.time() + TIMEOUT
    while looks < 3 or time.time() - since < still:
        if time.time() > deadline:
            raise Failure("the window's pixels never settled")
        time.sleep(0.2)
        latest = window_image(s)
        if latest != image:
            image, since, looks = latest, time.time(), 0
        looks += 1
    return image


def shows_image(s, wanted):
    """Whether the window comes to show `wanted`, its painting given time."""
    return bool(harness.poll(lambda: window_image(s) == wanted, interval=0.2))


def scenario_arguments_are_the_programs_own(s):
    """Qt's own options change nothing on screen and reach the restart command whole."""
    plain = start_copy(s)
    s.window = s.find_window()
    plain_geometry, plain_image = s.geometry(), settled_window_image(s)
    stop(s, plain)

    manager = Manager(s)
    copy = start_copy(s, *QT_OPTIONS, env=env_with(s, manager))
    s.window = s.find_window()  # titled "Quandrel", not "X"
    expect(s.geometry(), plain_geometry, "window size with Qt's options among the arguments")
    if not shows_image(s, plain_image):
        raise Failure("Qt's options changed how the window looks (screenshot: %s)"
                      % s.screenshot())
    expect(s.windows("^X$"), [], "windows titled by -qwindowtitle")
    manager.registration()
    check_properties(manager.saved_properties(), real_program(s), QT_OPTIONS, copy.pid,
                     os.fsencode(os.getcwd()))
    stop(s, copy)


def scenario_non_ascii_bytes_arrive_whole(s):
    """A folder named 应用, Chinese, tabs and bytes that are no UTF-8, byte for byte."""
    folder = tempfile.mkdtemp(prefix="quandrel-copy-")
    try:
        chinese = os.path.join(folder, "应用")
        os.mkdir(chinese)
        program = os.path.join(chinese, "Quandrel")
        shutil.copy(s.options.program, program)
        args = ["中文 参数".encode(), b"\xff\xfe not UTF-8", b"tab\there\nand line", b"",
                b"back\\slash"]
        manager = Manager(s)
        copy = start_copy(s, *args, program=os.fsencode(program), env=env_with(s, manager),
                          cwd=chinese)
        manager.registration()
        check_properties(manager.saved_properties(), os.fsencode(os.path.realpath(program)), args,
                         copy.pid, os.fsencode(os.path.realpath(chinese)))
        stop(s, copy)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def open_window_menu(s):
    s.open_window_menu(s.right_click_background)


def open_about_box(s):
    s.open_about_box(s.right_click_background)


def open_message_box(s):
    s.key("F1")
    wait_for(lambda: len(s.windows()) >= 2, "F1 to show a message box")


def open_nothing(s):
    pass


def scenario_die_ends_whatever_is_open(s):
    """Die ends the program, with a normal exit, whatever box or menu is open."""
    manager = Manager(s)
    for what, opener in [("nothing", open_nothing), ("the About box", open_about_box),
                         ("the help message box", open_message_box),
                         ("the window menu", open_window_menu)]:
        copy = start_copy(s, env=env_with(s, manager))
        s.window = s.find_window()
        s.focus()
        manager.registration()
        manager.saved_properties()
        opener(s)
        manager.send("die")
        expect_ended(s, "Die with %s open" % what)
        expect(copy.returncode, 0, "exit status after Die with %s open" % what)
        manager.expect(b"CloseConnection")


def scenario_silent_manager_does_not_delay_the_window(s):
    """The window shows while the manager says nothing; registration follows its answer,
    and a copy closed before the manager answers ends at once."""
    never = Manager(s, "--silent")
    copy = start_copy(s, env=env_with(s, never))
    stop(s, copy, "the close request while the manager is silent")

    manager = Manager(s, "--silent")
    copy = start_copy(s, env=env_with(s, manager))
    s.window = s.find_window()
    if not manager.heard_nothing():
        raise Failure("a silent manager heard something: %r" % manager.line())
    s.focus()
    s.click(1000)
    s.type("1295")
    s.click(1001)
    expect(s.read(1002), "00000ZZ", "box 1002 while the manager is silent")
    manager.send("answer")
    manager.registration()
    check_properties(manager.saved_properties(), real_program(s), [], copy.pid,
                     os.fsencode(os.getcwd()))
    stop(s, copy)


def scenario_no_manager_prints_nothing(s):
    """No manager, an unreachable one, a malformed address or a refusing one: silence."""
    refusing = Manager(s, "--refuse")
    here = os.uname().nodename
    cases = [("unset", None), ("empty", ""),
             ("unreachable", "local/%s:@/nonexistent/socket,unix/%s:/nonexistent/socket,"
                             "inet/127.0.0.1:1" % (here, here)),
             ("on another machine", "local/another-machine:/tmp/.ICE-unix/1"),
             ("naming an unknown host", "tcp/no-such-host.invalid:1"),
             ("of an unknown transport", "carrier-pigeon/%s:1" % here),
             ("malformed", "not an address,unix/%s" % here), ("refusing", refusing.address)]
    for name, address in cases:
        env = dict(s.env)
        if address is not None:
            env["SESSION_MANAGER"] = address
        copy = start_copy(s, env=env)
        stop(s, copy, "the close request (SESSION_MANAGER %s)" % name)
        expect(copy.stdout.read(), b"",
               "what the program printed with SESSION_MANAGER %s" % name)


def scenario_every_save_answered_and_cancel_ignored(s):
    """Each save request gets the properties and save-done; a cancelled shutdown changes nothing."""
    manager = Manager(s)
    copy = start_copy(s, env=env_with(s, manager))
    s.window = s.find_window()
    manager.registration()
    first = manager.saved_properties()
    for command in ["shutdown", "cancel", "save", "save", "shutdown", "cancel", "save"]:
        manager.send(command)
        if command != "cancel":
            expect(manager.saved_properties(), first, "properties answering " + command)
    s.focus()
    s.click(1004)
    s.type("ZZ")
    s.click(1003)
    expect(s.read(1005), "1295", "box 1005 after the cancelled shutdowns")
    if copy.poll() is not None:
        raise Failure("the program ended after a cancelled shutdown")
    stop(s, copy)
    manager.expect(b"CloseConnection")


def scenario_manager_gone_mid_save_is_no_reason_to_end(s):
    """The answer to a save meets a closed socket: the program runs on, quietly."""
    manager = Manager(s)
    copy = start_copy(s, env=env_with(s, manager))
    s.window = s.find_window()
    manager.registration()
    manager.saved_properties()
    manager.send("hangup")
    manager.expect(b"HungUp")
    time.sleep(0.5)  # the program reads the request and answers into the closed socket
    if copy.poll() is not None:
        raise Failure("the program ended (status %d) when its manager went away" % copy.returncode)
    stop(s, copy, "the close request after the manager went away")
    expect(copy.returncode, 0, "exit status")
    expect(copy.stdout.read(), b"", "what the program printed")


class Session(driver.Session):
    """Each scenario starts the copies of the program it needs."""

    starts_program = False


if __name__ == "__main__":
    sys.exit(harness.run_scenarios(harness.scenarios_in(globals()), Session,
                                   "--closer", "--manager", "--resources"))
