#!/usr/bin/env python3
"""The include graph of the program's units, where a unit is X.h with X.cpp.

Fails when units include each other in a circle, or when a unit reaches
past the layer it belongs to, itself or through the project's headers it
includes:
  - no Qt header outside the Qt lower layer (kit/qt/);
  - no Windows header outside the Win32 lower layer (kit/win32/), but for
    the one shared header of platform types (kit/PlatformTypes.h), which is
    <windows.h> itself on Windows;
  - no Emscripten header outside the web lower layer (kit/web/);
  - nothing above the lower layers (the wrappers in kit/, and ui/, app/,
    convert/, res/) includes a header of any lower layer;
  - no lower layer includes a wrapper's header (the kit's classes the
    program uses, its message maps and message boxes): the wrappers call
    down through the platform interface (kit/Platform.h), never the other
    way. The lower layers may include the interface, its types and text,
    and the kit's rules that need no window system.
The build tools in res/tools/ (the icon builder, the resource-script
writer) run on the build machine and are not part of the program.
Usage: include_graph.py SOURCE_DIR [PATH=FILE ...]
Each PATH=FILE reads FILE as if it were the file PATH of the tree, so that
a test can seed a wrong include and see the check name it.
"""
import re
import sys
from pathlib import Path

FOLDERS = ("app", "convert", "kit", "kit/qt", "kit/win32", "kit/web", "res", "ui")
LOWER_LAYERS = ("kit/qt", "kit/win32", "kit/web")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)

# Qt's headers (the module headers and its classes).
QT_HEADER = re.compile(r"^(Qt\w*/.*|Q[A-Z]\w*|q\w+\.h)$")
# The Windows SDK's headers.
WINDOWS_HEADER = re.compile(r"^(windows|windef|winbase|winuser|wingdi|winnls|winnt|winerror|"
                            r"commctrl|commdlg|shellapi|shlobj|shlwapi|objbase|ole2|"
                            r"restartmanager|htmlhelp|uxtheme|dwmapi)\.h$", re.IGNORECASE)
# Emscripten's headers (<emscripten.h>, <emscripten/...>).
EMSCRIPTEN_HEADER = re.compile(r"^emscripten(\.h|/.*)$")
SHARED_PLATFORM_TYPES = "kit/PlatformTypes.h"
# The wrappers' headers: the kit's classes (but the text, CString, which the
# platform interface speaks), the message maps and the message boxes.
WRAPPER_HEADER = re.compile(r"^kit/(C(?!String\.h)[A-Z]\w*|MessageMap|MessageBox)\.h$")


def layer_faults(unit, name):
    """What is wrong with `unit` including `name`, or None."""
    folder = unit.rsplit("/", 1)[0]
    if QT_HEADER.match(name) and folder != "kit/qt":
        return "includes a Qt header outside kit/qt/"
    if WINDOWS_HEADER.match(name) and folder != "kit/win32" and f"{unit}.h" != SHARED_PLATFORM_TYPES:
        return "includes a Windows header outside kit/win32/"
    if EMSCRIPTEN_HEADER.match(name) and folder != "kit/web":
        return "includes an Emscripten header outside kit/web/"
    if folder not in LOWER_LAYERS and name.startswith(tuple(f"{layer}/" for layer in LOWER_LAYERS)):
        return "reaches into a lower layer"
    if folder in LOWER_LAYERS and WRAPPER_HEADER.match(name):
        return "reaches up into a wrapper"
    return None


# The files read in place of the tree's own (PATH=FILE), by path.
SEEDED = {}


def read(root, name):
    """The text of the tree's file `name`, or of the file seeded in its place."""
    return Path(SEEDED.get(name, root / name)).read_text(encoding="utf-8")


def exists(root, name):
    return name in SEEDED or (root / name).is_file()


def units(root):
    found = {}
    paths = [p.relative_to(root).as_posix() for folder in FOLDERS
             for p in (root / folder).glob("*.[hc]*")]
    for name in sorted(set(paths) | set(SEEDED)):
        folder, file = name.rsplit("/", 1)
        stem, dot, suffix = file.rpartition(".")
        if folder in FOLDERS and dot and suffix in ("h", "cpp"):
            found.setdefault(f"{folder}/{stem}", []).append(name)
    return found


def graph(root):
    all_units = units(root)
    edges, includes = {}, {}
    for unit, paths in all_units.items():
        names = [n for p in paths for n in INCLUDE.findall(read(root, p))]
        includes[unit] = names
        edges[unit] = sorted({n.rsplit(".", 1)[0] for n in names
                              if n.rsplit(".", 1)[0] in all_units and n.rsplit(".", 1)[0] != unit})
    return edges, includes


def layer_chains(root, unit, names):
    """How a unit reaches headers beyond its layer, directly or through the
    project's headers it includes: one chain of includes, and what is wrong,
    for each. The shared platform types header may include <windows.h>."""
    found, seen = [], set()
    pending = [[unit, name] for name in names]
    while pending:
        chain = pending.pop()
        name = chain[-1]
        includer = chain[-2] if len(chain) > 2 else None
        if includer == SHARED_PLATFORM_TYPES and WINDOWS_HEADER.match(name):
            continue
        fault = layer_faults(unit, name)
        if fault:
            found.append((chain, fault))
        elif name.endswith(".h") and exists(root, name) and name not in seen:
            seen.add(name)
            text = read(root, name)
            pending.extend(chain + [inner] for inner in INCLUDE.findall(text))
    return found


def cycles(edges):
    """The strongly connected components of more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for other in edges[unit]:
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == unit:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for unit in edges:
        if unit not in index:
            visit(unit)
    return found


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    for seed in sys.argv[2:]:
        name, file = seed.split("=", 1)
        SEEDED[name] = file
    edges, includes = graph(root)
    faults = []
    for component in cycles(edges):
        inside = [f"{u} -> {v}" for u in component for v in edges[u] if v in component]
        faults.append("units include each other in a circle: " + ", ".join(inside))
    for unit in sorted(edges):
        for chain, fault in layer_chains(root, unit, includes[unit]):
            faults.append(f"{unit} {fault}: " + " -> ".join(chain))
    for fault in faults:
        print("FAIL", fault)
    if not faults:
        upper = [u for u in edges if u.rsplit("/", 1)[0] not in LOWER_LAYERS]
        print(f"include graph: {len(edges)} units, no circle; {len(upper)} units above the "
              f"lower layers include neither Qt, Windows, Emscripten nor a lower layer's header; "
              f"{len(edges) - len(upper)} units of the lower layers include no wrapper's header")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
