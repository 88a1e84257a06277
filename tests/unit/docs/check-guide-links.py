#!/usr/bin/env python3
"""Checks that every relative link of the README and the guides in docs/ leads somewhere.

A link names a file of the source tree that exists and, after a '#', a heading of that file
in the anchor form that the repository's web view gives it. Web addresses are not followed.
Prints one line for each broken link and exits with 1 when there is one.
"""
import pathlib
import re
import sys

LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^\s*```")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")


def prose_lines(path):
    """The lines of a markdown file outside its code blocks, with their numbers."""
    inside = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if FENCE.match(line):
            inside = not inside
        elif not inside:
            yield number, line


def anchor(heading):
    text = re.sub(r"`", "", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    return {anchor(m.group(1)) for _, line in prose_lines(path) if (m := HEADING.match(line))}


def broken_links(root, path):
    for number, line in prose_lines(path):
        for target in LINK.findall(line):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                continue
            name, _, fragment = target.partition("#")
            linked = (path.parent / name).resolve() if name else path.resolve()
            where = f"{path.relative_to(root)}:{number}: {target}"
            if root.resolve() not in linked.parents or not linked.is_file():
                yield f"{where}: no such file in the source tree"
            elif fragment and linked.suffix == ".md" and fragment not in anchors(linked):
                yield f"{where}: no heading of {linked.name} has this anchor"


def main():
    root = pathlib.Path(sys.argv[1])
    pages = [root / "README.md", *sorted((root / "docs").glob("*.md"))]
    problems = [problem for page in pages for problem in broken_links(root, page)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
