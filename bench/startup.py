#!/usr/bin/env python3
"""Times exec -> window mapped, and peak RSS, for Quandrel and a bare Qt 6
dialog with the same nine widgets, alternating the two in one run on a
private Xvfb. Prints medians and ratios.

Usage: startup.py --quandrel PATH --bare PATH --timer PATH [--rounds N]
"""

import argparse
import contextlib
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import harness  # noqa: E402


@contextlib.contextmanager
def private_desktop():
    """The environment of a private X server with no session bus, for as
    long as the block runs."""
    desktop = harness.Desktop(None, "bench")
    try:
        desktop.start_x(bus=False)
        yield desktop.env
    finally:
        desktop.stop()


def measure(timer, program, env):
    out = subprocess.run([timer, program], env=env, capture_output=True, text=True, timeout=30)
    milliseconds, rss = out.stdout.split()
    return float(milliseconds), int(rss)


def compare(quandrel, bare, timer, env, rounds):
    """Medians of (milliseconds, peak RSS KiB) for both, measured alternately."""
    results = {"quandrel": [], "bare": []}
    measure(timer, bare, env)  # warm the file cache
    measure(timer, quandrel, env)
    for _ in range(rounds):
        results["bare"].append(measure(timer, bare, env))
        results["quandrel"].append(measure(timer, quandrel, env))

    def medians(name):
        return tuple(statistics.median(sample[i] for sample in results[name]) for i in (0, 1))

    return medians("quandrel"), medians("bare")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quandrel", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--timer", required=True)
    parser.add_argument("--rounds", type=int, default=21)
    options = parser.parse_args()

    with private_desktop() as env:
        (q_ms, q_rss), (b_ms, b_rss) = compare(options.quandrel, options.bare, options.timer, env,
                                               options.rounds)

    print("%-26s %12s %12s %8s" % ("", "Quandrel", "bare dialog", "ratio"))
    print("%-26s %12.1f %12.1f %8.2f" % ("exec -> mapped (ms, median)", q_ms, b_ms, q_ms / b_ms))
    print("%-26s %12d %12d %8.2f" % ("peak RSS (KiB, median)", q_rss, b_rss, q_rss / b_rss))
    print("rounds: %d, alternating" % options.rounds)


if __name__ == "__main__":
    main()
