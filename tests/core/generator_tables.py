#!/usr/bin/env python3
"""Prints, as one JSON object, the tables the generator scripts keep of the quantities: the unit
tables of tools/questions/make_data.py and the pictures, units and ladder colours of
tools/pictures/make_pictures.py. The scripts are read, not run (they need tools a test machine
lacks), so each table must be a plain literal or an expression of the tables before it.

Usage: generator_tables.py SOURCE_ROOT
"""

import ast
import json
import pathlib
import sys

WANTED = {
    "tools/questions/make_data.py": ["LADDER", "NAMES", "EASY", "USABLE"],
    "tools/pictures/make_pictures.py": ["PICTURES", "UNITS", "LADDER_COLOURS"],
}


def tables(path, names):
    tree = ast.parse(path.read_text(encoding="utf-8"), str(path))
    found = {}
    for node in tree.body:
        if (isinstance(node, ast.Assign) and len(node.targets) == 1
                and isinstance(node.targets[0], ast.Name) and node.targets[0].id in names):
            code = compile(ast.Expression(node.value), str(path), "eval")
            found[node.targets[0].id] = eval(code, {"__builtins__": {}}, dict(found))
    return found


def main(root):
    out = {}
    for relative, names in WANTED.items():
        out[relative] = tables(pathlib.Path(root) / relative, names)
    json.dump(out, sys.stdout, indent=1)


if __name__ == "__main__":
    main(sys.argv[1])
