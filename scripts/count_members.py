#!/usr/bin/env python3
"""Counts the members of each large class with its parts, as the rooms of check_parts.py name them.

    scripts/count_members.py [ROOT]

For the hub and each part, the declarations in its class body (and in the bodies of the classes nested in
it) are counted: member functions (a declaration with a parameter list, constructors and destructors among
them, but not one that is deleted) and data members, of which those that are references are the
collaborators that the class was given. Types, aliases, friends and access labels count for nothing.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_parts  # noqa: E402

SKIPPED = re.compile(r"^(using|typedef|friend|static_assert|enum|template\s*<[^>]*>\s*(class|struct))\b")


def body(code, cls):
    """The text between the braces of the class's definition, or None."""
    match = re.search(check_parts.DECLARATION.format(name=re.escape(cls)), code, re.MULTILINE)
    if not match:
        return None
    depth, start = 1, match.end()
    for index in range(start, len(code)):
        depth += {"{": 1, "}": -1}.get(code[index], 0)
        if depth == 0:
            return code[start:index]
    return None


def declarations(text):
    """The declarations at the top of a class body, with the bodies of nested classes opened up."""
    found, current, depth = [], "", 0
    index = 0
    while index < len(text):
        char = text[index]
        if char == "{" and depth == 0 and re.search(r"\b(class|struct|union)\b[^;()]*$", current):
            close, level = index + 1, 1
            while level:
                level += {"{": 1, "}": -1}.get(text[close], 0)
                close += 1
            found += declarations(text[index + 1:close - 1])
            current, index = "", close
            continue
        if char == "{":
            depth += 1
        elif char == "}":
            depth -= 1
            if depth == 0:
                found.append(current + "{}")
                current = ""
                index += 1
                continue
        elif char == ";" and depth == 0:
            found.append(current)
            current = ""
        elif depth == 0:
            current += char
        index += 1
    return [re.sub(r"\b(public|protected|private)\s*:", "", d).strip() for d in found]


REFERENCE = re.compile(r"&\s*\w+$")


def count(code, cls):
    functions = data = references = 0
    for declaration in declarations(body(code, cls) or ""):
        if not declaration or declaration == "{}" or SKIPPED.match(declaration):
            continue
        head = declaration.split("=")[0] if "(" not in declaration.split("=")[0] else declaration
        if "(" in head and not re.search(r"=\s*delete", declaration):
            functions += 1
        elif "(" not in head:
            data += 1
            references += bool(REFERENCE.search(declaration))
    return functions, data, references


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(HERE, "..")
    for room in check_parts.ROOMS:
        folder = os.path.join(root, room["folder"])
        texts = {e.name: check_parts.read(e.path) for e in os.scandir(folder)
                 if e.is_file() and e.name.endswith(check_parts.SUFFIXES)}
        nodes = check_parts.nodes_of(room["folder"], texts, room)
        rows = [(cls, *count(texts[stem + ".h"][1], cls)) for cls, stem in sorted(nodes.items())]
        total = sum(f + d for _, f, d, _ in rows)
        print(f"{room['hub']} with {len(rows) - 1} parts: {total} members "
              f"({sum(r[1] for r in rows)} functions, {sum(r[2] for r in rows)} data, of which "
              f"{sum(r[3] for r in rows)} references to collaborators)")
        for cls, functions, data, references in rows:
            print(f"  {cls}: {functions} functions, {data} data ({references} references)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
