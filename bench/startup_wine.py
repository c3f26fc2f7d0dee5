#!/usr/bin/python3
"""Times exec -> dialog mapped under Wine for Quandrel.exe and for the bare
Win32 dialog on the same resources (bare_dialog_win32.exe), in alternating
rounds, in a private Wine environment with a warm prefix and one wineserver
(tests/windows/wine_env.py). Prints the medians, their ratio, and both exe
sizes.

"Mapped" is the X server's MapNotify for the program's window, watched on
the root window through Xlib. After each round the dialog is closed with
Escape and the program's exit is awaited (Wine keeps the process about two
seconds after its last window), so that rounds do not overlap.

On a machine shared with other work the times spread widely: the quartiles
and the minimum are printed beside the median, and more rounds narrow it.

Usage: startup_wine.py --quandrel Quandrel.exe --bare bare_dialog_win32.exe [--rounds N]
"""

import argparse
import ctypes
import ctypes.util
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "windows"))
from wine_env import WineEnvironment  # noqa: E402

TIMEOUT = 30  # seconds for a window to map or a program to end
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


class MapWatch:
    """The X server's MapNotify events for top-level windows."""

    def __init__(self, display_name):
        x = self.xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
        pointer, event = ctypes.c_void_p, ctypes.POINTER(XEvent)
        x.XOpenDisplay.argtypes, x.XOpenDisplay.restype = [ctypes.c_char_p], pointer
        x.XDefaultRootWindow.argtypes, x.XDefaultRootWindow.restype = [pointer], ctypes.c_ulong
        x.XSelectInput.argtypes = [pointer, ctypes.c_ulong, ctypes.c_long]
        x.XNextEvent.argtypes = [pointer, event]
        for name in ("XPending", "XFlush", "XConnectionNumber", "XCloseDisplay"):
            getattr(x, name).argtypes = [pointer]
        self.display = self.xlib.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError("cannot open display " + display_name)
        root = self.xlib.XDefaultRootWindow(self.display)
        self.xlib.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.xlib.XFlush(self.display)
        self.fd = self.xlib.XConnectionNumber(self.display)

    def drain(self):
        event = XEvent()
        while self.xlib.XPending(self.display):
            self.xlib.XNextEvent(self.display, ctypes.byref(event))

    def wait_mapped(self):
        """Waits for a managed (not override-redirect) top-level window to be
        mapped; returns the time it was seen and its X id."""
        deadline = time.monotonic() + TIMEOUT
        event = XEvent()
        while True:
            while self.xlib.XPending(self.display):
                self.xlib.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                    return time.perf_counter(), event.xmap.window
            left = deadline - time.monotonic()
            if left <= 0:
                raise RuntimeError("no window was mapped")
            select.select([self.fd], [], [], left)

    def close(self):
        self.xlib.XCloseDisplay(self.display)


def peak_rss_kib(pid):
    try:
        for line in Path("/proc/%d/status" % pid).read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def one_start(wine, watch, exe):
    """exec -> mapped in milliseconds, and the peak RSS then; the program is
    closed with Escape and has ended when this returns."""
    watch.drain()
    started = time.perf_counter()
    program = subprocess.Popen(["wine", exe], env=wine.environ, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped, window = watch.wait_mapped()
        rss = peak_rss_kib(program.pid)
        wine.run(["xdotool", "windowfocus", "--sync", str(window), "key", "Escape"],
                 check=True, timeout=TIMEOUT)
        program.wait(timeout=TIMEOUT)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    return (mapped - started) * 1000, rss


def compare(wine, watch, quandrel, bare, rounds):
    samples = {"quandrel": [], "bare": []}
    one_start(wine, watch, bare)  # the first start of each fills caches
    one_start(wine, watch, quandrel)
    for round_number in range(rounds):
        # Each goes first in every other round, so that neither always
        # follows the other's exit.
        order = [("bare", bare), ("quandrel", quandrel)]
        for name, exe in order if round_number % 2 == 0 else reversed(order):
            samples[name].append(one_start(wine, watch, exe))
    return samples


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quandrel", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--rounds", type=int, default=31)
    options = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="quandrel-bench-wine-") as scratch:
        wine = WineEnvironment.create(Path(scratch) / "env")
        try:
            watch = MapWatch(wine.variables["DISPLAY"])
            try:
                samples = compare(wine, watch, options.quandrel, options.bare, options.rounds)
            finally:
                watch.close()
        finally:
            wine.destroy()

    def times(name):
        return [sample[0] for sample in samples[name]]

    def median_rss(name):
        return statistics.median(sample[1] for sample in samples[name])

    q_times, b_times = times("quandrel"), times("bare")
    q_quartiles, b_quartiles = (statistics.quantiles(t, n=4) for t in (q_times, b_times))
    q_size, b_size = os.path.getsize(options.quandrel), os.path.getsize(options.bare)
    rows = [("exec -> mapped, median (ms)", q_quartiles[1], b_quartiles[1]),
            ("  first quartile (ms)", q_quartiles[0], b_quartiles[0]),
            ("  third quartile (ms)", q_quartiles[2], b_quartiles[2]),
            ("  minimum (ms)", min(q_times), min(b_times))]
    print("%-32s %12s %12s %8s" % ("", "Quandrel.exe", "bare dialog", "ratio"))
    for label, quandrel, bare in rows:
        print("%-32s %12.1f %12.1f %8.3f" % (label, quandrel, bare, quandrel / bare))
    q_rss, b_rss = median_rss("quandrel"), median_rss("bare")
    print("%-32s %12d %12d %8.2f" % ("peak RSS at map, median (KiB)", q_rss, b_rss, q_rss / b_rss))
    print("%-32s %12d %12d %8.2f" % ("exe size (bytes)", q_size, b_size, q_size / b_size))
    print("rounds: %d, alternating; Wine with a warm prefix and one wineserver" % options.rounds)


if __name__ == "__main__":
    main()
