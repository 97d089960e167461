#!/usr/bin/env python3
"""The pages' pictures are what their own commands make: each command of the form
(`[VAR=value ...] tools/screenshot.sh build/release docs/NAME.png [ARG...]`) on any of
the pages is run with the build under test and a scratch output, and must give the
committed picture byte for byte. Every picture a page shows must be made by one of
those commands, so that none is left to go stale.

  check_pictures.py --build BUILD_DIR --source SOURCE_DIR PAGE..."""

import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

COMMAND = re.compile(r"\(`((?:[A-Z_]+=\S+ )*tools/screenshot\.sh [^`]*)`")
PICTURE = re.compile(r"!\[[^\]]*\]\(([^()\s]+\.png)\)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("pages", nargs="+")
    options = parser.parse_args()
    commands, shown = [], {}
    for page in options.pages:
        if not os.path.isfile(page):
            print(f"{page}: no such page")
            return 1
        text = open(page, encoding="utf-8").read()
        commands += COMMAND.findall(text)
        for picture in PICTURE.findall(text):
            path = os.path.relpath(os.path.join(os.path.dirname(page), picture), options.source)
            shown.setdefault(os.path.normpath(path), page)
    if not commands:
        print(f"{', '.join(options.pages)}: no screenshot command found")
        return 1
    pictures_made = {os.path.normpath([word for word in shlex.split(command) if not re.match(r"^[A-Z_]+=", word)][2])
            for command in commands}
    failed = 0
    for picture, page in sorted(shown.items()):
        if picture not in pictures_made:
            print(f"{page}: shows {picture}, which no screenshot command of the pages makes")
            failed = 1
    with tempfile.TemporaryDirectory() as scratch:
        for command in commands:
            words = shlex.split(command)
            assignments = dict(word.split("=", 1) for word in words if re.match(r"^[A-Z_]+=", word))
            words = [word for word in words if not re.match(r"^[A-Z_]+=", word)]
            # tools/screenshot.sh BUILD OUTPUT [MOMENT [WINDOW]]
            picture = words[2]
            made = os.path.join(scratch, os.path.basename(picture))
            run = [os.path.join(options.source, words[0]), options.build, made] + words[3:]
            env = dict(os.environ, **assignments)
            # libfaketime comes in ahead of a sanitizer's run-time in a sanitized build.
            env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
            result = subprocess.run(run, env=env, capture_output=True, text=True, timeout=120)
            committed = os.path.join(options.source, picture)
            if result.returncode != 0:
                print(f"{command}: status {result.returncode}\n{result.stderr}")
                failed = 1
            elif open(made, "rb").read() != open(committed, "rb").read():
                kept = os.path.join(options.build, "pictures-made", os.path.basename(picture))
                os.makedirs(os.path.dirname(kept), exist_ok=True)
                os.replace(made, kept)
                print(f"{command}: the picture differs from {picture}; it is kept as {kept}")
                failed = 1
            else:
                print(f"ok: {command}")
    return failed


if __name__ == "__main__":
    sys.exit(main())
