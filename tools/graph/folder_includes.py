#!/usr/bin/env python3
"""Prints the include graph between the folders of src/ and engine/ and checks it
against the layer table in each tree's README.md.

Each line is "from -> to (N files)": N files under from/ include a header of to/.
An include the table does not allow is printed as "layer violation: from -> to"
with the files; folders that reach each other are listed as a cycle. The exit
status is 1 on either, or when a table is missing or names an unknown folder,
so the script guards the layering.

The table has a row per folder: "| layer | `folder/` | may include | ... |".
"may include" lists folders by name; "X and below" adds X and every folder
of a lower layer; names outside the tree (engine, libraries) and "-" add nothing.
Usage: tools/graph/folder_includes.py [TREE_DIR...] [--files]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*`([\w/]+)/`\s*\|([^|]*)\|", re.MULTILINE)
OUTSIDE = {"engine", "libraries", "-", "—", ""}


class TableError(Exception):
    pass


def folder_of(include, tree, folders):
    """The tree folder an include names: "engine/core/X.h" in engine/, "core/X.h" in src/."""
    parts = include.split("/")
    if len(parts) > 2 and parts[0] == tree.name and parts[1] in folders:
        return parts[1]
    if len(parts) > 1 and parts[0] in folders and tree.name != "engine":
        return parts[0]
    return None


def include_graph(tree):
    folders = sorted(p.name for p in tree.iterdir() if p.is_dir())
    edges = {}
    for folder in folders:
        for path in sorted((tree / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            targets = {folder_of(i, tree, folders) for i in INCLUDE.findall(path.read_text())}
            for target in sorted(t for t in targets if t and t != folder):
                edges.setdefault((folder, target), []).append(path.relative_to(tree))
    return folders, edges


def layer_table(readme, folders):
    """Folder -> the set of folders it may include, from the README's table."""
    if not readme.exists():
        raise TableError(f"{readme}: missing (it holds the layer table)")
    rows = ROW.findall(readme.read_text())
    if not rows:
        raise TableError(f"{readme}: no layer table rows ('| layer | `folder/` | may include |')")
    layers = {}
    for layer, folder, _ in rows:
        if folder not in folders:
            raise TableError(f"{readme}: the table names `{folder}/`, which is not a folder of {readme.parent}")
        layers[folder] = int(layer)
    missing = [f for f in folders if f not in layers]
    if missing:
        raise TableError(f"{readme}: no layer for " + ", ".join(f"`{f}/`" for f in missing))
    allowed = {}
    for _, folder, cell in rows:
        names = set()
        for item in (part.strip().strip("`").rstrip("/") for part in cell.split(",")):
            below = item.endswith(" and below")
            name = item.removesuffix(" and below").strip().strip("`").rstrip("/")
            if name in OUTSIDE:
                continue
            if name not in layers:
                raise TableError(f"{readme}: `{folder}/` may include '{name}', which is not a folder in the table")
            names.add(name)
            if below:
                names.update(f for f, n in layers.items() if n < layers[name])
        allowed[folder] = names
    return allowed


def violations(edges, allowed):
    return {edge: files for edge, files in edges.items() if edge[1] not in allowed[edge[0]]}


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


def check_tree(tree, show_files):
    """Prints the tree's graph and its faults; returns whether it is clean."""
    print(f"{tree.name}/:")
    folders, edges = include_graph(tree)
    for (source, target), files in sorted(edges.items()):
        print(f"  {source} -> {target} ({len(files)} files)")
        if show_files:
            for f in files:
                print(f"      {f}")
    try:
        allowed = layer_table(tree / "README.md", folders)
    except TableError as error:
        print(f"  {error}")
        return False
    wrong = violations(edges, allowed)
    for (source, target), files in sorted(wrong.items()):
        print(f"  layer violation: {source} -> {target}, not allowed by {tree.name}/README.md:")
        for f in files:
            print(f"      {f}")
    found = cycles(folders, edges)
    for component in found:
        print("  cycle: " + " ".join(component))
    if not wrong and not found:
        print("  layers as in the table, no cycles")
    return not wrong and not found


def main(argv):
    show_files = "--files" in argv
    args = [a for a in argv if a != "--files"]
    root = pathlib.Path(__file__).resolve().parents[2]
    trees = [pathlib.Path(a) for a in args] if args else [root / "src", root / "engine"]
    clean = [check_tree(tree.resolve(), show_files) for tree in trees]
    return 0 if all(clean) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
