"""A connection of the tests' own to an X server, through the system's
libX11 (which xdotool and Qt's own X platform need anyway). It tells
whether a program has handled the input sent to it so far, asked through
the X server itself: the window manager's ping (_NET_WM_PING), which a Qt
window answers to the root window whether or not a window manager runs.
The X server hands a client its events in the order it made them, so the
answer to a ping sent after some input comes once the program has read that
input. It also tells who owns a selection, without asking the owner for
the selection's contents.
"""

import ctypes
import ctypes.util
import select
import time

from harness import TIMEOUT, Failure

_CLIENT_MESSAGE = 33
_DESTROY_NOTIFY = 17
_STRUCTURE_NOTIFY = 1 << 17
_SUBSTRUCTURE_NOTIFY = 1 << 19

_long, _ulong, _int = ctypes.c_long, ctypes.c_ulong, ctypes.c_int


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", _int), ("serial", _ulong), ("send_event", _int),
                ("display", ctypes.c_void_p), ("window", _ulong), ("message_type", _ulong),
                ("format", _int), ("data", _long * 5)]


class _DestroyWindow(ctypes.Structure):
    _fields_ = [("type", _int), ("serial", _ulong), ("send_event", _int),
                ("display", ctypes.c_void_p), ("event", _ulong), ("window", _ulong)]


class _Event(ctypes.Union):
    _fields_ = [("type", _int), ("client", _ClientMessage), ("destroyed", _DestroyWindow),
                ("pad", _long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(_int, ctypes.c_void_p, ctypes.c_void_p)


def _library():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = _ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = _ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, _int]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, _ulong, _long]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, _ulong, _int, _long, ctypes.POINTER(_Event)]
    x11.XSync.argtypes = [ctypes.c_void_p, _int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    x11.XGetSelectionOwner.restype = _ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, _ulong]
    return x11


_x11 = None
_errors = []


def _count_error(display, error):
    # Xlib's own handler would end this process on the BadWindow that a
    # ping to a window already gone earns.
    _errors.append(error)
    return 0


_on_error = _ERROR_HANDLER(_count_error)


class XConnection:
    """A connection to one X server."""

    def __init__(self, display):
        global _x11
        if _x11 is None:
            _x11 = _library()
            _x11.XSetErrorHandler(_on_error)
        self.display = _x11.XOpenDisplay(display.encode())
        if not self.display:
            raise Failure("cannot open the display " + display)
        self.root = _x11.XDefaultRootWindow(self.display)
        self.protocols = _x11.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        self.ping_atom = _x11.XInternAtom(self.display, b"_NET_WM_PING", 0)
        self.stamp = 0
        # The answer goes to the root window, to those who listen there.
        _x11.XSelectInput(self.display, self.root, _STRUCTURE_NOTIFY | _SUBSTRUCTURE_NOTIFY)
        _x11.XSync(self.display, 0)

    def close(self):
        if self.display:
            _x11.XCloseDisplay(self.display)
            self.display = None

    def selection_owner(self, selection):
        """The window that owns a selection ("CLIPBOARD", "PRIMARY"), or 0."""
        atom = _x11.XInternAtom(self.display, selection.encode(), 0)
        return _x11.XGetSelectionOwner(self.display, atom)

    def handled(self, window, running, timeout=TIMEOUT):
        """Waits until the program that owns `window` has handled what the
        X server sent it before now. Twice: Qt answers a ping as it reads
        it, in the batch of events it has read, and hands the input read
        with it to the widgets once the batch is done; the second ping is
        read after the first answer, so after that batch. Returns False at
        once when the window is gone or `running()` turns false, as when
        the input ended the program."""
        return self._answered(window, running, timeout) and self._answered(
            window, running, timeout)

    def _answered(self, window, running, timeout):
        self.stamp += 1
        del _errors[:]
        # Told of the window's end wherever a window manager put it.
        _x11.XSelectInput(self.display, window, _STRUCTURE_NOTIFY)
        ping = _Event()
        ping.client.type = _CLIENT_MESSAGE
        ping.client.window = window
        ping.client.message_type = self.protocols
        ping.client.format = 32
        ping.client.data[:3] = [self.ping_atom, self.stamp, window]
        _x11.XSendEvent(self.display, window, 0, 0, ctypes.byref(ping))
        _x11.XSync(self.display, 0)
        if _errors:
            return False
        deadline = time.time() + timeout
        while True:
            outcome = self._read_answer(window)
            if outcome is not None:
                return outcome
            if not running():
                return False
            if time.time() > deadline:
                raise Failure("the program answered no ping for %d s" % timeout)
            select.select([_x11.XConnectionNumber(self.display)], [], [], 0.1)

    def _read_answer(self, window):
        """True once the answer is in, False once the window is gone, None
        while neither has come."""
        event = _Event()
        while _x11.XPending(self.display):
            _x11.XNextEvent(self.display, ctypes.byref(event))
            if (event.type == _CLIENT_MESSAGE and event.client.message_type == self.protocols
                    and event.client.data[0] == self.ping_atom
                    and event.client.data[1] == self.stamp):
                return True
            if event.type == _DESTROY_NOTIFY and event.destroyed.window == window:
                return False
        return None
