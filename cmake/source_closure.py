#!/usr/bin/env python3
"""Prints the repository sources that a set of files needs, one per line.

Usage: source_closure.py --root DIR [--stop PACKAGE ...] FILE...

Follows every quoted #include that names a file of the repository, transitively, and adds for
each header reached the .cpp files of its folder that implement it: those whose name is the
header's or starts with it (`thing.cpp`, `thing_more.cpp`) and those that include it first. Files below a --stop package
are left out, with what they include: those packages are linked whole. The outside-input
sanitizer test binary is built from this list instead of from whole libraries.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def implements(source, header):
    """Whether `source` includes `header` first, as a file that implements a header does (a
    class can be implemented in several files of other names)."""
    try:
        with open(source, encoding="utf-8") as f:
            first = INCLUDE.search(f.read())
    except OSError:
        return False
    return first is not None and os.path.basename(first.group(1)) == os.path.basename(header)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--stop", action="append", default=[])
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    root = os.path.realpath(args.root)
    stops = [os.path.join(root, s) + os.sep for s in args.stop]

    def stopped(path):
        return any(path.startswith(s) for s in stops)

    seen = set()
    queue = [os.path.realpath(f) for f in args.files]
    while queue:
        path = queue.pop()
        if path in seen or stopped(path):
            continue
        seen.add(path)
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError as error:
            print(f"source_closure: {path}: {error.strerror}", file=sys.stderr)
            return 1
        folder = os.path.dirname(path)
        for name in INCLUDE.findall(text):
            for base in (folder, root):
                candidate = os.path.realpath(os.path.join(base, name))
                if os.path.isfile(candidate):
                    queue.append(candidate)
                    break
        if path.endswith(".h"):
            stem = os.path.basename(path)[:-2]
            for entry in os.listdir(folder):
                if not entry.endswith(".cpp"):
                    continue
                source = os.path.join(folder, entry)
                if entry == stem + ".cpp" or entry.startswith(stem + "_") or implements(source, path):
                    queue.append(source)
    for path in sorted(seen):
        print(os.path.relpath(path, root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
