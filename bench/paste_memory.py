#!/usr/bin/env python3
"""Peak memory of a big paste: the real program on a private Xvfb, "12" typed
into box 1000, then Ctrl+V of a one-line text of the given size. Prints the
program's peak resident size (VmHWM) and peak address space (VmPeak) before
and after the paste, and what the paste added.

Usage: paste_memory.py --program PATH --resources PATH [--mib 100]
(--resources: the build's tests/linux/print_resources)
"""

import argparse
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, "..", "tests", "support"), os.path.join(here, "..", "tests", "linux")]
import driver  # noqa: E402
import harness  # noqa: E402

MiB = 1024 * 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--mib", type=int, default=100)
    options = parser.parse_args()
    options.artifacts = "/tmp"
    options.resources = harness.Resources(options.resources)
    session = driver.Session(options, "paste_memory")
    try:
        session.start_x(bus=False)  # run by hand, outside any D-Bus session
        session.start_program()
        session.click(1000)
        session.type("12")
        before = session.status("VmHWM") // MiB, session.status("VmPeak") // MiB
        session.serve(b"7" * (options.mib * MiB))
        session.key("End")
        # The paste is over when the program has handled the key: a big
        # paste may take longer than a test's wait.
        session.run("xdotool", "key", "ctrl+v")
        session.wait_until_handled(timeout=600)
        after = session.status("VmHWM") // MiB, session.status("VmPeak") // MiB
        print("box 1000: %s" % session.read(1000))
        print("peak resident MiB:      before %5d  after %5d  paste added %5d"
              % (before[0], after[0], after[0] - before[0]))
        print("peak address space MiB: before %5d  after %5d  paste added %5d"
              % (before[1], after[1], after[1] - before[1]))
    finally:
        session.stop()


if __name__ == "__main__":
    main()
