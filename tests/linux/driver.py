"""The real program on a private X server (Xvfb), driven as a user would
with xdotool and xclip: clicks land where the program's own dialog template
puts each control, boxes are read through the clipboard."""

import os
import resource
import subprocess

import harness
from harness import TIMEOUT, Failure, expect, wait_for
from x_connection import XConnection

# What the clipboard holds while a box is read: a box copied to the
# clipboard replaces it, unless it is empty (an empty box copies nothing).
UNREAD = "\x01unread\x01"


class Session(harness.Desktop):
    """One X server with the program running on it. Its HOME must stay empty."""

    starts_program = True  # whether the scenario finds the program running

    def __init__(self, options, name):
        super().__init__(options, name)
        self.resources = options.resources
        self.program = None
        self.window = None
        self.address_space = None  # a soft limit for the copies started later, in bytes
        self.x_connection = None  # the tests' own, opened when first needed

    # --- set-up and tear-down -------------------------------------------
    def start(self):
        self.start_x()
        if self.starts_program:
            self.start_program()

    def finish(self):
        expect(os.listdir(self.home), [], "files written under HOME")

    def evidence(self):
        if self.program and self.program.poll() is not None:
            print(self.program.stdout.read().decode(errors="replace"))
        return super().evidence()

    def stop(self):
        harness.stop_process(self.program, self.grace)
        if self.x_connection:
            self.x_connection.close()
        super().stop()

    def start_program(self, *args, program=None, env=None):
        self.program = self.launch(*args, program=program, env=env)
        self.window = self.find_window()
        self.run("xdotool", "windowfocus", "--sync", self.window)

    def launch(self, *args, program=None, env=None, cwd=None):
        """Starts a copy of the program, or of `program`, with `args`; what it
        prints, on stdout and stderr, comes through its stdout pipe."""
        limit = self.address_space

        def limit_address_space():
            resource.setrlimit(resource.RLIMIT_AS, (limit, resource.RLIM_INFINITY))
        return subprocess.Popen([program or self.options.program, *args], env=env or self.env,
                                cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                preexec_fn=limit_address_space if limit else None)

    # --- windows ----------------------------------------------------------
    def use_window(self, window):
        """Raises a window above the others and gives it the focus."""
        self.window = window
        self.run("xdotool", "windowraise", window)
        self.focus()

    def focus(self):
        self.run("xdotool", "windowfocus", "--sync", self.window)

    def windows(self, name=None):
        """The visible windows whose title matches `name`, by default the main dialog's."""
        found = self.run("xdotool", "search", "--onlyvisible", "--name",
                         name or self.resources.main.title, check=False)
        return found.split()

    def other_windows(self, name=None):
        return [w for w in self.windows(name) if w != self.window]

    def wait_for_windows(self, count, what, name=None):
        """Waits until `count` windows named `name` show, neither more nor fewer."""
        wait_for(lambda: len(self.windows(name)) == count, what)

    def find_window(self, name=None, timeout=TIMEOUT):
        return wait_for(lambda: self.windows(name), "a window named " + (name or "like the dialog"),
                        timeout, process=self.program)[-1]

    def program_windows(self):
        return self.run("xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid),
                        check=False).split()

    def open_system_menu(self, opener):
        """Opens the system menu with `opener` and waits until it shows: a
        window of the program's own beside the dialog."""
        before = len(self.program_windows())
        opener()
        wait_for(lambda: len(self.program_windows()) > before, "the system menu to show")

    def right_click_background(self):
        self.run("xdotool", "mousemove", "--window", self.window, "5", "5", "click", "3")

    def open_about_box(self, opener):
        """Opens the system menu with `opener`, chooses About; returns the About box."""
        self.open_system_menu(opener)
        self.key(self.resources.about_key)
        return self.find_window(self.resources.about.title)

    def geometry_values(self):
        out = self.run("xdotool", "getwindowgeometry", "--shell", self.window)
        return {name: int(value) for name, value in (line.split("=") for line in out.split())
                if name != "WINDOW"}

    def geometry(self):
        values = self.geometry_values()
        return values["WIDTH"], values["HEIGHT"]

    def position(self):
        values = self.geometry_values()
        return values["X"], values["Y"]

    # --- what a user does -------------------------------------------------
    def run(self, *command, check=True, stdin=None):
        result = subprocess.run(command, env=self.env, input=stdin, capture_output=True, text=True,
                                timeout=20)
        if check and result.returncode != 0:
            raise Failure(" ".join(command) + " failed: " + result.stderr.strip())
        return result.stdout

    def click_at(self, x_units, y_units, button=1):
        """A click at a point of the main dialog given in dialog units."""
        width, height = self.geometry()
        dialog_width, dialog_height = self.resources.main.size
        px = round(x_units * width / dialog_width)
        py = round(y_units * height / dialog_height)
        self.run("xdotool", "mousemove", "--window", self.window, str(px), str(py),
                 "click", str(button))
        self.wait_until_handled()

    def click(self, control_id, button=1):
        """A click in the middle of a control of the main dialog."""
        self.click_at(*self.resources.main.control(control_id).centre(), button)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "20", text)
        self.wait_until_handled()

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "30", *keys)
        self.wait_until_handled()

    def wait_until_handled(self, timeout=TIMEOUT):
        """Waits until the program has handled the input sent so far: xdotool
        returns once the X server has taken its events, not once the
        program has read them. Returns at once when there is no window to
        ask, or the input ended the program."""
        if self.window is None:
            return
        program = self.program
        running = lambda: program is None or program.poll() is None  # noqa: E731
        self.x().handled(int(str(self.window), 0), running, timeout)

    def x(self):
        if self.x_connection is None:
            self.x_connection = XConnection(self.display)
        return self.x_connection

    def clipboard(self, selection="clipboard"):
        return self.run("xclip", "-o", "-selection", selection, check=False)

    def serve(self, data, selection="clipboard"):
        """Starts an xclip that offers `data` (bytes) in a selection, and
        waits until it owns the selection: it goes to the background to
        serve it, and may take the selection only a moment later. Until
        then a reader would ask the earlier owner, which may be busy (an
        xclip in a long transfer) or hold a large text."""
        owner = self.x().selection_owner(selection.upper())
        server = subprocess.Popen(["xclip", "-i", "-selection", selection], env=self.env,
                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        self.extra.append(server)
        server.communicate(data, timeout=60)
        wait_for(lambda: self.x().selection_owner(selection.upper()) not in (owner, 0),
                 "xclip to take the %s selection" % selection)

    def end_selection_servers(self):
        """Ends the xclip processes serving this session's X server. A program
        whose requestor stopped reading a transfer gives up on it after a
        timeout; xclip never does, and would go on writing its next part each
        time the requestor clears its property for a later transfer."""
        display = ("DISPLAY=%s" % self.env["DISPLAY"]).encode()

        def serves_this_display(pid):
            with open("/proc/%s/comm" % pid) as comm, open("/proc/%s/environ" % pid, "rb") as environ:
                return comm.read().strip() == "xclip" and display in environ.read().split(b"\0")
        harness.kill_processes(serves_this_display)

    def set_clipboard(self, text):
        # Used once xclip owns the clipboard, or it could take it back later.
        self.serve(text.encode())
        wait_for(lambda: self.clipboard() == text, "xclip to take the clipboard")

    def paste_into(self, control_id, text):
        self.set_clipboard(text)
        self.click(control_id)
        self.key("ctrl+v")

    def read(self, control_id):
        """The text of a box: click into it, select all, copy, read the
        clipboard. Once the program has handled the keys, it has taken
        the clipboard, or left it alone for an empty box."""
        self.set_clipboard(UNREAD)
        self.click(control_id)
        self.key("ctrl+a", "ctrl+c")
        text = self.clipboard()
        return "" if text == UNREAD else text

    def close_request(self):
        self.run(self.options.closer, self.window)

    def wait_exit(self, timeout=TIMEOUT):
        return harness.wait_exit(self.program, timeout)

    # --- the program's process --------------------------------------------
    def status(self, field):
        """A field of /proc/PID/status of the program, in bytes."""
        with open("/proc/%d/status" % self.program.pid) as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1]) * 1024
        raise Failure("no %s for the program" % field)

    def sockets(self):
        """The sockets the program holds open, by inode."""
        folder = "/proc/%d/fd" % self.program.pid
        links = set()
        try:
            fds = os.listdir(folder)
        except OSError:
            return links  # the program has ended
        for fd in fds:
            try:
                links.add(os.readlink(os.path.join(folder, fd)))
            except OSError:
                pass  # closed since the listing
        return {link for link in links if link.startswith("socket:")}


def expect_ended(session, how):
    if not session.wait_exit():
        raise Failure(how + " did not end the program")
    left = session.run("xdotool", "search", "--onlyvisible", "--name", "Quandrel", check=False)
    expect(left.strip(), "", "windows left after " + how)
