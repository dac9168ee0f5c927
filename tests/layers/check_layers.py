#!/usr/bin/env python3
"""Fails when a folder of src/ (or tools/) includes a folder above it.

Layers, lowest first: base, controls, gateway, then addressbook, status and
import side by side, messaging, app, tools. Within the side-by-side layer
only import may use addressbook (it imports contacts into it).
"""
import os
import re
import sys

LEVEL = {"base": 0, "controls": 1, "gateway": 2, "addressbook": 3, "status": 3, "import": 3,
         "messaging": 4, "app": 5, "tools": 6}
SIDEWAYS = {("import", "addressbook")}
INCLUDE = re.compile(r'\s*#\s*include\s+"([A-Za-z_]+)/')


def folder_of(root, path):
    rel = os.path.relpath(path, root).split(os.sep)
    if rel[0] == "src":
        return rel[1] if len(rel) > 2 else "app"  # src/main.cpp is the program itself
    return "tools"


def main(root):
    wrong = []
    for top in ("src", "tools"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                here = folder_of(root, path)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match or match.group(1) not in LEVEL or match.group(1) == here:
                            continue
                        there = match.group(1)
                        if LEVEL[there] > LEVEL[here] or (
                                LEVEL[there] == LEVEL[here] and (here, there) not in SIDEWAYS):
                            wrong.append(f"{os.path.relpath(path, root)}:{number}: {here} includes {there}")
    for line in wrong:
        print(line)
    if wrong:
        print(f"{len(wrong)} include(s) go against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")))
