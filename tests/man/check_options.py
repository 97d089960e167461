#!/usr/bin/env python3
"""Every long option that `selvane-date --help` prints has an entry of its own in the
manual page's list of options, so that the page cannot fall behind the program. Options the page describes that this
build does not know yet are listed, for the reader of the log, without failing."""

import argparse
import re
import subprocess
import sys

LONG_OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")


def help_options(help_text):
    """The long options of the option column: lines that start with a dash, up to the
    first run of two spaces that separates an option from its description."""
    options = set()
    for line in help_text.splitlines():
        stripped = line.strip()
        if stripped.startswith("-"):
            column = re.split(r"\s{2,}", stripped, maxsplit=1)[0]
            options.update(LONG_OPTION.findall(column))
    return options


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--page", required=True)
    arguments = parser.parse_args()

    result = subprocess.run([arguments.program, "--help"], capture_output=True, text=True, timeout=10)
    if result.returncode != 0:
        print(f"FAIL: {arguments.program} --help exited with status {result.returncode}", file=sys.stderr)
        return 1
    known = help_options(result.stdout)
    if not known:
        print(f"FAIL: found no options in the --help text:\n{result.stdout}", file=sys.stderr)
        return 1

    # An entry of the list starts with the option in bold at the start of a line:
    # "*-d*, *--date*, *--at* _WHEN_" in scdoc.
    documented = set()
    with open(arguments.page, encoding="utf-8") as page:
        for line in page:
            if line.startswith("*-"):
                documented.update(LONG_OPTION.findall(line))
    missing = sorted(known - documented)
    for option in missing:
        print(f"FAIL: selvane-date --help prints {option}, which has no entry in its manual page",
              file=sys.stderr)
    pending = sorted(documented - known)
    if pending:
        print("note: the page describes options this build does not know: " + ", ".join(pending))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
