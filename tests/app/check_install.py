#!/usr/bin/env python3
"""Installs a build tree into a temporary prefix and checks that what a desktop needs is there
and that the installed pieces point at each other: the desktop entry at the program and the
icon, the metainfo at the desktop entry, and the version everywhere the same."""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ICON_SIZES = (16, 32, 48, 64, 128, 256)
DESKTOP = "share/applications/selvane.desktop"
METAINFO_ID = "io.github.selvane.Selvane"
METAINFO = f"share/metainfo/{METAINFO_ID}.metainfo.xml"
# What the translations call the program: the desktop entry's GenericName and the
# manual page's name line, for each language the build has (--languages).
GENERIC_NAMES = {"de": "Marskalender", "es": "Calendario marciano", "fr": "Calendrier martien"}
PAGE_NAMES = {"": "calendar and clock for Mars", "de": "Kalender und Uhr für den Mars",
              "es": "calendario y reloj para Marte", "fr": "calendrier et horloge pour Mars"}


def desktop_entry(path):
    entry = {}
    group = None
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if line.startswith("["):
            group = line
        elif "=" in line and group == "[Desktop Entry]":
            key, value = line.split("=", 1)
            entry[key.strip()] = value.strip()
    return entry


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


def check(prefix, version, languages):
    problems = []
    for language in languages:
        if language not in GENERIC_NAMES or language not in PAGE_NAMES:
            problems.append(f"check_install.py knows no GenericName or page name for {language}")

    def need_file(relative, executable=False):
        path = os.path.join(prefix, relative)
        if not os.path.isfile(path):
            problems.append(f"{relative} is not installed")
            return None
        if executable and not os.access(path, os.X_OK):
            problems.append(f"{relative} is installed but not executable")
        return path

    for program in ("selvane", "selvane-date"):
        need_file(f"bin/{program}", executable=True)
    # selvane-date's messages; the window's translations are inside the program.
    for language in languages:
        need_file(f"share/locale/{language}/LC_MESSAGES/selvane-date.mo")

    # The manual pages in English and in each language, where man finds them for it.
    if os.path.isdir(os.path.join(prefix, "share/man")):
        for language in ["", *languages]:
            name = PAGE_NAMES.get(language, "")
            relative = os.path.join("share/man", language, "man1", "selvane.1")
            path = need_file(relative)
            if path and f"selvane - {name}" not in open(path, encoding="utf-8").read():
                problems.append(f"{relative} does not name the program as {name!r}")
            need_file(os.path.join("share/man", language, "man1", "selvane-date.1"))

    for size in ICON_SIZES:
        relative = f"share/icons/hicolor/{size}x{size}/apps/selvane.png"
        path = need_file(relative)
        if path and png_size(path) != (size, size):
            problems.append(f"{relative} is {png_size(path)}, not a {size} x {size} PNG")

    relative = "share/icons/hicolor/scalable/apps/selvane.svg"
    path = need_file(relative)
    if path and ElementTree.parse(path).getroot().tag != "{http://www.w3.org/2000/svg}svg":
        problems.append(f"{relative} is not an SVG document")

    path = need_file(DESKTOP)
    if path:
        entry = desktop_entry(path)
        expected = {"Name": "Selvane", "Comment": "A Calendar for Mars", "Type": "Application"}
        for key, value in expected.items():
            if entry.get(key) != value:
                problems.append(f"{DESKTOP}: {key} is {entry.get(key)!r}, expected {value!r}")
        program = entry.get("Exec", "").split(" ")[0]
        if not os.path.isfile(os.path.join(prefix, "bin", program)):
            problems.append(f"{DESKTOP}: Exec runs {program!r}, which is not installed in bin/")
        # Translated by res/po through msgfmt; the name stays Selvane everywhere.
        for language in languages:
            generic = GENERIC_NAMES.get(language, "")
            for key in ("GenericName", "Comment", "Keywords"):
                if not entry.get(f"{key}[{language}]"):
                    problems.append(f"{DESKTOP}: no {key}[{language}]")
            if entry.get(f"GenericName[{language}]", generic) != generic:
                problems.append(f"{DESKTOP}: GenericName[{language}] is {entry.get(f'GenericName[{language}]')!r}")
        icon = entry.get("Icon", "")
        if not os.path.isfile(os.path.join(prefix, "share/icons/hicolor/48x48/apps", icon + ".png")):
            problems.append(f"{DESKTOP}: Icon {icon!r} is not in the installed hicolor theme")

    path = need_file(METAINFO)
    if path:
        component = ElementTree.parse(path).getroot()
        if component.findtext("id") != METAINFO_ID:
            problems.append(f"{METAINFO}: id is {component.findtext('id')!r}, expected {METAINFO_ID!r}")
        launchable = component.findtext("launchable[@type='desktop-id']")
        if launchable != os.path.basename(DESKTOP):
            problems.append(f"{METAINFO}: launchable is {launchable!r}, not the installed desktop entry")
        releases = [release.get("version") for release in component.iter("release")]
        if not releases or releases[0] != version:
            problems.append(f"{METAINFO}: latest release is {releases[:1]}, expected {version}")
        if component.findtext("summary") != "A Calendar for Mars":
            problems.append(f"{METAINFO}: summary is {component.findtext('summary')!r}")
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        for language in languages:
            if not [s for s in component.findall("summary") if s.get(lang) == language]:
                problems.append(f"{METAINFO}: no summary in {language}")
            translated = [e for e in component.iter() if e.get(lang) == language and e.tag in ("p", "li")]
            described = len([e for e in component.findall("description/p") if e.get(lang) is None]) + len(
                [e for e in component.findall("description/ul/li") if e.get(lang) is None])
            if len(translated) != described:
                problems.append(f"{METAINFO}: {len(translated)} of the description's {described} paragraphs "
                                f"and items in {language}")

    tool = os.path.join(prefix, "bin/selvane-date")
    if os.path.isfile(tool):
        result = subprocess.run([tool, "--version"], capture_output=True, text=True, timeout=10)
        if result.returncode != 0 or version not in result.stdout:
            problems.append(f"installed selvane-date --version printed {result.stdout.strip()!r} "
                            f"(status {result.returncode}), expected version {version}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--languages", nargs="+", required=True, help="the languages besides English")
    options = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="selvane-install-") as prefix:
        result = subprocess.run([options.cmake, "--install", options.build_dir, "--prefix", prefix],
                                capture_output=True, text=True, timeout=120)
        if result.returncode != 0:
            print(f"FAIL: cmake --install failed with status {result.returncode}:\n{result.stderr}", file=sys.stderr)
            return 1
        problems = check(prefix, options.version, options.languages)
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
