#!/usr/bin/env python3
"""check_examples.py --path DIR... PAGE...: runs every example of the manual pages (scdoc
sources) and of the Markdown pages (the README and the guides) and compares what it
prints with what the page shows. A page that is not there fails the check.

An example is a code block whose first line is "$ COMMAND": a fenced block in scdoc,
a fenced block or one indented by four spaces in Markdown. The lines after it are what
it prints, on standard output and standard error together; an example that shows nothing must
print nothing. Each command runs in sh with the built programs first on PATH, in UTC,
without a terminal: in a UTF-8 locale, as the pages say their examples are shown, and
again with no locale set, as on a fresh system, where the degree sign is "deg"."""

import argparse
import difflib
import os
import subprocess
import sys


def examples(page):
    """(line number, command, expected output lines) of each example in PAGE."""
    if page.endswith(".md"):
        # Markdown has both kinds of block: an example fenced there is checked too.
        return sorted(markdown_examples(page) + fenced_examples(page))
    return fenced_examples(page)


def fenced_examples(page):
    found, block, start = [], None, 0
    with open(page, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if line.startswith("```"):
                if block is None:
                    block, start = [], number
                else:
                    if block and block[0].startswith("$ "):
                        found.append((start + 1, block[0][2:], block[1:]))
                    block = None
            elif block is not None:
                block.append(line)
    return found


def markdown_examples(page):
    found, block, start = [], [], 0
    with open(page, encoding="utf-8") as source:
        lines = [line.rstrip("\n") for line in source] + [""]
    for number, line in enumerate(lines, 1):
        if line.startswith("    "):
            if not block:
                start = number
            block.append(line[4:])
            continue
        if block and block[0].startswith("$ "):
            found.append((start, block[0][2:], block[1:]))
        block = []
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--path", action="append", default=[], help="a folder of built programs")
    parser.add_argument("--language", help="the pages' language (LANGUAGE): their messages are in it, and"
                        " they are run in a UTF-8 locale only, as they show them")
    parser.add_argument("pages", nargs="+")
    options = parser.parse_args()

    env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG", "TERM", "COLUMNS"))}
    env.update(PATH=os.pathsep.join(options.path + [os.environ.get("PATH", "/usr/bin:/bin")]), TZ="UTC")
    locales = [("a UTF-8 locale", dict(env, LANG="C.UTF-8", LC_ALL="C.UTF-8"), lambda line: line),
               ("no locale", env, lambda line: line.replace("\u00b0", " deg"))]
    if options.language:
        locales = [(f"a UTF-8 locale, LANGUAGE={options.language}",
                    dict(env, LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE=options.language), lambda line: line)]
    missing = [page for page in options.pages if not os.path.isfile(page)]
    if missing:
        print(f"FAIL: no such page: {', '.join(missing)}", file=sys.stderr)
        return 1
    failures, counts, runs = [], [], 0
    for page in options.pages:
        name = os.path.basename(page)
        found = examples(page)
        counts.append(f"{len(found)} of {name}")
        for line, command, shown in found:
            for locale, locale_env, written in locales:
                runs += 1
                where = f"{name}:{line} in {locale}: $ {command}"
                expected = [written(text) for text in shown]
                try:
                    result = subprocess.run(["sh", "-c", command], env=locale_env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=30)
                except subprocess.TimeoutExpired:
                    failures.append(f"{where}\n  did not end within 30 s")
                    continue
                printed = result.stdout.decode("utf-8", errors="replace").splitlines()
                if printed != expected:
                    diff = difflib.unified_diff(expected, printed, "the page", "the program", lineterm="", n=0)
                    failures.append(f"{where} (status {result.returncode})\n" + "\n".join("  " + d for d in diff))
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    total = sum(len(examples(page)) for page in options.pages)
    if total == 0:
        print("FAIL: no examples found", file=sys.stderr)
        return 1
    where = " and in ".join(locale for locale, _, _ in locales)
    print(f"examples: {', '.join(counts)}; {runs - len(failures)} of {runs} runs, in {where}, print what"
          " their page shows")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
