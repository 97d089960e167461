#!/usr/bin/env python3
"""Runs the real selvane window under LANG=de_DE.UTF-8 on a virtual X server and reads it
through AT-SPI, as a German screen reader's user meets it: the mode buttons, the button
that ends it and the date fields' names in German, the title (a name) as it is. It keeps
a screenshot of the German window, ends the program with a press on its German
"Back to Earth", and reads a message of selvane-date in German.

The servers and the program are those of e2e_window.py, with its clean-up on every way
out."""

import argparse
import atexit
import os
import signal
import sys
import time

import e2e_window as e2e

MODES = ("Sol = 24:39:35.244", "Sol = 20 Stunden zu 74 Min.", "Langsame Marssekunde")
BACK = "Zurück zur Erde"
FIELDS = ("Sol", "Monat", "Jahr", "Wochensol", "Mars Sol Date")
TOOLS = dict(e2e.TOOLS["atspi"], xdotool="xdotool", **{"import": "imagemagick"})


class GermanSession(e2e.Session):
    def base_env(self, runtime_dir=True):
        env = super().base_env(runtime_dir)
        for name in [n for n in env if n.startswith("LC_") or n == "LANGUAGE"]:
            del env[name]
        env.update(LANG="de_DE.UTF-8")
        return env

    def run(self):
        self.start_display()
        self.start_accessibility_bus()
        self.start_program()
        tree = e2e.wait_for("the German window in the accessibility tree", lambda: self.ensure_running(
            "before its window appeared") or self.dialog_tree(e2e.TITLE), 15, 0.3)

        names = [n["name"] for n in tree if n["role"] == "radio button"]
        if names != list(MODES):
            e2e.fail(f"the radio buttons are {names}, expected {list(MODES)}")
        for field in FIELDS:
            self.node(tree, "text", field)
        back = self.node(tree, "push button", BACK)
        # The first mode's label is a number, written alike in both languages.
        untranslated = tuple(m for m in e2e.MODES if m not in MODES) + ("Back to Earth", "Month", "Year", "Weeksol")
        english = [n for n in tree if n["name"] in untranslated]
        if english:
            e2e.fail(f"English in the German window: {english}")

        window = e2e.wait_for("the German window on the X server", lambda: self.find_window(e2e.TITLE), 5)
        picture = self.screenshot(window, "german-window")
        if (picture[0], picture[1]) != e2e.CLIENT_SIZE:
            e2e.fail(f"the German window is {picture[0]} x {picture[1]}, expected {e2e.CLIENT_SIZE}")
        # The clock runs in German as in English.
        self.check_clock(picture, "German window")

        self.probe("act", back["path"], "Press")
        self.expect_end(f"a press on {BACK} through AT-SPI")

        # selvane-date beside it, in German too. The machine need not have a German
        # locale: LANGUAGE chooses the language over a UTF-8 one that every system has.
        env = dict(self.env, LC_ALL="C.UTF-8", LANGUAGE="de")
        result = e2e.run([self.options.selvane_date, "--at", "1998-05-31T15:01:37+2:00"], check=False, env=env)
        said = result.stderr.decode()
        expected = ("selvane-date: --at: '1998-05-31T15:01:37+2:00': der Versatz +2:00 braucht zwei "
                    "Stundenziffern\nWeitere Informationen mit 'selvane-date --help'.\n")
        if result.returncode != 2 or said != expected:
            e2e.fail(f"selvane-date in German said {said!r} with status {result.returncode}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--selvane", required=True)
    parser.add_argument("--selvane-date", required=True)
    parser.add_argument("--bitmaps", required=True, help="the folder of digit0.bmp .. digit9.bmp")
    parser.add_argument("--atspi-python", default="/usr/bin/python3",
                        help="a Python that has pyatspi, for atspi_probe.py")
    parser.add_argument("--atspi-probe", default=os.path.join(os.path.dirname(__file__), "atspi_probe.py"))
    parser.add_argument("--screenshots", help="keep the screenshot here, as PNG")
    options = parser.parse_args()

    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, e2e._on_signal)
    signal.signal(signal.SIGALRM, e2e._on_alarm)
    signal.alarm(e2e.BUDGET)
    started = time.monotonic()
    session = None
    try:
        missing = [f"{tool} (package {package})" for tool, package in TOOLS.items() if not e2e.shutil.which(tool)]
        if missing:
            e2e.fail("missing tools: " + ", ".join(missing) + "; run scripts/deps.sh")
        session = GermanSession(options)
        atexit.register(session.close)
        session.run()
        print(f"german: passed in {time.monotonic() - started:.1f} s")
        return 0
    except e2e.Failure as error:
        print(f"FAIL (german): {error}", file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        if session and options.screenshots:
            session.keep_screenshots(options.screenshots)


if __name__ == "__main__":
    sys.exit(main())
