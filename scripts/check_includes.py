#!/usr/bin/env python3
"""Checks that every source folder includes only what its floor may use.

    python3 scripts/check_includes.py [ROOT]

Reads each #include "..." / <...> of the project's own folders and fails, naming the file
and line, on one that reaches where the including folder may not: the engine layer, the
foundation and the data tables never include the game; app/ and the game never include
tools/; services/ uses only the floors below it and the player record.
"""
import pathlib
import re
import sys

GAME = ["battle", "boosters", "pvp", "progression", "ui", "services", "autoplay"]
PROJECT = ["platform", "foundation", "data", *GAME, "app", "tools"]

# For each top-level folder (and everything below it): the folders or file prefixes its
# includes may name. tools/, tests/ and bench/ may use anything.
ALLOWED = {
    "platform": ["platform/"],
    "foundation": ["platform/", "foundation/"],
    "data": ["platform/", "foundation/", "data/"],
    "services": ["platform/", "foundation/", "data/", "services/", "progression/UserData",
                 "progression/RemoteValueSource"],  # the record's remote tunables
    **{g: ["platform/", "foundation/", "data/", *(f"{o}/" for o in GAME if o != "services"), "services/"]
       for g in GAME if g != "services"},
    "app": ["platform/", "foundation/", "data/", *(f"{g}/" for g in GAME)],
}

WHY = {
    "platform": "the engine layer includes nothing but itself",
    "foundation": "the foundation uses only the engine layer",
    "data": "the data tables use only the foundation and the engine layer",
    "services": "services use only the engine layer, the foundation, the data tables and the player record",
    "app": "the game never includes tools/",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def check(root: pathlib.Path) -> list[str]:
    problems = []
    for folder, allowed in sorted(ALLOWED.items()):
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            rel = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                top = target.split("/", 1)[0]
                if top not in PROJECT or "/" not in target:
                    continue  # a library or system header
                if any(target.startswith(a) for a in allowed):
                    continue
                why = WHY.get(folder, "the game never includes tools/")
                problems.append(f"{rel}:{number}: includes {target}: {why}")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} forbidden include{'s' if len(problems) != 1 else ''}")
        return 1
    print("includes: every folder stays on its floor")
    return 0


if __name__ == "__main__":
    sys.exit(main())
