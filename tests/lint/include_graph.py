#!/usr/bin/env python3
"""The include graph of the program's units, where a unit is X.h with X.cpp.

Fails when units include each other in a circle, or when a unit above the
kit's lower layer includes a Qt widget header, itself or through the
project's headers it includes. Usage: include_graph.py SOURCE_DIR
"""
import re
import sys
from pathlib import Path

FOLDERS = ("app", "convert", "kit", "res", "ui")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)

# The wrappers above the kit's lower layer: they dispatch their maps and call
# down, and never see a Qt widget.
UPPER_KIT = {"kit/CCmdTarget", "kit/CWnd", "kit/CDialog", "kit/CDialogEx", "kit/CWinApp",
             "kit/CWinThread", "kit/CMenu", "kit/CDataExchange", "kit/MessageMap", "kit/CEdit",
             "kit/CPaintDC"}
# Qt headers that bring widgets in (QtWidgets module headers).
QT_WIDGET_HEADER = re.compile(r"^(QtWidgets/.*|Q(Widget|Dialog|Application|Label|LineEdit|"
                              r"PushButton|AbstractButton|Menu|MessageBox|Action|Layout|"
                              r"Style|Frame|ToolTip|WhatsThis)\w*)$")


def units(root):
    found = {}
    for folder in FOLDERS:
        for path in sorted((root / folder).glob("*.[hc]*")):
            if path.suffix in (".h", ".cpp"):
                found.setdefault(f"{folder}/{path.stem}", []).append(path)
    return found


def graph(root):
    all_units = units(root)
    edges, includes = {}, {}
    for unit, paths in all_units.items():
        names = [n for p in paths for n in INCLUDE.findall(p.read_text(encoding="utf-8"))]
        includes[unit] = names
        edges[unit] = sorted({n.rsplit(".", 1)[0] for n in names
                              if n.rsplit(".", 1)[0] in all_units and n.rsplit(".", 1)[0] != unit})
    return edges, includes


def widget_header_chains(root, unit, names):
    """How a unit reaches Qt widget headers, directly or through the
    project's headers it includes: one chain of includes for each."""
    chains, seen = [], set()
    pending = [[unit, name] for name in names]
    while pending:
        chain = pending.pop()
        name = chain[-1]
        if QT_WIDGET_HEADER.match(name):
            chains.append(chain)
        elif name.endswith(".h") and (root / name).is_file() and name not in seen:
            seen.add(name)
            text = (root / name).read_text(encoding="utf-8")
            pending.extend(chain + [inner] for inner in INCLUDE.findall(text))
    return chains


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
    edges, includes = graph(root)
    faults = []
    for component in cycles(edges):
        inside = [f"{u} -> {v}" for u in component for v in edges[u] if v in component]
        faults.append("units include each other in a circle: " + ", ".join(inside))
    for unit in sorted(UPPER_KIT & edges.keys()):
        for chain in widget_header_chains(root, unit, includes[unit]):
            faults.append(f"{unit} includes a Qt widget header: " + " -> ".join(chain))
    for fault in faults:
        print("FAIL", fault)
    if not faults:
        print(f"include graph: {len(edges)} units, no circle; "
              f"{len(UPPER_KIT & edges.keys())} wrapper units include no Qt widget header")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
