#!/usr/bin/env python3
"""Prints the include graph between the game's src/ folders and its cycles.

Each line is "from -> to (N files)": N files under from/ include a header of to/.
Folders that reach each other are listed as a cycle; the exit status is 1 then,
so the script can guard the layering.
Usage: tools/graph/folder_includes.py [SRC_DIR] [--files]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/[^"]+"', re.MULTILINE)


def include_graph(src):
    folders = sorted(p.name for p in src.iterdir() if p.is_dir())
    edges = {}
    for folder in folders:
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for target in set(INCLUDE.findall(path.read_text())):
                if target in folders and target != folder:
                    edges.setdefault((folder, target), []).append(path.relative_to(src))
    return folders, edges


def cycles(folders, edges):
    """Strongly connected components with more than one folder (Tarjan)."""
    successors = {f: [t for (s, t) in edges if s == f] for f in folders}
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in successors[node]:
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for folder in folders:
        if folder not in index:
            visit(folder)
    return found


def main(argv):
    show_files = "--files" in argv
    args = [a for a in argv if a != "--files"]
    src = pathlib.Path(args[0]) if args else pathlib.Path(__file__).resolve().parents[2] / "src"
    folders, edges = include_graph(src)
    for (source, target), files in sorted(edges.items()):
        print(f"{source} -> {target} ({len(files)} files)")
        if show_files:
            for f in files:
                print(f"    {f}")
    found = cycles(folders, edges)
    for component in found:
        print("cycle: " + " ".join(component))
    if not found:
        print("no cycles")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
