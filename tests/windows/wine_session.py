"""A Windows program under Wine, driven as a user would and read from
outside: the support of the end-to-end scripts of the Windows build.

Keys and clicks are real X events (xdotool) on the Xvfb of the tests' Wine
environment (wine_env.py); pasted text comes from the X clipboard (xclip).
What the dialogs show is read back with dialog_reader.exe, one process per
scenario that answers each read at once (its `serve` mode). Every wait is on
something read back: a window shown or gone, a text, the focus, the process
ended.

There is no window manager: when a window closes, Wine gives the X keyboard
focus to no other, so a scenario gives it back (focus) before it types.
"""

import json
import os
import shutil
import subprocess
import tempfile
from pathlib import Path

import harness
from harness import Failure, expect, wait_for
from shared_scenarios import ABOUT_CAPTION, ABOUT_TEXTS, caret_into
from wine_env import WineEnvironment
from x_keymap import XKeymap

DIALOG_CLASS = "#32770"
MENU_CLASS = "#32768"
IDOK = 1


class Window:
    """A top-level window as dialog_reader saw it."""

    def __init__(self, fields):
        self.fields = fields
        self.handle = fields["handle"]
        self.caption = fields["caption"]
        self.kind = fields["class"]
        self.owner = fields["owner"]
        self.enabled = fields["enabled"]
        self.active = fields["active"]
        self.foreground = fields["foreground"]
        self.focus = fields["focus"]  # the id of the control with the focus, or None
        self.rect = tuple(fields["rect"])
        self.work_area = tuple(fields["workArea"])
        self.close_box = fields["closeBox"]
        self.controls = fields["controls"]

    def control(self, control_id):
        for control in self.controls:
            if control["id"] == control_id:
                return control
        raise Failure("no control %d in %r" % (control_id, self.caption))

    def text(self, control_id):
        return self.control(control_id)["text"]

    def boxes(self):
        """The texts of the edit boxes, by id."""
        return {c["id"]: c["text"] for c in self.controls if c["class"] == "Edit"}

    def centre(self, control_id=None):
        left, top, right, bottom = self.control(control_id)["rect"] if control_id else self.rect
        return (left + right) // 2, (top + bottom) // 2

    def message_text(self):
        """What a message box says: the text of its one static control with a text."""
        return "".join(c["text"] for c in self.controls if c["class"] == "Static")

    def state(self):
        """What the user sees of the window: all but its handle and process id."""
        return {key: value for key, value in self.fields.items() if key not in ("handle", "pid")}

    def __repr__(self):
        return json.dumps(self.state(), ensure_ascii=False)


class Reader:
    """dialog_reader.exe in its serve mode: one command a line, one answer a line."""

    def __init__(self, wine, reader):
        self.process = subprocess.Popen(["wine", reader, "serve"], env=wine.environ,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)

    def ask(self, *command):
        self.process.stdin.write(("\t".join(command) + "\n").encode())
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise Failure("dialog_reader ended")
        return answer.decode()

    def windows(self, **filters):
        """The visible top-level windows, topmost first; filters: caption,
        kind (window class), exe."""
        names = {"caption": "--caption", "kind": "--class", "exe": "--exe"}
        command = ["dump"]
        for name, value in filters.items():
            command += [names[name], value]
        return [Window(fields) for fields in json.loads(self.ask(*command))]

    def read_decimal(self, code_page, text):
        """The conversion model's reading of `text` in `code_page`: (value, seven base-36 digits)."""
        answer = json.loads(self.ask("read-decimal", str(code_page), text))
        return answer["value"], answer["base36"]

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            if not harness.wait_exit(self.process, harness.TIMEOUT):
                harness.stop_process(self.process)


class WineSession:
    """One scenario in the tests' Wine environment ($QUANDREL_WINE_ENV): the
    program it starts, the reader, and the clipboard servers it used. It
    starts on a desktop without windows and leaves it so."""

    def __init__(self, options, name):
        self.options = options
        self.name = name
        self.wine = WineEnvironment.load(os.environ["QUANDREL_WINE_ENV"])
        self.env = self.wine.environ
        self.keymap = XKeymap(self.env["DISPLAY"])
        self.reader = None
        self.program = None
        self.exe = None
        self.scratch = None
        self.clipboard_servers = []
        self.last_seen = []
        self.last_click = None
        self.message_box = None  # the one expect_message_box found
        self.about_box = None  # the one open_about_box opened

    # --- set-up and tear-down ---------------------------------------------
    def start(self):
        self.reader = Reader(self.wine, self.options.reader)
        left = self.reader.windows()
        if left:
            raise Failure("windows left from before: %r" % left)

    def finish(self):
        if self.program and self.program.poll() is None:
            raise Failure("the program still runs at the end of the scenario")

    def evidence(self):
        os.makedirs(self.options.artifacts, exist_ok=True)
        path = os.path.join(self.options.artifacts, self.name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True,
                       timeout=harness.TIMEOUT)
        seen = self.last_seen if self.last_seen else "nothing"
        return "screenshot: %s; last read: %r" % (path, seen)

    def stop(self):
        try:
            self.end_program()
        except Failure as error:
            # The next scenario finds the window and says so.
            print("at the end: %s" % error, flush=True)
        finally:
            for server in self.clipboard_servers:
                harness.stop_process(server)
            self.keymap.restore()
            if self.reader:
                self.reader.close()
            if self.scratch:
                shutil.rmtree(self.scratch, ignore_errors=True)

    def end_program(self):
        """Ends the program if it still runs, and waits until its windows are gone."""
        if self.program is None:
            return
        if self.program.poll() is None:
            harness.stop_process(self.program)
        if self.reader and self.reader.process.poll() is None:
            wait_for(lambda: not self.reader.windows(exe=self.exe), "the program's windows to go")
        self.program = None

    # --- the program --------------------------------------------------------
    def start_program(self, *args, program=None, env=None):
        """Starts the program under Wine (in `env`, or the environment's own)
        and waits for its dialog to be on the screen with the keyboard
        focus; returns the dialog."""
        program = program or self.options.program
        self.exe = Path(program).name
        self.program = subprocess.Popen(["wine", program, *args], env=env or self.env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        dialog = self.wait_window(lambda w: w.kind == DIALOG_CLASS and not w.owner,
                                  "the dialog to show")
        return self.focus(dialog)

    def copy_program(self, name, program=None):
        """A copy of the program (or of `program`) under another file name,
        in a folder of its own."""
        if not self.scratch:
            self.scratch = tempfile.mkdtemp(prefix="quandrel-wine-copy-")
        folder = tempfile.mkdtemp(dir=self.scratch)
        copy = os.path.join(folder, name)
        shutil.copyfile(program or self.options.program, copy)
        return copy

    def wait_exit(self, how):
        """Waits for the program to end after `how`; returns its exit status."""
        if not harness.wait_exit(self.program, harness.TIMEOUT):
            raise Failure(how + " did not end the program")
        status = self.program.returncode
        wait_for(lambda: not self.reader.windows(exe=self.exe), "the windows to go after " + how)
        return status

    # --- what it shows ------------------------------------------------------
    def windows(self):
        """The program's visible top-level windows, topmost first."""
        self.last_seen = self.reader.windows(exe=self.exe)
        return self.last_seen

    def wait_window(self, condition, what):
        """Waits until one of the program's windows meets `condition`; returns it."""
        def found():
            return next((w for w in self.windows() if condition(w)), None)
        return wait_for(found, what, process=self.program)

    def dialog(self):
        """The main dialog: the program's window that no other owns."""
        return self.wait_window(lambda w: w.kind == DIALOG_CLASS and not w.owner,
                                "the main dialog")

    def owned_dialog(self, what, caption=None):
        """A dialog (a message box, the About box) that the main dialog owns,
        once it shows."""
        main = self.dialog()
        return self.wait_window(lambda w: w.kind == DIALOG_CLASS and w.owner == main.handle
                                and (caption is None or w.caption == caption), what)

    def wait_gone(self, window, what):
        wait_for(lambda: all(w.handle != window.handle for w in self.windows()), what,
                 process=self.program)

    def wait_dialog(self, condition, what):
        """Waits until the main dialog meets `condition`; returns it."""
        return self.wait_window(lambda w: w.kind == DIALOG_CLASS and not w.owner and condition(w),
                                what)

    def expect_texts(self, expected, what):
        """Waits until the main dialog's boxes hold `expected` ({id: text});
        fails with what they hold if they never do."""
        def holds():
            return all(self.dialog().text(i) == text for i, text in expected.items())
        if not harness.poll(holds, process=self.program):
            seen = {i: self.dialog().text(i) for i in expected}
            raise Failure("%s: expected %r, got %r" % (what, expected, seen))

    def expect_focus(self, control_id, what):
        self.wait_dialog(lambda d: d.focus == control_id,
                         "%s: the focus on %s" % (what, control_id))

    # --- what a user does ---------------------------------------------------
    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                                timeout=harness.TIMEOUT)
        if result.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def x_window(self, window):
        """The X window that shows `window`: the program's window of the same place and size."""
        left, top, right, bottom = window.rect
        wanted = {"X": left, "Y": top, "WIDTH": right - left, "HEIGHT": bottom - top}

        def mapped():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.program.pid)], env=self.env, capture_output=True,
                                   text=True).stdout.split()
            for x_id in found:
                lines = self.xdotool("getwindowgeometry", "--shell", x_id).split()
                geometry = dict(line.split("=") for line in lines)
                if all(int(geometry[key]) == value for key, value in wanted.items()):
                    return x_id
            return None
        return wait_for(mapped, "an X window for %r" % window.caption, process=self.program)

    def focus(self, window):
        """Gives `window` the X keyboard focus and waits until Wine makes it active."""
        self.xdotool("windowfocus", "--sync", self.x_window(window))
        return self.wait_window(lambda w: w.handle == window.handle and w.active,
                                "%r to become active" % window.caption)

    def key(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)

    def type(self, text):
        # Each character gets a key of its own on the keyboard map before
        # any is typed (x_keymap.py says why).
        self.keymap.bind(text)
        self.xdotool("type", "--delay", "30", text)

    def click_at(self, point):
        x, y = point
        # A second click on the same spot soon after the first is a double
        # click, which an edit box takes as "select a word" and not as a
        # click into it; one a few pixels away is a click of its own.
        if self.last_click and max(abs(x - self.last_click[0]), abs(y - self.last_click[1])) < 5:
            x = self.last_click[0] + 5
        self.last_click = (x, y)
        self.xdotool("mousemove", str(x), str(y), "click", "1")

    def drag(self, window, dx, dy):
        """Drags `window` by its caption (which Wine moves itself); returns
        it once it has moved."""
        x, y = window.close_box or window.centre()
        x -= 100  # on the caption, left of its buttons
        self.xdotool("mousemove", str(x), str(y), "mousedown", "1")
        self.xdotool("mousemove", str(x + dx // 2), str(y + dy // 2))
        self.xdotool("mousemove", str(x + dx), str(y + dy), "mouseup", "1")
        left, top = window.rect[0] + dx, window.rect[1] + dy
        return self.wait_window(lambda w: w.handle == window.handle and w.rect[:2] == (left, top),
                                "%r to move by %d, %d" % (window.caption, dx, dy))

    def programs_left(self):
        """The processes of the Wine environment that run the program."""
        def runs_program(pid):
            try:
                return self.exe.lower() in Path(f"/proc/{pid}/cmdline").read_bytes().decode(
                    errors="replace").lower()
            except OSError:
                return False
        return [pid for pid in self.wine.processes() if runs_program(pid)]

    def click(self, control_id, window=None):
        """A click in the middle of a control of `window` (the main dialog)."""
        self.click_at((window or self.dialog()).centre(control_id))

    def click_close_box(self, window=None):
        """A click on the close box of `window` (the main dialog)."""
        window = window or self.dialog()
        if window.close_box is None:
            raise Failure("no close box on %r" % window)
        self.click_at(window.close_box)

    def click_box(self, control_id):
        """A click into a box, which takes the focus."""
        self.click(control_id)
        self.expect_focus(control_id, "a click into box %d" % control_id)

    def settle(self, control_id):
        """Waits until everything typed into a box has arrived: a Tab, sent
        after it, has moved the focus on."""
        self.key("Tab")
        self.wait_dialog(lambda d: d.focus != control_id,
                         "the focus to leave box %d after Tab" % control_id)

    def type_into(self, control_id, text, replace=False):
        """Types `text` into a box with X key events, after what it holds or
        in its place; returns what it holds once all of it has arrived."""
        caret_into(self, control_id, replace)
        self.type(text)
        self.settle(control_id)
        return self.dialog().text(control_id)

    def set_clipboard(self, text):
        """Puts `text` on the X clipboard, served by an xclip of this scenario."""
        server = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                  env=self.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.clipboard_servers.append(server)
        server.stdin.write(text.encode())
        server.stdin.close()

        def offered():
            return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                  capture_output=True).stdout == text.encode()
        wait_for(offered, "xclip to take the clipboard")

    def paste_into(self, control_id, text, replace=False):
        """Pastes `text` into a box with Ctrl+V, after what it holds or in
        its place; returns what it holds once the paste has arrived."""
        self.set_clipboard(text)
        caret_into(self, control_id, replace)
        self.key("ctrl+v")
        self.settle(control_id)
        return self.dialog().text(control_id)

    def open_about_box(self):
        """Alt+Space opens the system menu; Wine puts its own entries before
        the program's, so the program's entry is chosen as the last one (Up
        from the first). Returns the About box, with the focus on its OK
        button."""
        self.key("alt+space")
        self.wait_window(lambda w: w.kind == MENU_CLASS, "the system menu to show")
        self.key("Up", "Return")
        about = self.owned_dialog("the About box", ABOUT_CAPTION)
        about = self.wait_window(lambda w: w.handle == about.handle and w.focus == IDOK,
                                 "the focus on the About box's OK button")
        texts = [control["text"] for control in about.controls]
        for text in ABOUT_TEXTS:
            if text not in texts:
                raise Failure("the About box shows %r, without %r" % (texts, text))
        expect(self.dialog().enabled, False, "the main dialog enabled while the About box shows")
        self.about_box = self.focus(about)
        return self.about_box

    # --- the rest of the driver of the scenarios shared with Linux and the web
    def open_dialog(self):
        self.start_program()

    def expect_ended(self, what):
        """The program ends after `what`, with status 0: it sets no status
        of its own, as on Linux."""
        expect(self.wait_exit(what), 0, "exit status after " + what)

    def expect_message_box(self, title, text, what):
        box = self.owned_dialog("a message box after " + what)
        expect((box.caption, box.message_text()), (title, text), "the message box after " + what)
        expect(self.dialog().enabled, False, "the main dialog enabled under the message box")
        self.message_box = box

    def answer_message_box(self):
        self.focus(self.message_box)
        self.key("Return")
        self.wait_gone(self.message_box, "the message box to close")
        self.focus(self.wait_dialog(lambda d: d.enabled, "the main dialog to be enabled again"))

    # The system menu is opened here with Alt+Space alone (open_about_box).
    system_menu_ways = ("Alt+Space",)

    def open_about_by(self, way):
        self.open_about_box()

    def expect_about_closed(self, what):
        self.wait_gone(self.about_box, "the About box to close after " + what)
        self.focus(self.wait_dialog(lambda d: d.enabled, "the main dialog to be enabled again"))

    def expect_no_message_box(self, what):
        # Anything a key shows, it shows before a Tab sent after it moves the focus.
        self.settle(self.dialog().focus)
        others = [w for w in self.windows() if w.handle != self.dialog().handle]
        expect(others, [], "windows after " + what)
