"""The recording session manager (recording_session_manager) as a test
talks to it: commands in, what it hears from its clients out, and the form
of the restart switch a client registers."""

import queue
import re
import subprocess
import threading
import time

from harness import TIMEOUT, Failure

SWITCH = b"/RestartByRestartManager:"
GUID = re.compile(rb"\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}")


def switch_for(client_id):
    """The restart switch naming a client id that libSM made: "2" and a UUID."""
    return SWITCH + b"{" + client_id[1:].upper() + b"}"


def check_switch(argument, earlier=(), client_id=None):
    """`argument` (bytes) is a restart switch, none of `earlier`, and names
    `client_id` when one is given."""
    if not (argument.startswith(SWITCH) and GUID.fullmatch(argument[len(SWITCH):])):
        raise Failure("not a restart switch: %r" % argument)
    if argument in earlier:
        raise Failure("the switch is not new: %r" % argument)
    if client_id is not None and argument != switch_for(client_id):
        raise Failure("the switch %r does not name the client id %r" % (argument, client_id))


def unescape(value):
    """The manager writes a backslash, a tab and a line feed as \\\\, \\t and \\n."""
    out, i = bytearray(), 0
    while i < len(value):
        if value[i:i + 1] == b"\\" and i + 1 < len(value):
            out += {b"\\": b"\\", b"t": b"\t", b"n": b"\n"}[value[i + 1:i + 2]]
            i += 2
        else:
            out += value[i:i + 1]
            i += 1
    return bytes(out)


class Manager:
    """The recording session manager: commands in, what it hears out."""

    def __init__(self, s, *options):
        self.process = subprocess.Popen([s.options.manager, *options], env=s.env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        s.extra.append(self.process)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        first = self.line()
        if not first.startswith(b"SESSION_MANAGER="):
            raise Failure("the session manager did not start")
        self.address = first.split(b"=", 1)[1].decode()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip(b"\n"))

    def line(self, timeout=TIMEOUT):
        try:
            return self.lines.get(timeout=timeout)
        except queue.Empty:
            raise Failure("the session manager heard nothing for %d s" % timeout) from None

    def heard_nothing(self):
        return self.lines.empty()

    def send(self, command):
        self.process.stdin.write(command.encode() + b"\n")
        self.process.stdin.flush()

    def expect(self, wanted, timeout=TIMEOUT):
        """Reads up to the line `wanted`; returns the lines before it."""
        before = []
        deadline = time.time() + timeout
        while True:
            line = self.line(timeout=max(0.1, deadline - time.time()))
            if line == wanted or line.startswith(wanted + b"\t"):
                return before, line
            before.append(line)

    def registration(self):
        """The id the next client registered with; `self.asked` holds the
        earlier ids it asked for on the way, and whether it got them."""
        before, line = self.expect(b"Registered")
        self.asked = [(entry.split(b"\t", 1)[1], after != b"Rejected")
                      for entry, after in zip(before, before[1:] + [line])
                      if entry.startswith(b"PreviousId\t")]
        return line.split(b"\t", 1)[1]

    def saved_properties(self, timeout=TIMEOUT):
        """The properties a client sent before its next save-done."""
        lines, _ = self.expect(b"SaveYourselfDone", timeout)
        properties = {}
        for line in lines:
            name, *values = line.split(b"\t")
            if name == b"Registered":
                raise Failure("a second client registered")
            properties[name.decode()] = [unescape(v) for v in values]
        return properties


