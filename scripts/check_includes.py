#!/usr/bin/env python3
"""Holds every include of the sources to the order of the layers and of the folders inside them.

    scripts/check_includes.py [ROOT]

Each include is resolved to the file that the compiler would read, whatever its spelling: the folder of
the including file comes first for quoted names, then the include paths that every target has (include/,
src/, and the repository itself for the testbed and the tests). A name that resolves to no file of the
repository is a system header. Every directive counts, whatever condition it stands under.

The answer is 0 when all holds, 1 when something breaks the table, 2 when the check itself failed.
"""

import os
import re
import sys

# The layers from the bottom up, each with its folders from the bottom up. "." stands for the files at the
# top of a layer. A file may include its own folder, the folders before it in its layer, and the layers
# that its own stands on: by default all those before it, less the folders that it "refuses".
MODULE = ["include/ov", "src/platform", "src/foundation", "src/framework", "src/sql", "src/oledb", "src/module"]
LAYERS = [
    {"path": "include/ov", "folders": ["."]},
    {"path": "src/platform", "folders": [".", "posix", "windows"]},
    {"path": "src/foundation",
     "folders": [".", "host", "text", "containers", "errors", "time", "values", "files", "codec"]},
    {"path": "src/framework",
     "folders": ["ports", "services", "description", "record", "filter", "index", "source", "driver"]},
    # A cursor asks the record source that owns it only through the framework's ports.
    {"path": "src/sql", "folders": ["connection", "statement", "result", "functions", "cursor"],
     "refuses": ["src/framework/source"]},
    {"path": "src/oledb",
     "folders": ["ado", "adox", "connection", "lists", "statement", "description", "source", "driver"]},
    {"path": "src/module", "folders": ["."]},
    # It shares no code with the module above the foundation, so that one fault cannot hide in both.
    {"path": "testbed", "folders": ["ado", "values", "sqlmodule", "host"], "uses": MODULE[:3]},
    {"path": "fuzz", "folders": ["targets", "."], "uses": MODULE + ["testbed"]},
    {"path": "tests", "folders": ["support", "platform", "foundation", "framework", "sql", "oledb",
                                 "testbed", "toolchain", "fuzz", "end_to_end"]},
    {"path": "bench", "folders": ["."], "uses": MODULE + ["testbed"]},
    {"path": "examples", "folders": ["tour", "consumer"], "uses": MODULE + ["testbed"]},
]

# Known two-way pairs still to untangle: in each, the first folder includes the second although it comes
# before it, and the second includes the first. Nothing else may include upwards, and a pair that no longer
# does must leave this list.
KNOWN_TWO_WAY_PAIRS = {}

# Headers that only the files named, or the files under a folder named with its slash, may include. A
# database's kind names a row of the dialect table: only that table and the provider table read it, and the
# tests and fuzzers of dialects that have no engine here. So everywhere else the compiler sees no kind to
# switch on, and what differs between databases can only be a field of the row.
# The newest driver is reached only where the host's calls come in; below them an object is handed its driver or
# its connection, so sql and oledb never name it.
PRIVATE_HEADERS = {
    "src/framework/ports/newest_driver.h": ["src/framework/", "src/module/", "tests/"],
    "src/sql/connection/database_kind.h": ["src/sql/connection/dialect.cpp", "src/oledb/ado/provider_kind.cpp",
                                           "tests/", "fuzz/"],
}

# The roots whose files are checked, and the include paths in the order that the compiler tries them.
CHECKED_ROOTS = ["include", "src", "testbed", "tests", "fuzz", "bench", "examples"]
INCLUDE_PATHS = ["include", "src", "."]
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".inc", ".inl", ".ipp", ".rc")

DIRECTIVE = re.compile(r"(?:#|%:)[ \t\f\v]*(include|include_next|import)(?![A-Za-z0-9_])(.*)")
# What the preprocessor reads as a whole: comments, raw strings and the other literals, which end with their
# line. A quote that follows a number or a name other than an encoding prefix starts nothing.
TOKEN = re.compile(r"""(?=[/"'uULR])(?:
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?<![A-Za-z0-9_])(?:u8|u|U|L)?R"(?P<delimiter>[^ ()\\\t\v\f\n]{0,16})\(.*?\)(?P=delimiter)")
  | (?P<unclosed>/\*|(?<![A-Za-z0-9_])(?:u8|u|U|L)?R"[^ ()\\\t\v\f\n]{0,16}\()
  | "(?:\\.|[^"\\\n])*"?
  | (?:(?<![A-Za-z0-9_.])|(?<=\bu8)|(?<=\b[uUL]))'(?:\\.|[^'\\\n])*'?
)""", re.DOTALL | re.VERBOSE)


class CheckFailed(Exception):
    """The check could not do its work: that is no answer about the sources."""


def splice(text):
    """The logical lines of a file, each with the number of its first physical line."""
    lines, numbers, pending, first = [], [], [], None
    for number, line in enumerate(text.split("\n"), start=1):
        first = first or number
        if line.endswith("\\"):
            pending.append(line[:-1])
            continue
        lines.append("".join(pending) + line)
        numbers.append(first)
        pending, first = [], None
    if pending:
        lines.append("".join(pending))
        numbers.append(first)
    return "\n".join(lines), numbers


def strip(text):
    """The spliced text with its comments and raw strings blanked out, line for line. The other literals
    stay, for a header's name looks like one."""
    def replace(token):
        if token.group("unclosed"):
            raise CheckFailed("a comment or a raw string is not closed")
        if token.group("comment") or token.group("raw"):
            return " " + "\n" * token.group(0).count("\n")
        return token.group(0)

    return TOKEN.sub(replace, text)


def find_includes(text):
    """(line number, name, quoted) for each include directive, and the directives that name no file by a
    literal: those cannot be checked, and fail the check."""
    spliced, numbers = splice(text)
    found, errors = [], []
    for index, line in enumerate(strip(spliced).split("\n")):
        directive = DIRECTIVE.match(line.lstrip())
        if not directive:
            continue
        rest = directive.group(2).strip()
        name = re.match(r'"([^"\n]+)"|<([^>\n]+)>', rest)
        if not name:
            errors.append((numbers[index], f"an include that names no file: {line.strip()}"))
            continue
        found.append((numbers[index], name.group(1) or name.group(2), name.group(1) is not None))
    return found, errors


class Tree:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        for layer in LAYERS:
            if not os.path.isdir(os.path.join(self.root, layer["path"])):
                raise CheckFailed(f"the layer {layer['path']} is missing from {self.root}")

    def relative(self, path):
        """The path of a file of the repository; None for a file elsewhere. A link that leads out of the
        repository counts where it stands."""
        for candidate in (os.path.realpath(path), os.path.normpath(os.path.abspath(path))):
            if os.path.commonpath([candidate, self.root]) == self.root:
                return os.path.relpath(candidate, self.root).replace(os.sep, "/")
        return None

    def resolve(self, including, name, quoted):
        """The file of the repository that the include reads, relative to the root; None for a system
        header."""
        if os.path.isabs(name):
            return self.relative(name) if os.path.isfile(name) else None
        folders = [os.path.dirname(os.path.join(self.root, including))] if quoted else []
        folders += [os.path.join(self.root, path) for path in INCLUDE_PATHS]
        for folder in folders:
            candidate = os.path.join(folder, name)
            if os.path.isfile(candidate):
                return self.relative(candidate)
        return None

    def sources(self):
        def unreadable(error):  # a folder that cannot be listed would otherwise pass unseen
            raise CheckFailed(f"cannot list {error.filename}: {error.strerror}") from error

        for top in CHECKED_ROOTS:
            for folder, subfolders, files in os.walk(os.path.join(self.root, top), onerror=unreadable):
                subfolders.sort()
                for file in sorted(files):
                    if file.endswith(SOURCE_SUFFIXES):
                        yield os.path.relpath(os.path.join(folder, file), self.root).replace(os.sep, "/")


def place(path):
    """(layer index, folder index) of a file, or None outside the layers; raises for an unknown folder."""
    for index, layer in enumerate(LAYERS):
        prefix = layer["path"] + "/"
        if path.startswith(prefix):
            rest = path[len(prefix):]
            folder = rest.split("/")[0] if "/" in rest else "."
            if folder not in layer["folders"]:
                raise KeyError(f"{layer['path']}/{folder}")
            return index, layer["folders"].index(folder)
    return None


def layers_below(index):
    layer = LAYERS[index]
    names = layer.get("uses", [other["path"] for other in LAYERS[:index]])
    return {i for i, other in enumerate(LAYERS) if other["path"] in names}


def check(root):
    tree = Tree(root)
    pairs = {(layer, low, high) for layer, listed in KNOWN_TWO_WAY_PAIRS.items() for low, high in listed}
    for layer, low, high in pairs:
        folders = next((entry["folders"] for entry in LAYERS if entry["path"] == layer), None)
        if folders is None or low not in folders or high not in folders or \
                folders.index(low) >= folders.index(high):
            raise CheckFailed(f"the known pair {layer}: {low} -> {high} does not go against the table")
    for index, layer in enumerate(LAYERS):
        below = {f"{LAYERS[i]['path']}/{folder}" for i in layers_below(index) for folder in LAYERS[i]["folders"]}
        for refused in layer.get("refuses", []):
            if refused not in below:
                raise CheckFailed(f"{layer['path']} refuses {refused}, "
                                  "which is no folder of a layer that it stands on")

    problems, used_pairs, files, includes = [], set(), 0, 0
    pending, seen = list(tree.sources()), set()
    while pending:
        source = pending.pop()
        if source in seen:
            continue
        seen.add(source)
        files += 1
        try:
            # The compiler skips a byte order mark at the start of a file, so the check must see past it.
            with open(os.path.join(tree.root, source), encoding="utf-8-sig") as stream:
                text = stream.read()
        except (OSError, UnicodeDecodeError) as error:
            raise CheckFailed(f"{source}: {error}") from error
        try:
            found, errors = find_includes(text)
        except CheckFailed as error:
            raise CheckFailed(f"{source}: {error}") from error
        problems += [f"{source}:{number}: {message}" for number, message in errors]
        try:
            where = place(source)
        except KeyError as folder:
            problems.append(f"{source}: the folder {folder.args[0]} is not in the table of layers")
            continue
        if where is None and source.split("/")[0] in CHECKED_ROOTS:
            problems.append(f"{source}: a source outside the layers")
            continue
        for number, name, quoted in found:
            target = tree.resolve(source, name, quoted)
            if target is None:
                continue
            includes += 1
            if target not in seen:
                pending.append(target)
            problem = judge(source, where, target, used_pairs)
            if problem:
                problems.append(f"{source}:{number}: includes {target} ({name}): {problem}")

    if files == 0 or includes == 0:
        raise CheckFailed(f"no includes found under {tree.root}")
    for layer, low, high in sorted(pairs):
        if (layer, low, high, "up") not in used_pairs:
            problems.append(f"{layer}: {low} no longer includes {high}: "
                            "take the pair off the known two-way pairs")
        elif (layer, low, high, "down") not in used_pairs:
            problems.append(f"{layer}: {high} does not include {low}: put {low} after {high} in the table, and "
                            f"take the pair off the known two-way pairs")
    return problems, files, includes


def judge(source, where, target, used_pairs):
    """What is wrong with the include, or None."""
    readers = PRIVATE_HEADERS.get(target)
    if readers is not None and not any(source == reader or (reader.endswith("/") and source.startswith(reader))
                                       for reader in readers):
        return "only " + ", ".join(readers) + " may include it"
    if where is None:
        return None  # an included file outside the checked roots: only its own includes matter
    try:
        goal = place(target)
    except KeyError as folder:
        return f"the folder {folder.args[0]} is not in the table of layers"
    if goal is None:
        return "a file outside the layers"
    (layer, folder), (target_layer, target_folder) = where, goal
    if target_layer != layer:
        if target_layer not in layers_below(layer):
            return f"{LAYERS[layer]['path']} does not stand on {LAYERS[target_layer]['path']}"
        folder_path = f"{LAYERS[target_layer]['path']}/{LAYERS[target_layer]['folders'][target_folder]}"
        if folder_path in LAYERS[layer].get("refuses", []):
            return f"{LAYERS[layer]['path']} refuses {folder_path}"
        return None
    path, folders = LAYERS[layer]["path"], LAYERS[layer]["folders"]
    if target_folder == folder:
        return None
    if target_folder < folder:
        used_pairs.add((path, folders[target_folder], folders[folder], "down"))
        return None
    pair = (path, folders[folder], folders[target_folder])
    if pair in {(path, low, high) for low, high in KNOWN_TWO_WAY_PAIRS.get(path, [])}:
        used_pairs.add(pair + ("up",))
        return None
    return f"in {path}, {folders[folder]} comes before {folders[target_folder]}"


def main(arguments):
    if len(arguments) > 1:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    root = arguments[0] if arguments else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    try:
        problems, files, includes = check(root)
    except CheckFailed as error:
        print(f"check_includes: {error}", file=sys.stderr)
        return 2
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check_includes: {len(problems)} breaks of the layers", file=sys.stderr)
        return 1
    print(f"check_includes: {includes} includes of {files} files hold to the layers")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except Exception as error:  # the check is broken: never let that pass for clean
        print(f"check_includes: failed: {error!r}", file=sys.stderr)
        sys.exit(2)
