#!/usr/bin/env python3
"""Fails when an #include in src/ reaches up the layers or closes a loop between folders.

A folder may include itself and any layer below it. The programs beside app
may include every layer below app and the folders named with them, never app
and never another program. nowtime is a program of its own and includes
nothing of velmak. The README's "Source layout" mirrors these tables.

  check_layers.py [SRC_DIR]        checks, naming the file and line of each fault
  check_layers.py --graph [SRC]    prints the folder include graph
"""

import re
import sys
from pathlib import Path

# Bottom to top.
LAYERS = [
    "common",
    "platform/host",
    "platform/dos",
    "platform/terminal",
    "platform/linux",
    "schedule",
    "screen",
    "help",
    "editor",
    "runlog",
    "files",
    "execution",
    "app",
]
TOP = "app"
# Beside app: each may use what lies below app, and the folders listed with it.
PROGRAMS = {
    "kivo/rules": [],
    "kivo": ["kivo/rules"],
    # skdtext tells a start by the very rule KIVO waits by.
    "skdtext": ["kivo/rules"],
    "launcher": [],
    "command": [],
}
# Shares nothing with velmak by design.
ALONE = ["nowtime"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def allowed_targets(folder):
    if folder in LAYERS:
        return set(LAYERS[: LAYERS.index(folder) + 1])
    if folder in PROGRAMS:
        return set(LAYERS[: LAYERS.index(TOP)]) | {folder} | set(PROGRAMS[folder])
    if folder in ALONE:
        return {folder}
    return None


def folder_of(path):
    return str(Path(path).parent).replace("\\", "/")


def read_includes(src):
    """Yields (file, line number, including folder, included folder) for every include of a file in src."""
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(src).as_posix()
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            # Generated headers (velmak_version.h) live outside src and belong to no layer.
            if match and (src / match.group(1)).is_file():
                yield rel, number, folder_of(rel), folder_of(match.group(1))


def folder_graph(includes):
    graph = {}
    for _, _, source, target in includes:
        if source != target:
            graph.setdefault(source, set()).add(target)
    return graph


def loops(graph):
    """The strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def cycle_through(group, graph):
    """One path from the group's first folder back to it, inside the group."""
    members, start = set(group), group[0]
    paths = {start: [start]}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for nxt in sorted(graph.get(node, ())):
            if nxt == start:
                return paths[node] + [start]
            if nxt in members and nxt not in paths:
                paths[nxt] = paths[node] + [nxt]
                queue.append(nxt)
    return [start]


def check(src):
    includes = list(read_includes(src))
    faults = []
    for rel, number, source, target in includes:
        allowed = allowed_targets(source)
        if allowed is None:
            faults.append(f"src/{rel}:{number}: folder {source} has no place in the layer table")
        elif target not in allowed:
            faults.append(f"src/{rel}:{number}: {source} must not include {target}")
    graph = folder_graph(includes)
    for group in loops(graph):
        path = cycle_through(group, graph)
        faults.append(f"loop between folders {', '.join(group)}: {' -> '.join(path)}")
        for source, target in zip(path, path[1:]):
            rel, number = next((r, n) for r, n, s, t in includes if s == source and t == target)
            faults.append(f"  src/{rel}:{number}: {source} -> {target}")
    return faults


def main(argv):
    graph_only = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    src = Path(args[0]) if args else Path(__file__).resolve().parent.parent / "src"
    if graph_only:
        for source, targets in sorted(folder_graph(read_includes(src)).items()):
            print(f"{source} -> {', '.join(sorted(targets))}")
        return 0
    faults = check(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"Layer check failed: {sum(1 for f in faults if f.startswith('src/'))} includes against the layers.")
        return 1
    print("Layer check passed.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
