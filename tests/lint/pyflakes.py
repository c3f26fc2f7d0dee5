#!/usr/bin/env python3
"""Every Python file of the tests, benchmarks, scripts, resource tools and
packaging as pyflakes reads it: fails naming each finding (a name used but
never defined, an import or variable never used, a redefinition, an
f-string without a placeholder).

The files are those under SOURCE_DIR's tests/, bench/, scripts/, res/ and
package/ ending in .py or starting with a python3 "#!" line. With FILE
arguments, only those are checked.
Usage: pyflakes.py [--pyflakes PROGRAM] SOURCE_DIR [FILE...]
"""
import argparse
import shutil
import subprocess
import sys
from pathlib import Path

FOLDERS = ("tests", "bench", "scripts", "res", "package")


def is_python(path):
    if path.suffix == ".py":
        return True
    if path.suffix:
        return False
    with path.open("rb") as file:
        first = file.readline()
    return first.startswith(b"#!") and b"python" in first


def python_files(root):
    return sorted(path for folder in FOLDERS for path in (root / folder).rglob("*")
                  if path.is_file() and is_python(path))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pyflakes", default=shutil.which("pyflakes3") or "pyflakes3")
    parser.add_argument("source_dir", type=Path)
    parser.add_argument("files", nargs="*", type=Path)
    args = parser.parse_args()
    files = args.files or python_files(args.source_dir.resolve())
    found = subprocess.run([args.pyflakes, *map(str, files)], capture_output=True, text=True)
    findings = [line for line in (found.stdout + found.stderr).splitlines() if line]
    for line in findings:
        print("FAIL", line)
    if found.returncode != 0:
        print(f"pyflakes: {len(findings)} findings in {len(files)} files")
        return 1
    print(f"pyflakes: no findings in {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
