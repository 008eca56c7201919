#!/usr/bin/env python3
"""Holds every #include under src/ to the layer table the build writes.

Usage: check_includes.py LAYERS_JSON REPO_ROOT

LAYERS_JSON (build/<preset>/layers.json, written by src/CMakeLists.txt) lists the libraries
bottom-up with their folders and the libraries they use. A file may include headers of its own
library and of the libraries it uses, directly or through others; the shared headers may be
included anywhere, and what they include counts as included by the includer. Files directly in
src/ belong to the program, which may include anything. Also fails when a source folder is in
no library or in two, and when the table in docs/architecture.md lists the libraries in another
order. Prints one line per problem, with file and line, and exits 1 if there was any.
"""
import json
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = {".h", ".cpp"}


class Table:
    def __init__(self, data):
        self.order = [lib["name"] for lib in data["libraries"]]
        self.deps = {lib["name"]: lib["deps"] for lib in data["libraries"]}
        self.shared = set(data["shared"])
        self.exact = {}
        self.recursive = {}
        self.problems = []
        for lib in data["libraries"]:
            for d in lib["dirs"]:
                claims = self.recursive if d.endswith("/**") else self.exact
                d = d.removesuffix("/**")
                if d in claims:
                    self.problems.append(f"{d}: in both {claims[d]} and {lib['name']}")
                claims[d] = lib["name"]

    def library_of(self, path):
        """The library of a file (a path relative to the repo), None for the program."""
        folder = str(pathlib.PurePosixPath(path).parent)
        if folder == "src":
            return None
        if folder in self.exact:
            return self.exact[folder]
        best = None
        for d, lib in self.recursive.items():
            if (folder == d or folder.startswith(d + "/")) and (best is None or len(d) > len(best)):
                best = d
        return self.recursive[best] if best else ""

    def reach(self, lib):
        """The libraries `lib` may include from: itself and what it uses, transitively."""
        seen, todo = {lib}, [lib]
        while todo:
            for dep in self.deps[todo.pop()]:
                if dep not in seen:
                    seen.add(dep)
                    todo.append(dep)
        return seen


def includes(root, path):
    for number, line in enumerate((root / path).read_text(errors="replace").splitlines(), 1):
        m = INCLUDE.match(line)
        if m:
            yield number, "src/" + m.group(1)


def check_file(table, root, path, problems):
    lib = table.library_of(path)
    if lib == "":
        problems.append(f"{path}: its folder is in no library; add it to src/CMakeLists.txt")
        return
    allowed = None if lib is None else table.reach(lib)
    # Shared headers are followed so that their own includes count against the includer.
    todo, done = [(path, n, inc) for n, inc in includes(root, path)], set()
    while todo:
        where, number, target = todo.pop(0)
        if not (root / target).is_file():
            problems.append(f"{where}:{number}: includes {target[4:]!r}, which is not under src/")
            continue
        if target in table.shared:
            if target not in done:
                done.add(target)
                todo += [(target, n, inc) for n, inc in includes(root, target)]
            continue
        owner = table.library_of(target)
        if allowed is not None and owner not in allowed:
            via = "" if where == path else f" (through {where}:{number})"
            problems.append(
                f"{path}:{number if where == path else '-'}: includes {target[4:]!r} of {owner}, "
                f"which {lib} does not use{via}; {lib} may use {', '.join(sorted(allowed - {lib})) or 'nothing'}"
            )


def check_doc(table, root, problems):
    doc = root / "docs/architecture.md"
    text = doc.read_text()
    section = text.split("## Libraries and layers", 1)[-1].split("\n## ", 1)[0]
    listed = []
    for row in section.splitlines():
        if row.startswith("|"):
            listed += re.findall(r"`(ztr_\w+)`", row.split("|")[1])
    if listed != table.order:
        problems.append(
            f"docs/architecture.md: the layer table lists {', '.join(listed) or 'nothing'}; "
            f"the build declares {', '.join(table.order)}"
        )


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    table = Table(json.loads(pathlib.Path(sys.argv[1]).read_text()))
    root = pathlib.Path(sys.argv[2])
    problems = list(table.problems)
    for file in sorted((root / "src").rglob("*")):
        if file.suffix in SOURCES:
            check_file(table, root, file.relative_to(root).as_posix(), problems)
    check_doc(table, root, problems)
    for p in problems:
        print(p)
    print(f"{len(problems)} problem(s)" if problems else "Every include points down the layers.")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
