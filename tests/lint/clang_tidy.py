#!/usr/bin/env python3
"""clang-tidy over the program's own units, with the checks of .clang-tidy;
any finding fails, naming it.

The units come from three compile databases: the release build's (BUILD_DIR)
for everything it compiles, and those of the Windows and the web builds
(configured, not built, by compile_databases.sh into BUILD_DIR/lint/) for
the Win32 and the web lower layers, which only those builds compile.
clang-tidy parses those units for their own targets: mingw-w64's target
and C++ headers for the Windows build, Emscripten's target and sysroot (as
`em++ --cflags` gives them) for the web build.

With PART and PARTS, only the PART-th of PARTS shares of the units (every
PARTS-th in name order, from the PART-th), so that CTest runs the shares
side by side with the other tests rather than all units in one test. With
--as PATH FILE, FILE alone is checked, compiled as the unit PATH of the
tree would be (a test seeds a finding in a lower layer's unit that way).
Usage: clang_tidy.py [--as PATH FILE] SOURCE_DIR BUILD_DIR [PART PARTS]
"""
import argparse
import json
import re
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

# The program's folders (with the resource tools), as the release build
# compiles them.
PROGRAM = r"/(app|convert|kit|res|ui)/.*\.cpp$"
# The lower layers that only their own builds compile, by the folder of
# BUILD_DIR/lint/ their database is in.
LAYERS = {"windows": r"/kit/win32/[^/]*\.cpp$", "web": r"/kit/web/[^/]*\.cpp$"}


def database_files(database, pattern, source_dir):
    entries = json.loads(database.read_text(encoding="utf-8"))
    inside = re.compile(re.escape(str(source_dir)) + pattern)
    return sorted({entry["file"] for entry in entries if inside.match(entry["file"])})


def mingw_arguments(database):
    """The target, and the C++ headers mingw-w64's g++ searches, which clang
    does not find on its own."""
    entry = json.loads(database.read_text(encoding="utf-8"))[0]
    compiler = shlex.split(entry["command"])[0] if "command" in entry else entry["arguments"][0]
    searched = subprocess.run([compiler, "-xc++", "-std=c++20", "-E", "-v", "-"], input="",
                              capture_output=True, text=True, check=True).stderr
    folders = re.findall(r"^ (\S+/include/c\+\+\S*)$", searched, re.MULTILINE)
    return ["--target=x86_64-w64-mingw32"] + [f"-isystem{folder}" for folder in folders]


def emscripten_arguments(_database):
    """em++'s own flags but its code generator's (-mllvm), which clang-tidy
    has no use for."""
    flags = shlex.split(subprocess.run(["em++", "--cflags"], capture_output=True, text=True,
                                       check=True).stdout)
    kept, skip = [], False
    for flag in flags:
        if skip or flag == "-mllvm":
            skip = not skip
            continue
        kept.append(flag)
    return kept


TARGET_ARGUMENTS = {"windows": mingw_arguments, "web": emscripten_arguments}


def units(source_dir, build_dir):
    """(file, database folder, extra arguments) for every unit."""
    found = [(f, build_dir, []) for f in
             database_files(build_dir / "compile_commands.json", PROGRAM, source_dir)]
    for name, pattern in LAYERS.items():
        folder = build_dir / "lint" / name
        database = folder / "compile_commands.json"
        if not database.is_file():
            sys.exit(f"FAIL no compile database {database}: compile_databases.sh makes it")
        extra = TARGET_ARGUMENTS[name](database)
        found += [(f, folder, extra) for f in database_files(database, pattern, source_dir)]
    return sorted(found)


def seeded(source_dir, build_dir, path, file):
    """FILE, copied to a .cpp of BUILD_DIR/lint/seeded/, and the command of
    a unit in PATH's folder, from PATH's database, with the file swapped."""
    folder, extra = build_dir, []
    for name, pattern in LAYERS.items():
        if re.search(pattern, "/" + path):
            folder = build_dir / "lint" / name
            extra = TARGET_ARGUMENTS[name](folder / "compile_commands.json")
    neighbour = str(source_dir / path).rsplit("/", 1)[0] + "/"
    entry = next(entry for entry in json.loads((folder / "compile_commands.json").read_text())
                 if entry["file"].startswith(neighbour))
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    flags, skip = [], False
    for word in words[1:]:
        if skip or word == "-o":
            skip = not skip
        elif word not in ("-c", entry["file"]):
            flags.append(word)
    copy = build_dir / "lint" / "seeded" / path
    copy.parent.mkdir(parents=True, exist_ok=True)
    copy.write_bytes(file.read_bytes())
    return [(str(copy), None, flags + extra)]


def tidy(program, unit, folder, extra, source_dir):
    """The findings in one unit: with its database's command, or with the
    flags given when `folder` is None."""
    command = [program, "--quiet", f"--config-file={source_dir / '.clang-tidy'}"]
    if folder is None:
        command += [unit, "--"] + extra
    else:
        command += [f"-p={folder}"] + [f"--extra-arg={argument}" for argument in extra] + [unit]
    done = subprocess.run(command, capture_output=True, text=True)
    findings = sorted({line for line in done.stdout.splitlines()
                       if re.search(r"(warning|error):", line)})
    if done.returncode != 0 and not findings:
        findings = [f"{unit}: clang-tidy failed: {done.stderr.strip()[-400:]}"]
    return findings


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--clang-tidy", default=shutil.which("clang-tidy-14")
                        or shutil.which("clang-tidy") or "clang-tidy")
    parser.add_argument("--as", dest="seed", nargs=2, metavar=("PATH", "FILE"))
    parser.add_argument("source_dir", type=Path)
    parser.add_argument("build_dir", type=Path)
    parser.add_argument("part", type=int, nargs="?", default=1)
    parser.add_argument("parts", type=int, nargs="?", default=1)
    args = parser.parse_args()
    source_dir, build_dir = args.source_dir.resolve(), args.build_dir.resolve()

    if args.seed:
        share = seeded(source_dir, build_dir, args.seed[0], Path(args.seed[1]).resolve())
    else:
        share = units(source_dir, build_dir)[args.part - 1::args.parts]
    if not share:
        print(f"FAIL no units in share {args.part} of {args.parts}")
        return 1
    findings = [finding for unit, folder, extra in share
                for finding in tidy(args.clang_tidy, unit, folder, extra, source_dir)]
    for finding in findings:
        print("FAIL", finding)
    layers = {}
    for unit, _, _ in share:
        layer = Path(args.seed[0] if args.seed else Path(unit).relative_to(source_dir)).parent
        layers[layer] = layers.get(layer, 0) + 1
    counted = ", ".join(f"{count} of {layer}" for layer, count in sorted(layers.items()))
    if findings:
        print(f"clang-tidy: findings ({len(findings)}) in {len(share)} units ({counted})")
        return 1
    print(f"clang-tidy: no findings in {len(share)} units ({counted}), share {args.part} of "
          f"{args.parts}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
