#!/usr/bin/env python3
"""Every C and C++ file of the repository as the project's .clang-format
formats it: fails naming each file that clang-format would change.

The files are those git tracks (or, outside a git checkout, those under
SOURCE_DIR but for build and hidden folders). With FILE arguments, only
those are checked.
scripts/format.sh formats the tracked files in place.
Usage: clang_format.py [--clang-format PROGRAM] SOURCE_DIR [FILE...]
"""
import argparse
import difflib
import shutil
import subprocess
import sys
from pathlib import Path

from tracked_files import tracked_files

SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp")
# The style is that of clang-format 14 (Debian 12's); other versions break
# lines differently.
VERSION = "14."


def formatted(program, path):
    """What clang-format makes of the file. Its name counts (the header named
    like the file is its main include, sorted first); a file with another
    suffix, "x.cpp.txt", is formatted as "x.cpp"."""
    name = path if path.suffix in SUFFIXES else path.with_suffix("")
    with path.open("rb") as text:
        return subprocess.run([program, f"--assume-filename={name.resolve()}"], stdin=text,
                              check=True, capture_output=True).stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--clang-format", default=shutil.which("clang-format-14")
                        or shutil.which("clang-format") or "clang-format")
    parser.add_argument("source_dir", type=Path)
    parser.add_argument("files", nargs="*", type=Path)
    args = parser.parse_args()
    root = args.source_dir.resolve()

    version = subprocess.run([args.clang_format, "--version"], capture_output=True,
                             text=True).stdout
    if f"version {VERSION}" not in version:
        print(f"FAIL {args.clang_format} is not clang-format {VERSION}x: {version.strip()}")
        return 1

    if args.files:
        checked = [(str(path), path) for path in args.files]
    else:
        checked = [(name, root / name) for name in tracked_files(root, SUFFIXES)]
    differing = []
    for name, path in checked:
        before = path.read_bytes()
        after = formatted(args.clang_format, path)
        if after != before:
            differing.append(name)
            diff = list(difflib.unified_diff(before.decode("utf-8").splitlines(),
                                             after.decode("utf-8").splitlines(),
                                             name, f"{name} (formatted)", lineterm="", n=1))
            print(f"FAIL {name} differs from .clang-format:")
            print("\n".join(diff[:20] + (["..."] if len(diff) > 20 else [])))
    if differing:
        print(f"{len(differing)} of {len(checked)} files differ; scripts/format.sh formats them")
        return 1
    print(f"clang-format: {len(checked)} files as .clang-format has them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
