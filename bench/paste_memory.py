#!/usr/bin/env python3
"""Peak memory of a big paste: the real program on a private Xvfb, "12" typed
into box 1000, then Ctrl+V of a one-line text of the given size. Prints the
program's peak resident size (VmHWM) and peak address space (VmPeak) before
and after the paste, and what the paste added.

Usage: paste_memory.py --program PATH [--mib 100]
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import e2e  # noqa: E402


def status(pid, field):
    with open("/proc/%d/status" % pid) as lines:
        for line in lines:
            if line.startswith(field + ":"):
                return int(line.split()[1]) // 1024
    return 0


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--mib", type=int, default=100)
    options = parser.parse_args()
    options.artifacts = "/tmp"
    session = e2e.Session(options, "paste_memory")
    try:
        session.start_x()
        session.start_program()
        pid = session.program.pid
        session.click(1000)
        session.type("12")
        before = status(pid, "VmHWM"), status(pid, "VmPeak")
        server = subprocess.Popen(["xclip", "-i", "-selection", "clipboard"], env=session.env,
                                  stdin=subprocess.PIPE)
        session.extra.append(server)
        server.communicate(b"7" * (options.mib * 1024 * 1024), timeout=60)
        session.key("End", "ctrl+v")
        # The paste is over when the program stops using the processor.
        last = None
        while last != cpu_ticks(pid):
            last = cpu_ticks(pid)
            time.sleep(1)
        after = status(pid, "VmHWM"), status(pid, "VmPeak")
        print("box 1000: %s" % session.read(1000))
        print("peak resident MiB:      before %5d  after %5d  paste added %5d"
              % (before[0], after[0], after[0] - before[0]))
        print("peak address space MiB: before %5d  after %5d  paste added %5d"
              % (before[1], after[1], after[1] - before[1]))
    finally:
        session.stop()


if __name__ == "__main__":
    main()
