#!/usr/bin/env python3
"""Where the test command's time went: each stage's build and test time, and
each test's time, read from what the last run left in each stage's build
folder.

A stage is a test preset of CMakePresets.json (release, sanitizer, windows,
...), its folder its configure preset's binaryDir. Read there:
  - the build: .ninja_log, whose last run gives the wall time (first start to
    last end) and the slowest steps;
  - the tests: Testing/junit.xml, which the test presets write (the test
    run's wall time, and each test's time and result); without it,
    Testing/Temporary/LastTest.log (each test's time; no wall time).

Usage: bench/test_time.py [--source DIR] [--top N] [--steps N] [STAGE...]
  --top N    the N slowest tests of each stage (all by default)
  --steps N  also the N slowest build steps of each stage
"""

import argparse
import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree


def stages(source):
    """(name, build folder) of every test preset, in the file's order."""
    with open(os.path.join(source, "CMakePresets.json")) as file:
        presets = json.load(file)
    folders = {}
    for preset in presets.get("configurePresets", []):
        if "binaryDir" in preset:
            folders[preset["name"]] = preset["binaryDir"].replace("${sourceDir}", source)
    result = []
    for preset in presets.get("testPresets", []):
        folder = folders.get(preset.get("configurePreset", preset["name"]))
        if folder:
            result.append((preset["name"], folder))
    return result


def last_build(folder):
    """The last ninja run in .ninja_log: (wall seconds, [(seconds, output)]),
    or None. A step's times count from the start of its run; its output's
    modification time (when it ended) dates that start, which groups the
    steps of one run apart from the runs before."""
    path = os.path.join(folder, ".ninja_log")
    if not os.path.exists(path):
        return None
    steps = []
    with open(path) as file:
        for line in file:
            fields = line.rstrip("\n").split("\t")
            if line.startswith("#") or len(fields) < 4 or int(fields[2]) == 0:
                continue
            start, end, modified = int(fields[0]), int(fields[1]), int(fields[2])
            steps.append((modified / 1e9 - end / 1000, start, end, fields[3]))
    if not steps:
        return None
    steps.sort()
    run = [steps[-1]]
    for step in reversed(steps[:-1]):
        if run[-1][0] - step[0] > 5:  # an earlier run
            break
        run.append(step)
    wall = (max(end for _, _, end, _ in run) - min(start for _, start, _, _ in run)) / 1000
    return wall, sorted(((end - start) / 1000, output) for _, start, end, output in run)[::-1]


def tests_from_junit(path):
    """(wall seconds, [(seconds, name, result)]) from CTest's JUnit file."""
    suite = ElementTree.parse(path).getroot()
    tests = []
    for case in suite.iter("testcase"):
        if case.find("failure") is not None:
            result = "failed"
        elif case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            result = "skipped"
        else:
            result = "passed"
        tests.append((float(case.get("time", 0)), case.get("name"), result))
    return float(suite.get("time", 0)), tests


def tests_from_log(path):
    """(None, [(seconds, name, result)]) from CTest's LastTest.log."""
    tests, name, seconds = [], None, None
    with open(path, errors="replace") as file:
        for line in file:
            match = re.match(r"\d+/\d+ Test: (.*)$", line)
            if match:
                name, seconds = match.group(1).strip(), None
                continue
            match = re.match(r"Test time =\s*([\d.]+) sec", line)
            if match and name:
                seconds = float(match.group(1))
                continue
            match = re.match(r"Test (Passed|Failed|Not Run)", line)
            if match and name and seconds is not None:
                tests.append((seconds, name, match.group(1).lower()))
                name = None
    return None, tests


def last_tests(folder):
    junit = os.path.join(folder, "Testing", "junit.xml")
    log = os.path.join(folder, "Testing", "Temporary", "LastTest.log")
    if os.path.exists(junit):
        return tests_from_junit(junit)
    if os.path.exists(log):
        return tests_from_log(log)
    return None


def seconds(value):
    return "-" if value is None else "%.1f s" % value


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--top", type=int, default=0)
    parser.add_argument("--steps", type=int, default=0)
    parser.add_argument("stage", nargs="*")
    options = parser.parse_args()

    known = stages(os.path.abspath(options.source))
    chosen = [(name, folder) for name, folder in known if not options.stage or name in options.stage]
    unknown = set(options.stage) - {name for name, _ in known}
    if unknown:
        sys.exit("no stage named " + ", ".join(sorted(unknown)))

    rows = []
    for name, folder in chosen:
        build, tests = last_build(folder), last_tests(folder)
        rows.append((name, folder, build, tests))

    print("%-10s %12s %12s %12s %7s %s" % ("stage", "build wall", "tests wall", "tests sum", "tests", "failed"))
    total = 0.0
    for name, folder, build, tests in rows:
        build_wall = build[0] if build else None
        tests_wall = tests[0] if tests else None
        tests_sum = sum(t for t, _, _ in tests[1]) if tests else None
        count = len(tests[1]) if tests else 0
        failed = sum(1 for _, _, result in tests[1] if result == "failed") if tests else 0
        total += (build_wall or 0) + (tests_wall or 0)
        print("%-10s %12s %12s %12s %7d %d" % (name, seconds(build_wall), seconds(tests_wall),
                                              seconds(tests_sum), count, failed))
    print("%-10s %12s   (build and test walls; installs and configuring not counted)" % ("total", seconds(total)))

    for name, folder, build, tests in rows:
        if tests:
            listed = sorted(tests[1], reverse=True)
            if options.top:
                listed = listed[:options.top]
            print("\n== %s: tests, slowest first (%s)" % (name, folder))
            for time, test, result in listed:
                print("%9.2f s  %-7s %s" % (time, result, test))
        if build and options.steps:
            print("\n== %s: build steps, slowest first" % name)
            for time, output in build[1][:options.steps]:
                print("%9.2f s  %s" % (time, output))
    return 0


if __name__ == "__main__":
    sys.exit(main())
