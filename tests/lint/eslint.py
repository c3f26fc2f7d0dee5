#!/usr/bin/env python3
"""Every JavaScript file of the repository as the project's .eslintrc.json
wants it: fails naming each file that Debian's eslint (6.x) finds a problem
in, with the problems.

The files are the .js, .cjs and .js.in files git tracks (or, outside a git
checkout, those under SOURCE_DIR but for build and hidden folders). A
template (.js.in) is checked as configure_file fills it, each @NAME@ a
value. With FILE arguments, only those are checked; a file with another
suffix, "x.js.txt", is checked as "x.js".
Usage: eslint.py [--eslint PROGRAM] SOURCE_DIR [FILE...]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from tracked_files import tracked_files

SUFFIXES = (".js", ".cjs", ".js.in")
PLACEHOLDER = re.compile(r"@[A-Za-z_]+@")


def problems(program, root, name, path):
    """eslint's findings in the file, one a line, or "" when it has none. The
    file goes in on standard input under its name, which chooses the rules
    of its folder (.eslintrc.json's overrides)."""
    text = path.read_text(encoding="utf-8")
    if name.endswith(".in"):
        text = PLACEHOLDER.sub("0", text)
    # Debian's eslint finds its modules there, whichever node runs it.
    environment = dict(os.environ, NODE_PATH=":".join(
        filter(None, [os.environ.get("NODE_PATH"), "/usr/share/nodejs"])))
    run = subprocess.run([program, "--format", "unix", "--no-color", "--stdin",
                          "--stdin-filename", name], input=text, cwd=root, env=environment,
                         capture_output=True, text=True)
    if run.returncode not in (0, 1):
        raise RuntimeError(f"{program} failed on {name}: {run.stderr.strip()}")
    return run.stdout.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--eslint", default=shutil.which("eslint") or "eslint")
    parser.add_argument("source_dir", type=Path)
    parser.add_argument("files", nargs="*", type=Path)
    args = parser.parse_args()
    root = args.source_dir.resolve()

    if args.files:
        checked = [(str(path), path.resolve()) for path in args.files]
    else:
        checked = [(name, root / name) for name in tracked_files(root, SUFFIXES)]
    failing = 0
    for shown, path in checked:
        # A name under the source folder, as the configuration's patterns
        # are written; "x.js.txt" is checked as "x.js".
        name = str(path.relative_to(root)) if path.is_relative_to(root) else path.name
        if not name.endswith(SUFFIXES):
            name = name.rsplit(".", 1)[0]
        found = problems(args.eslint, root, name, path)
        if found:
            failing += 1
            print(f"FAIL {shown}:")
            print(found)
    if failing:
        print(f"{failing} of {len(checked)} files have problems (.eslintrc.json)")
        return 1
    print(f"eslint: {len(checked)} files as .eslintrc.json wants them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
