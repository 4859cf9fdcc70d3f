#!/usr/bin/env python3
"""Checks that every include in src/ goes down a floor (docs/architecture.md).

Each file belongs to the floor of its folder. A file may include files of its own floor and of
lower floors; anything higher is an error. Inside the engine (src/platform/) the same rule holds
for the engine's own floors. A second rule keeps folders from leaning on each other: the include
graph between folders of one floor must have no loop.

usage: floors.py [SRC_DIR]     exit 0 when clean, 1 with one line per offending include
"""
import os
import re
import sys

# Game floors, lowest first. A folder not listed here is an error, so a new folder gets a floor
# when it is made.
GAME_FLOORS = [
    ["platform"],
    ["save"],
    ["core"],
    ["ui"],
    ["space"],
    ["items"],
    ["characters"],
    ["flow"],
    ["scripting"],
    ["app"],
]

# The engine's own floors, lowest first (folders under src/platform/).
PLATFORM_FLOORS = [
    ["log"],
    ["base", "math"],
    ["json", "render", "input", "device", "routine"],
    ["io", "scene"],
    ["content"],
    ["audio", "skeleton", "physics"],
    ["graphics", "timeline"],
    ["ui", "camera", "tween"],
    ["engine"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def floor_table(floors):
    return {folder: level for level, group in enumerate(floors) for folder in group}


GAME = floor_table(GAME_FLOORS)
ENGINE = floor_table(PLATFORM_FLOORS)


def folder_of(path):
    """(top folder, engine folder or None, folder for the loop check) of a path relative to src/."""
    parts = path.split("/")
    top = parts[0]
    sub = parts[1] if top == "platform" and len(parts) > 2 else None
    # Folders inside one game folder may lean on each other; the engine's folders may not.
    loop_key = f"platform/{sub}" if sub else top
    return top, sub, loop_key


def includes(src, rel):
    with open(os.path.join(src, rel), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def source_files(src):
    for directory, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(directory, name), src).replace(os.sep, "/")


def find_loops(edges):
    """Strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return groups


def check(src):
    problems = []
    edges = {}
    known = set(source_files(src))
    for rel in sorted(known):
        top, sub, key = folder_of(rel)
        if top not in GAME:
            problems.append(f"{rel}: folder '{top}' has no floor in tools/checks/floors.py")
            continue
        if sub is not None and sub not in ENGINE:
            problems.append(f"{rel}: engine folder '{sub}' has no floor in tools/checks/floors.py")
            continue
        for number, target in includes(src, rel):
            if target not in known:
                continue  # a system or generated header
            ttop, tsub, tkey = folder_of(target)
            if ttop not in GAME or (tsub is not None and tsub not in ENGINE):
                continue  # reported for the target file itself
            if GAME[ttop] > GAME[top]:
                problems.append(f"{rel}:{number}: includes {target}, which is on a higher floor ({ttop} is above {top})")
            elif top == "platform" and ttop == "platform" and sub and tsub and ENGINE[tsub] > ENGINE[sub]:
                problems.append(f"{rel}:{number}: includes {target}, which is on a higher engine floor ({tsub} is above {sub})")
            if tkey != key:
                edges.setdefault(key, set()).add(tkey)
    for group in find_loops(edges):
        problems.append("folders include each other in a loop: " + " <-> ".join(group))
    return problems


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    problems = check(os.path.normpath(src))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include problems (floors: docs/architecture.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
