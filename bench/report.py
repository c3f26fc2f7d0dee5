#!/usr/bin/env python3
"""The performance report in one table: the conversion core against
std::to_chars / std::from_chars, the exhaustive check's wall time, start-up
and peak RSS against a bare Qt 6 dialog, and click -> result repainted.

Usage: bench/report.py [--build DIR] [--skip-exhaustive]
"""

import argparse
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import startup  # noqa: E402


def core(build):
    out = subprocess.run([os.path.join(build, "bench", "convert_bench"), "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                          "--benchmark_enable_random_interleaving=true"],
                         capture_output=True, text=True, check=True).stdout
    times = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            times[run["run_name"]] = run["cpu_time"]
    rows = []
    # The goals hold for random inputs; the short cycle is shown for contrast.
    for inputs in ("random", "cyclic"):
        for ours, theirs, goal in [("DecimalToBase36", "ToChars_Base36", 0.5),
                                   ("Base36ToDecimal", "FromChars_Base36", 1.0),
                                   ("ParseDecimalText", "FromChars_Base10", 1.0)]:
            mine, reference = times["BM_%s/%s" % (ours, inputs)], times["BM_%s/%s" % (theirs, inputs)]
            ratio = mine / reference
            verdict = ("met" if ratio <= goal else "MISSED") if inputs == "random" else ""
            rows.append(("%s vs %s, %s" % (ours, theirs, inputs), "%.2f ns / %.2f ns" % (mine, reference),
                         "%.2f" % ratio, "<= %.2f" % goal if inputs == "random" else "", verdict))
        for name in ("Direction_DecimalToBase36", "Direction_Base36ToDecimal"):
            rows.append(("%s, %s" % (name, inputs), "%.2f ns" % times["BM_%s/%s" % (name, inputs)], "", "", ""))
    return rows


def exhaustive(build):
    out = subprocess.run([os.path.join(build, "bench", "exhaustive_check")], capture_output=True,
                         text=True)
    # The check reports its own wall time: "... ; 52.3 s wall on 2 threads".
    match = re.search(r"([0-9.]+) s wall", out.stdout)
    if out.returncode != 0 or not match:
        return [("exhaustive check, 2^32 values", out.stdout.strip(), "", "<= 60 s", "FAILED")]
    seconds = float(match.group(1))
    return [("exhaustive check, 2^32 values", "%.1f s wall" % seconds, "", "<= 60 s",
             "met" if seconds <= 60 else "MISSED")]


def gui(build):
    with startup.private_desktop() as env:
        q, b = startup.compare(os.path.join(build, "app", "Quandrel"),
                               os.path.join(build, "bench", "bare_dialog"),
                               os.path.join(build, "bench", "time_to_map"), env, rounds=21)
        click = subprocess.run([os.path.join(build, "bench", "click_to_repaint")], env=env,
                               capture_output=True, text=True, check=True).stdout
    rows = [
        ("exec -> window mapped", "%.1f ms / %.1f ms" % (q[0], b[0]), "%.2f" % (q[0] / b[0]), "<= 1.00",
         "met" if q[0] <= b[0] else "MISSED"),
        ("peak RSS", "%d KiB / %d KiB" % (q[1], b[1]), "%.2f" % (q[1] / b[1]), "<= 1.05",
         "met" if q[1] <= 1.05 * b[1] else "MISSED"),
    ]
    for line in click.splitlines():
        match = re.match(r"(click \d+) -> (box \d+) repainted: median (\d+) us, p95 (\d+) us", line)
        if match:
            median = int(match.group(3))
            rows.append(("%s -> %s repainted" % (match.group(1), match.group(2)),
                         "%d us median, %s us p95" % (median, match.group(4)), "", "< 2000 us",
                         "met" if median < 2000 else "MISSED"))
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--skip-exhaustive", action="store_true")
    options = parser.parse_args()
    rows = core(options.build)
    if not options.skip_exhaustive:
        rows += exhaustive(options.build)
    rows += gui(options.build)
    header = ("measure", "Quandrel / reference", "ratio", "goal", "")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(5)]
    for row in [header] + rows:
        print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())


if __name__ == "__main__":
    main()
