#!/usr/bin/env python3
"""check_pages.py [--readme README.md] PAGE...: every link of the Markdown pages leads
somewhere. A link to a file of the tree must name one that exists, and a "#anchor"
(on its own, or after a page's name) must be the anchor of one of that page's
headings, made as GitHub makes them. Links to the web are not followed.

With --readme, that page must open with the two commands that the newcomer check
(scripts/newcomer-check.sh) runs on a fresh machine: `make run`, then `make test`."""

import argparse
import os
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^()\s]+)\)")
OPENING = ["make run", "make test"]


def without_code(text):
    """TEXT with its fenced blocks and code spans blanked, lines kept."""
    text = re.sub(r"^```.*?^```", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S | re.M)
    return re.sub(r"`[^`\n]*`", "``", text)


def anchor(heading):
    """The anchor GitHub gives a heading: lower case, without punctuation but for
    hyphens and underscores, spaces as hyphens."""
    heading = re.sub(r"`", "", heading.strip()).lower()
    return re.sub(r"[^\w\- ]", "", heading).replace(" ", "-")


def anchors(path):
    found, seen = set(), {}
    with open(path, encoding="utf-8") as page:
        text = re.sub(r"^```.*?^```", "", page.read(), flags=re.S | re.M)
    for line in text.splitlines():
        match = re.match(r"#{1,6} (.*)", line)
        if match:
            name = anchor(match.group(1))
            # GitHub numbers a heading's repeats: name, name-1, name-2 ...
            count = seen.get(name, 0)
            seen[name] = count + 1
            found.add(name if count == 0 else f"{name}-{count}")
    return found


def check_links(page):
    faults = []
    with open(page, encoding="utf-8") as source:
        text = without_code(source.read())
    for match in LINK.finditer(text):
        target = match.group(1)
        line = text.count("\n", 0, match.start(1)) + 1
        if re.match(r"[a-z]+:", target):
            continue
        path, _, name = target.partition("#")
        linked = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
        if not os.path.exists(linked):
            faults.append(f"{page}:{line}: {target}: no such file")
        elif name and (not linked.endswith(".md") or name not in anchors(linked)):
            faults.append(f"{page}:{line}: {target}: no heading with the anchor #{name}")
    return faults


def check_opening(page):
    with open(page, encoding="utf-8") as source:
        block = re.search(r"^```[^\n]*\n(.*?)^```", source.read(), flags=re.S | re.M)
    commands = [line.split("#")[0].strip() for line in block.group(1).splitlines()] if block else []
    if commands[:len(OPENING)] != OPENING:
        return [f"{page}: its first commands are {commands}, not {OPENING}, which the newcomer check runs"]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--readme", help="the page that must open with `make run` and `make test`")
    parser.add_argument("pages", nargs="+")
    options = parser.parse_args()
    faults = []
    for page in options.pages + ([options.readme] if options.readme else []):
        if not os.path.isfile(page):
            faults.append(f"{page}: no such page")
    if not faults:
        for page in options.pages:
            faults += check_links(page)
        if options.readme:
            faults += check_opening(options.readme)
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    if not faults:
        print(f"pages: every link of {len(options.pages)} pages leads to a page and a heading that exist")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
