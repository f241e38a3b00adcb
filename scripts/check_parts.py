#!/usr/bin/env python3
"""Holds the parts of each large class to a graph without a cycle.

    scripts/check_parts.py [ROOT]

A room is a folder where one class (the hub) is made of parts: the classes of the folder that derive from
the room's part base. Each part, and the hub, owns the files named for it: its header, and the sources
whose name is the header's or begins with it and an underscore (the longest such name wins). A file that
names another part's class, or includes its header, makes a link from its owner to that part; so does a
header of the folder that is no part's (a base, an interface, a helper) which the file includes, directly or
through other such headers. Comments do not count. The hub makes and holds its parts, so a part that names
the hub links back to every part.

The answer is 0 when no room has a cycle, 1 when one has, 2 when the check itself failed.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from check_includes import CheckFailed, find_includes, splice, strip  # noqa: E402

ROOMS = [
    {"folder": "src/framework/source", "hub": "CRecordSource", "base": "CSourcePart"},
    {"folder": "src/sql/cursor", "hub": "CSqlDataSource", "base": "CCursorPart"},
]

# Rooms whose parts still call each other round through their hub, to untangle: their cycles are shown and
# pass. A room that no longer has one must leave the list.
KNOWN_CYCLIC_ROOMS = {"src/sql/cursor"}

SUFFIXES = (".h", ".cpp")
DECLARATION = r"^\s*class\s+({name})\b(?:\s+final)?\s*(?::([^{{;]*))?\{{"


def read(path):
    try:
        with open(path, encoding="utf-8-sig") as stream:
            text = stream.read()
    except (OSError, UnicodeDecodeError) as error:
        raise CheckFailed(f"{path}: {error}") from error
    try:
        spliced, numbers = splice(text)
        return text, strip(spliced), numbers
    except CheckFailed as error:
        raise CheckFailed(f"{path}: {error}") from error


def stem(name):
    return os.path.splitext(name)[0]


def nodes_of(folder, texts, room):
    """The hub and the parts, each with the stem of the header that declares it."""
    nodes = {}
    for name, (_, code, _) in texts.items():
        if not name.endswith(".h"):
            continue
        for match in re.finditer(DECLARATION.format(name=r"\w+"), code, re.MULTILINE):
            cls, bases = match.group(1), match.group(2) or ""
            if cls == room["hub"] or re.search(rf"\b{room['base']}\b", bases):
                nodes[cls] = stem(name)
    if room["hub"] not in nodes:
        raise CheckFailed(f"{folder}: the hub {room['hub']} is declared in none of its headers")
    if len(nodes) < 2:
        raise CheckFailed(f"{folder}: no class derives from {room['base']}")
    return nodes


def owner_of(name, stems):
    """The stem that owns the file: its own, or the longest that it begins with and an underscore."""
    own = stem(name)
    owners = [s for s in stems if own == s or own.startswith(s + "_")]
    return max(owners, key=len) if owners else None


def helper_headers(name, texts, owned):
    """The headers of the folder that are no part's, which the file includes, directly or through others."""
    found, pending = [], [name]
    while pending:
        text = texts[pending.pop()][0]
        includes, _ = find_includes(text)
        for _, included, _ in includes:
            header = os.path.basename(included)
            if header in texts and header not in owned and header not in found and header != name:
                found.append(header)
                pending.append(header)
    return found


def links(folder, texts, nodes):
    """{(from, to): 'file:line'} for each link between two classes of the room."""
    by_stem = {s: cls for cls, s in nodes.items()}
    owners = {name: owner_of(name, by_stem) for name in texts}
    owned = {name for name, owner in owners.items() if owner is not None}
    found = {}
    for name in sorted(texts):
        if owners[name] is None:
            continue
        source = by_stem[owners[name]]
        for read_name in [name] + helper_headers(name, texts, owned):
            text, code, numbers = texts[read_name]
            includes, _ = find_includes(text)
            for cls, target_stem in nodes.items():
                if cls == source or (source, cls) in found:
                    continue
                match = re.search(rf"\b{cls}\b", code)
                where = numbers[code.count("\n", 0, match.start())] if match else next(
                    (line for line, included, _ in includes if os.path.basename(included) == target_stem + ".h"),
                    None)
                if where is not None:
                    found[(source, cls)] = f"{folder}/{name}:{where}" if read_name == name else \
                        f"{folder}/{read_name}:{where}, included by {name}"
    return found


def cycles(nodes, edges):
    """Each strongly connected group of more than one class, as a sorted tuple."""
    graph = {cls: sorted(b for a, b in edges if a == cls) for cls in nodes}
    index, low, stack, on_stack, groups, counter = {}, {}, [], set(), [], [0]

    def visit(cls):
        index[cls] = low[cls] = counter[0]
        counter[0] += 1
        stack.append(cls)
        on_stack.add(cls)
        for other in graph[cls]:
            if other not in index:
                visit(other)
                low[cls] = min(low[cls], low[other])
            elif other in on_stack:
                low[cls] = min(low[cls], index[other])
        if low[cls] == index[cls]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == cls:
                    break
            if len(group) > 1:
                groups.append(tuple(sorted(group)))

    for cls in sorted(graph):
        if cls not in index:
            visit(cls)
    return sorted(groups)


def path_around(group, edges):
    """One way around the group, from its first member back to it."""
    start = group[0]
    members = set(group)
    paths, seen = [[start]], {start}
    while paths:
        path = paths.pop(0)
        for a, b in sorted(edges):
            if a != path[-1] or b not in members:
                continue
            if b == start:
                return path + [start]
            if b not in seen:
                seen.add(b)
                paths.append(path + [b])
    return group


def check(root):
    problems, notes, counts = [], [], [0, 0]
    for room in ROOMS:
        folder = os.path.join(root, room["folder"])
        if not os.path.isdir(folder):
            raise CheckFailed(f"the room {room['folder']} is missing")
        texts = {entry.name: read(entry.path) for entry in sorted(os.scandir(folder), key=lambda e: e.name)
                 if entry.is_file() and entry.name.endswith(SUFFIXES)}
        nodes = nodes_of(room["folder"], texts, room)
        edges = links(room["folder"], texts, nodes)
        counts[0] += len(nodes) - 1
        counts[1] += len(edges)
        known = room["folder"] in KNOWN_CYCLIC_ROOMS
        found = cycles(nodes, edges)
        for group in found:
            around = path_around(group, edges)
            steps = [f"  {a} -> {b} ({edges[(a, b)]})" for a, b in zip(around, around[1:])]
            (notes if known else problems).append(
                f"{room['folder']}: the parts {', '.join(group)} call each other round:\n" + "\n".join(steps))
        if known and not found:
            problems.append(f"{room['folder']} has no cycle any more: take it off the known cyclic rooms")
    return problems, notes, counts


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(HERE, "..")
    try:
        problems, notes, (parts, edges) = check(root)
    except CheckFailed as error:
        print(f"check_parts: {error}", file=sys.stderr)
        return 2
    for note in notes:
        print(f"known, to untangle: {note}")
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(f"check_parts: {parts} parts in {len(ROOMS)} rooms, {edges} links, no cycle but the known ones")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
