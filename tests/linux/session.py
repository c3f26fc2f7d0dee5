#!/usr/bin/env python3
"""End-to-end tests of the program's own arguments and of its session
client: the real program under Xvfb (and under a headless weston for
Wayland), registering with the recording session manager.

Usage: session.py --program PATH --closer PATH --manager PATH --resources PATH --artifacts DIR [SCENARIO...]
"""

import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile

import driver
import harness
from driver import expect_ended
from harness import TIMEOUT, Failure, expect, wait_for
from session_manager import SWITCH, Manager, check_switch

def env_with(s, manager=None, **changes):
    env = dict(s.env, **changes)
    if manager:
        env["SESSION_MANAGER"] = manager.address
    return env


def start_copy(s, *args, **how):
    """Starts a copy as the session's program, without waiting for its window."""
    s.program = s.launch(*args, **how)
    return s.program


def check_properties(properties, program, args, pid, directory, client_id):
    """Every property a client must set, with the values this copy has; the
    restart switch names the client's id."""
    restart = properties.get("RestartCommand", [])
    expect(restart[:-1], [program] + list(args), "restart command before the switch")
    switch = restart[-1] if restart else b""
    check_switch(switch, earlier=args, client_id=client_id)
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


def close_copy(s, copy, how):
    """Ends one of two copies with a close request to its own window."""
    s.program = copy
    s.window = wait_for(s.program_windows, "the window of process %d" % copy.pid,
                        process=copy)[-1]
    s.close_request()
    if not s.wait_exit():
        raise Failure(how + " did not end the program")


def real_program(s):
    return os.fsencode(os.path.realpath(s.options.program))


# --- scenarios -----------------------------------------------------------
def scenario_registers_on_x11(s):
    """One client per process, every property, and a new switch each start."""
    manager = Manager(s)
    switches = set()
    for args in ([], [b"one", b"two words"]):
        copy = start_copy(s, *args, env=env_with(s, manager))
        client = manager.registration()
        switch = check_properties(manager.saved_properties(), real_program(s), args, copy.pid,
                                  os.fsencode(os.getcwd()), client)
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
        client = manager.registration()
        check_properties(manager.saved_properties(), real_program(s), args, copy.pid,
                         os.fsencode(os.getcwd()), client)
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


def settled_window_image(s):
    """The window's pixels once painting has settled: the same before and
    after the program has handled everything sent to it, expose events
    included."""
    looks = [window_image(s)]

    def settled():
        s.wait_until_handled()
        looks.append(window_image(s))
        return looks[-1] == looks[-2]
    wait_for(settled, "the window's pixels to settle")
    return looks[-1]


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
    client = manager.registration()
    check_properties(manager.saved_properties(), real_program(s), QT_OPTIONS, copy.pid,
                     os.fsencode(os.getcwd()), client)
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
        client = manager.registration()
        check_properties(manager.saved_properties(), os.fsencode(os.path.realpath(program)), args,
                         copy.pid, os.fsencode(os.path.realpath(chinese)), client)
        stop(s, copy)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def restart(s, command, manager):
    """Starts a copy from a saved restart command, as a restoring manager does."""
    return start_copy(s, *command[1:], program=command[0], env=env_with(s, manager))


def log_out(s, copy, manager):
    """Ends a copy as the end of a session does: a save for the shutdown, then Die."""
    s.program = copy
    manager.send("shutdown")
    manager.saved_properties()
    manager.send("die")
    expect_ended(s, "Die at the end of the session")
    manager.expect(b"CloseConnection")


def first_registration(s, manager, args):
    """Starts a copy with `args`; returns it, its client id and its restart command."""
    copy = start_copy(s, *args, env=env_with(s, manager))
    client = manager.registration()
    properties = manager.saved_properties()
    check_properties(properties, real_program(s), args, copy.pid, os.fsencode(os.getcwd()), client)
    return copy, client, properties["RestartCommand"]


def scenario_restored_copy_keeps_its_id_and_command(s):
    """A copy started from the saved command registers under the id it had, and saves
    the same command again, one switch however often the session is restored."""
    manager = Manager(s)
    copy, client, command = first_registration(s, manager, [b"one", "中文 参数".encode(), b""])
    log_out(s, copy, manager)
    for restore in range(1, 4):
        copy = restart(s, command, manager)
        expect(manager.registration(), client, "client id after restore %d" % restore)
        expect(manager.asked, [(client, True)], "ids asked for at restore %d" % restore)
        properties = manager.saved_properties()
        expect(properties.get("RestartCommand"), command, "restart command after restore %d"
               % restore)
        expect(properties.get("CloneCommand"), command[:-1], "clone command after restore %d"
               % restore)
        expect(properties.get("ProcessID"), [str(copy.pid).encode()], "ProcessID")
        log_out(s, copy, manager)


def client_leader(s, window):
    """The client leader that `window` names (WM_CLIENT_LEADER), and the
    client id on that leader (SM_CLIENT_ID), or None."""
    named = re.search(r"window id # (0x[0-9a-fA-F]+)",
                      s.run("xprop", "-id", str(window), "WM_CLIENT_LEADER"))
    if not named:
        return None, None
    held = re.search(r'= "(.*)"$', s.run("xprop", "-id", named.group(1), "SM_CLIENT_ID").strip())
    return named.group(1), held.group(1).encode() if held else None


def check_client_leader(s, copy, client, what):
    """The main dialog and the About box of `copy` name one client leader,
    and that leader carries the client's id."""
    s.program = copy
    s.window = s.find_window()
    about = s.open_about_box(s.right_click_background)
    leader, held = wait_for(lambda: (lambda found: found if found[1] == client else None)(
        client_leader(s, s.window)), "the client id on the leader of %s" % what, process=copy)
    expect(client_leader(s, about)[0], leader, "the About box's client leader (%s)" % what)
    s.key("Return")
    wait_for(lambda: about not in s.program_windows(), "the About box to close")


def scenario_windows_name_their_client_on_the_leader(s):
    """At the first start and in a restored session, every window names the
    client leader, which carries the client id the manager gave
    (SM_CLIENT_ID): a window manager restoring the session matches the
    windows to the saved client by it."""
    manager = Manager(s)
    copy, client, command = first_registration(s, manager, [])
    check_client_leader(s, copy, client, "the first start")
    log_out(s, copy, manager)
    copy = restart(s, command, manager)
    expect(manager.registration(), client, "client id after the restore")
    manager.saved_properties()
    check_client_leader(s, copy, client, "the restored copy")
    log_out(s, copy, manager)


def scenario_id_the_manager_cannot_give_again_means_a_new_one(s):
    """An id the manager does not know, or one a running copy holds, is refused: the copy
    registers anew, and its command has the new id in its one switch."""
    first = Manager(s)
    running, client, command = first_registration(s, first, [b"one"])
    for why, manager in [("an id the manager never gave", Manager(s)),
                         ("an id a running copy holds", first)]:
        copy = restart(s, command, manager)
        new = manager.registration()
        expect(manager.asked, [(client, False)], "ids asked for with " + why)
        if new == client:
            raise Failure("the manager gave %s: %r" % (why, new))
        properties = manager.saved_properties()
        check_properties(properties, real_program(s), [b"one"], copy.pid,
                         os.fsencode(os.getcwd()), new)
        close_copy(s, copy, "the close request of the copy started with " + why)
    stop(s, running)


def scenario_id_without_guid_form_gets_a_random_switch(s):
    """A manager whose ids are no UUIDs: the switch names a random GUID, and a copy
    restarted with it registers anew, one switch in its command again."""
    manager = Manager(s, "--plain-ids")
    args = [b"one"]
    copy = start_copy(s, *args, env=env_with(s, manager))
    client = manager.registration()
    properties = manager.saved_properties()
    check_properties(properties, real_program(s), args, copy.pid, os.fsencode(os.getcwd()), None)
    command = properties["RestartCommand"]
    log_out(s, copy, manager)
    copy = restart(s, command, manager)
    new = manager.registration()
    expect(manager.asked, [(b"2" + command[-1][len(SWITCH) + 1:-1].lower(), False)],
           "ids asked for with a random switch")
    if new == client:
        raise Failure("the copy registered under the id its switch does not name: %r" % new)
    switch = check_properties(manager.saved_properties(), real_program(s), args, copy.pid,
                              os.fsencode(os.getcwd()), None)
    if switch == command[-1]:
        raise Failure("the random switch was kept for a new id: %r" % switch)
    log_out(s, copy, manager)


GUID_TEXT = b"{5E5D8362-65D3-45E5-BF71-6ABE1E8477A5}"
ORDINARY_ARGUMENTS = [
    ("a switch that is not last", [SWITCH + GUID_TEXT, b"one"]),
    ("a switch in small letters", [SWITCH + GUID_TEXT.lower()]),
    ("a switch without braces", [SWITCH + GUID_TEXT[1:-1]]),
    ("Qt's session option", [b"-session", b"1234_5678"]),
]


def scenario_other_switches_are_ordinary_arguments(s):
    """A malformed or foreign switch asks for no id, and stays in the command whole."""
    manager = Manager(s)
    for name, args in ORDINARY_ARGUMENTS:
        copy = start_copy(s, *args, env=env_with(s, manager))
        client = manager.registration()
        expect(manager.asked, [], "ids asked for with " + name)
        check_properties(manager.saved_properties(), real_program(s), args, copy.pid,
                         os.fsencode(os.getcwd()), client)
        stop(s, copy, "the close request with " + name)


def open_system_menu(s):
    s.open_system_menu(s.right_click_background)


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
                         ("the system menu", open_system_menu)]:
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
    client = manager.registration()
    check_properties(manager.saved_properties(), real_program(s), [], copy.pid,
                     os.fsencode(os.getcwd()), client)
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
    sockets = s.sockets()
    manager.send("hangup")
    manager.expect(b"HungUp")
    # The program reads the request, answers into the closed socket and
    # closes its own end.
    wait_for(lambda: copy.poll() is not None or not sockets <= s.sockets(),
             "the program to close its connection to the manager")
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
