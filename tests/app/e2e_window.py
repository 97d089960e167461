#!/usr/bin/env python3
"""Runs the real selvane window with its clock set by libfaketime and checks what a user
would see, in one of four settings:

  x11      a virtual X server and nothing else: the window, the clock digits read back from
           a screenshot, the date fields, the About box from the system menu, the ending
  openbox  the same server under a window manager: what the window tells it (type, owner,
           fixed size, icon sizes), the About box as a dialog of the main window
  atspi    the window as a screen reader reads it, through AT-SPI on a D-Bus session
  wayland  a headless Wayland compositor: title and size, the clock, the About box and the
           ending, driven through AT-SPI since nothing can send input there
  scaled   a virtual X server at QT_SCALE_FACTOR 1.5: the window 1.5 times as large, every
           bar of the clock's digits 8 pixels thick and the banner's lettering smooth
  instance one window per session and display: a second start brings the first to the
           front, another display gets its own, a crash's socket stops no one, and the
           end of the X server or of the compositor ends the window with one line

Every process it starts runs in a session of its own (tests/support/display.py, which
starts the display servers too) and is stopped on every way out, failures, timeouts and
signals included, so no display server and no socket stays behind. Processes that detach
themselves from it (a D-Bus session bus that a library launches on its own) come back to
it as their reaper: one still running at the end fails the run."""

import argparse
import atexit
import glob
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "support"))
import display  # noqa: E402
from display import Failure, fail, run, wait_for  # noqa: E402

TITLE = "Selvane v0.91 (to be checked)"
ABOUT_TITLE = "About Selvane v0.91"
MARS_TIME_TITLE = "Mars Time"
# The published mission clocks of the two landers the Mars Time window shows at first:
# the ephemeris seconds past J2000 that began each one's sol 0, 88775.244 seconds a sol.
MISSION_CLOCKS = {"Curiosity": 397446666.183, "Perseverance": 666894324.991}
TT_MINUS_UTC_2024 = 69.184
CLIENT_SIZE = (378, 312)
CLOCK_NAME = "Time of sol, "
MODES = ("Sol = 24:39:35.244", "Sol = 20 hours of 74 min.", "Slow Martian second")
# What a start says when it cannot be the one window of its display, or find the one.
NO_RUNTIME_FOLDER = "selvane: this start opens a window of its own: XDG_RUNTIME_DIR is not set"
NOT_ANSWERING = "selvane: this start opens a window of its own: the Selvane running on this display does not answer"
START = "2024-03-01 12:00:00"  # UTC; far from a change of sol, so the date holds still
START_CLOCK = 1709294400

DIGIT_SIZE = (46, 68)
DIGIT_Y = 158
DIGIT_X = (20, 66, 142, 188, 264, 310)  # hours tens .. seconds units

# Name, label of the field, (x, y, width, height) in the client area, key in selvane-date's JSON.
FIELDS = (
    ("sol", (20, 122, 36, 28), "sol"),
    ("month", (68, 122, 116, 28), "month_name"),
    ("year", (196, 122, 52, 28), "year"),
    ("weeksol", (260, 122, 96, 28), "weeksol_name"),
    ("Mars Sol Date", (128, 78, 228, 24), "mars_sol_date_text"),
)

TOOLS = {
    "x11": {"Xvfb": "xvfb", "xdotool": "xdotool", "xwininfo": "x11-utils", "import": "imagemagick",
            "xclip": "xclip"},
    "openbox": {"Xvfb": "xvfb", "xdotool": "xdotool", "xprop": "x11-utils", "xdpyinfo": "x11-utils",
                "openbox": "openbox"},
    "atspi": {"Xvfb": "xvfb", "dbus-daemon": "dbus-daemon", "dbus-send": "dbus-bin"},
    "scaled": {"Xvfb": "xvfb", "xdotool": "xdotool", "xwininfo": "x11-utils", "import": "imagemagick"},
    "wayland": {"weston": "weston", "dbus-daemon": "dbus-daemon",
                "dbus-send": "dbus-bin"},
    "instance": {"Xvfb": "xvfb", "xdotool": "xdotool", "xprop": "x11-utils", "openbox": "openbox",
                 "weston": "weston"},
}
AT_SPI_LAUNCHER = display.AT_SPI_LAUNCHER
# The openbox setting's screen: room for the Mars Time window beside the main one.
OPENBOX_SCREEN = (2560, 1440)
# Each setting ends itself well before ctest would kill it, so that its clean-up runs.
BUDGET = 45


def find_libfaketime():
    candidates = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1")) + sorted(
        glob.glob("/usr/lib/faketime/libfaketime.so.1"))
    if not candidates:
        fail("libfaketime.so.1 not found: install the faketime package (scripts/deps.sh)")
    return candidates[0]


def check_tools(mode):
    missing = [f"{tool} (package {package})" for tool, package in TOOLS[mode].items() if not shutil.which(tool)]
    if mode in ("atspi", "wayland") and not os.access(AT_SPI_LAUNCHER, os.X_OK):
        missing.append(f"{AT_SPI_LAUNCHER} (package at-spi2-core)")
    if missing:
        fail("missing tools: " + ", ".join(missing) + "; run scripts/deps.sh")


def faketime_pairs():
    """libfaketime's shared memory and semaphore in /dev/shm, by the process id they are
    named after."""
    pids = set()
    for path in glob.glob("/dev/shm/faketime_shm_*"):
        suffix = path.rsplit("_", 1)[1]
        if suffix.isdigit():
            pids.add(int(suffix))
    return pids


def remove_faketime_leftovers(known):
    """libfaketime removes its pair when the program ends normally; a program killed or
    ended with _exit (a crash, a lost display) leaves it, and a later program that gets
    the same process id would find it taken. The pairs of this run's ended programs are
    removed here; those of live processes, and those that were there before, stay."""
    for pid in faketime_pairs() - known:
        if os.path.exists(f"/proc/{pid}"):
            continue
        for path in (f"/dev/shm/faketime_shm_{pid}", f"/dev/shm/sem.faketime_sem_{pid}"):
            try:
                os.unlink(path)
            except FileNotFoundError:
                pass


class Interrupted(Failure):
    pass


def _on_signal(number, _frame):
    raise Interrupted(f"stopped by signal {signal.Signals(number).name}")


def _on_alarm(_number, _frame):
    raise Failure(f"the run took longer than {BUDGET} s")


# Pictures: a BMP reader for the committed digits, a PPM reader for screenshots and a PNG
# writer to keep the screenshots of a failed run. Each picture is (width, height, rows of RGB).

def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        fail(f"{path} is not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    header_size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if compression != 0 or bits not in (1, 4, 8, 24):
        fail(f"{path}: only uncompressed 1, 4, 8 and 24-bit BMP files are read here")
    colours, = struct.unpack_from("<I", data, 46)
    palette = []
    if bits <= 8:
        count = colours or (1 << bits)
        base = 14 + header_size
        palette = [(data[base + 4 * i + 2], data[base + 4 * i + 1], data[base + 4 * i]) for i in range(count)]
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        row = []
        for x in range(width):
            if bits == 24:
                b, g, r = data[start + 3 * x:start + 3 * x + 3]
                row.append((r, g, b))
            else:
                per_byte = 8 // bits
                byte = data[start + x // per_byte]
                shift = 8 - bits * (x % per_byte + 1)
                row.append(palette[(byte >> shift) & ((1 << bits) - 1)])
        rows.append(row)
    if height > 0:
        rows.reverse()
    return width, abs(height), rows


def read_ppm(data):
    tokens = []
    pos = 0
    while len(tokens) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        tokens.append(data[pos:end])
        pos = end
    pos += 1
    if tokens[0] != b"P6" or tokens[3] != b"255":
        fail(f"screenshot is not an 8-bit binary PPM (header {tokens})")
    width, height = int(tokens[1]), int(tokens[2])
    pixels = data[pos:pos + 3 * width * height]
    rows = [[tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def write_png(path, picture):
    width, height, rows = picture
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw)))
        out.write(chunk(b"IEND", b""))


def cell(picture, x, y, width, height):
    return [row[x:x + width] for row in picture[2][y:y + height]]


class Session:
    def __init__(self, options):
        self.options = options
        self.workdir = tempfile.mkdtemp(prefix="selvane-e2e-")
        self.children = display.Processes(reaper=True)
        self.display_number = None
        self.faketime_before = faketime_pairs()
        self.app = None
        self.app_log = os.path.join(self.workdir, "selvane.log")
        self.env = None
        self.shots = []
        self.started = None
        self.digits = [read_bmp(os.path.join(options.bitmaps, f"digit{n}.bmp"))[2] for n in range(10)]
        for n, rows in enumerate(self.digits):
            if (len(rows[0]), len(rows)) != DIGIT_SIZE:
                fail(f"digit{n}.bmp is not {DIGIT_SIZE[0]} x {DIGIT_SIZE[1]}")
        self.expected = {}
        self.last_error = None

    # The display servers and the program.

    def base_env(self, runtime_dir=True):
        # Neither Qt's settings of the caller nor its desktop's: under GNOME or KDE, Qt would
        # take that desktop's theme and font, and the window would follow the font's size.
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "FAKETIME", "WAYLAND", "DBUS_", "AT_SPI", "XDG_RUNTIME_DIR",
                                    "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_",
                                    "GNOME_"))}
        env.pop("DISPLAY", None)
        # No session bus unless the setting starts one: without an address, the D-Bus
        # library would launch a bus of its own for the X display, which outlives the run.
        env.update(TZ="UTC", DBUS_SESSION_BUS_ADDRESS=f"unix:path={self.workdir}/no-session-bus")
        if runtime_dir:
            runtime = os.path.join(self.workdir, "runtime")
            if not os.path.isdir(runtime):
                os.mkdir(runtime, 0o700)
            env.update(XDG_RUNTIME_DIR=runtime)
        else:
            # Qt then makes a runtime folder of its own in the temporary folder: this run's.
            env.update(TMPDIR=self.workdir)
        # What the Mars Time window remembers stays in the run's own folder.
        env.update(XDG_CONFIG_HOME=os.path.join(self.workdir, "config"))
        return env

    def start_display(self, runtime_dir=True, size=(1024, 768)):
        self.display_number = display.start_xvfb(self.children, size=size)
        self.env = self.base_env(runtime_dir)
        self.env.update(DISPLAY=f":{self.display_number}")

    def start_window_manager(self):
        display.start_window_manager(self.children, self.env)

    def start_compositor(self):
        self.env = self.base_env()
        # What the program asks of the compositor, as the compositor logs it.
        self.protocol_log = os.path.join(self.workdir, "protocol.log")
        with open(self.protocol_log, "wb") as log:
            socket = display.start_weston(self.children, self.env, self.env["XDG_RUNTIME_DIR"], log=log)
        self.env.update(WAYLAND_DISPLAY=socket)

    def start_accessibility_bus(self):
        self.env.update(display.start_accessibility_bus(self.children, self.env))

    def start_program(self):
        env = self.program_env(self.env)
        self.started = time.monotonic()
        self.app = self.children.start("selvane", [self.options.selvane], env=env, stdout=subprocess.DEVNULL,
                                       stderr=open(self.app_log, "wb"))

    def program_env(self, base):
        env = dict(base)
        preload = find_libfaketime()
        env.update(
            LD_PRELOAD=" ".join(filter(None, [env.get("LD_PRELOAD"), preload])),
            # "@" starts the clock at that moment and lets it run; a frozen clock would stall Qt's timers.
            FAKETIME="@" + START,
            FAKETIME_DONT_FAKE_MONOTONIC="1",
            # File times as they are: faked ones make fontconfig think its cache stale and
            # rewrite it under a lock, which the other tests' programs then wait on.
            NO_FAKE_STAT="1",
            # A sanitizer build has to tolerate libfaketime ahead of its runtime. Under
            # Wayland it unwinds in full, so that leaks of system libraries built without
            # frame pointers show those libraries and meet their suppressions.
            ASAN_OPTIONS=":".join(filter(None, [env.get("ASAN_OPTIONS"), "verify_asan_link_order=0",
                                                "fast_unwind_on_malloc=0" if "WAYLAND_DISPLAY" in env else ""])))
        return env

    def app_output(self):
        return open(self.app_log, errors="replace").read().strip()

    def ensure_running(self, step):
        status = self.app.poll()
        if status is not None:
            fail(f"selvane ended with status {status} {step}; its output: {self.app_output()!r}")

    def x(self, *args, timeout=10, check=True):
        return run(list(args), timeout=timeout, check=check, env=self.env)

    def find_window(self, title):
        pattern = "^" + re.escape(title) + "$"
        result = self.x("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
        ids = result.stdout.split()
        return int(ids[0]) if ids else None

    def window_info(self, window):
        text = self.x("xwininfo", "-id", str(window)).stdout.decode()
        name = re.search(r'^xwininfo: Window id: \S+ "(.*)"$', text, re.M)

        def number(label):
            return int(re.search(rf"^\s*{label}:\s*(-?\d+)", text, re.M).group(1))

        return {
            "name": name.group(1) if name else None,
            "x": number("Absolute upper-left X"),
            "y": number("Absolute upper-left Y"),
            "width": number("Width"),
            "height": number("Height"),
        }

    def key(self, window, *keys):
        self.x("xdotool", "windowfocus", "--sync", str(window))
        self.x("xdotool", "key", "--delay", "60", *keys)

    # What the window should show.

    def expected_at(self, clock):
        if clock not in self.expected:
            result = run([self.options.selvane_date, "--at", str(clock), "--json"])
            self.expected[clock] = json.loads(result.stdout)
        return self.expected[clock]

    def candidates(self):
        # The clock starts with the process and runs on; every moment since then may be on screen.
        elapsed = int(time.monotonic() - self.started) + 2
        return [self.expected_at(START_CLOCK + s) for s in range(elapsed + 1)]

    # Reading the screen.

    def screenshot(self, window, name):
        data = self.x("import", "-window", str(window), "-depth", "8", "ppm:-").stdout
        picture = read_ppm(data)
        self.shots.append((name, picture))
        return picture

    def read_clock(self, picture):
        digits = []
        for position, x in enumerate(DIGIT_X):
            seen = cell(picture, x, DIGIT_Y, *DIGIT_SIZE)
            misses = [sum(a != b for row_a, row_b in zip(seen, digit) for a, b in zip(row_a, row_b))
                      for digit in self.digits]
            if 0 not in misses:
                best = min(range(10), key=misses.__getitem__)
                fail(f"clock position {position} (x={x}) matches no digit picture exactly; "
                     f"closest is {best} with {misses[best]} different pixels")
            digits.append(misses.index(0))
        return "{}{}:{}{}:{}{}".format(*digits)

    def check_clock(self, picture, step):
        shown = self.read_clock(picture)
        candidates = self.candidates()
        times = ["{:02d}:{:02d}:{:02d}".format(c["hours"], c["minutes"], c["seconds"]) for c in candidates]
        if shown not in times:
            fail(f"{step}: the clock shows {shown}, expected one of {', '.join(times)}")
        return shown

    def read_field(self, window, rect):
        x, y, width, height = rect
        # A triple click selects the whole text, and X11 hands a selection out as PRIMARY.
        # Each field holds a different text, so a click that selected nothing shows as a mismatch.
        self.x("xdotool", "mousemove", "--window", str(window), str(x + width // 2), str(y + height // 2),
               "click", "--repeat", "3", "--delay", "80", "1")
        time.sleep(0.2)
        return self.x("xclip", "-o", "-selection", "primary", timeout=5, check=False).stdout.decode()

    # The steps.

    def run_x11(self):
        self.start_display()
        self.start_program()

        main = wait_for(f'a window titled "{TITLE}"', lambda: self.ensure_running("before its window appeared")
                        or self.find_window(TITLE), 15)
        info = self.window_info(main)
        if info["name"] != TITLE:
            fail(f"window title is {info['name']!r}, expected {TITLE!r}")
        if (info["width"], info["height"]) != CLIENT_SIZE:
            fail(f"client area is {info['width']} x {info['height']}, expected {CLIENT_SIZE[0]} x {CLIENT_SIZE[1]}")

        # The window may still be painting its first frame.
        first = wait_for("the clock digits on screen", lambda: self.try_clock(main), 5, 0.3)

        for name, rect, key in FIELDS:
            text = self.read_field(main, rect)
            wanted = sorted({str(c[key]) for c in self.candidates()})
            if text not in wanted:
                fail(f"the {name} field shows {text!r}, expected {' or '.join(map(repr, wanted))}")

        # What the mouse selected, Ctrl+C copies; a tick on an unchanged field keeps it.
        name, rect, key = FIELDS[1]
        selected = self.read_field(main, rect)
        time.sleep(1.2)
        self.x("xdotool", "key", "ctrl+c")
        copied = wait_for("the month on the clipboard", lambda: self.x(
            "xclip", "-o", "-selection", "clipboard", timeout=5, check=False).stdout.decode(), 3, 0.2)
        if copied != selected:
            fail(f"Ctrl+C in the {name} field copied {copied!r}, expected {selected!r}")

        self.key(main, "shift+F10")
        time.sleep(0.3)
        self.key(main, "Down", "Down", "Down", "Down", "Return")
        about = wait_for(f'the About box "{ABOUT_TITLE}"', lambda: self.find_window(ABOUT_TITLE), 5)
        self.ensure_running("after the About box opened")

        # Without a window manager the About box stays where it opened, over the clock.
        about_info = self.window_info(about)
        if about_info["width"] > info["x"]:
            fail(f"the About box is {about_info['width']} wide and cannot be moved off the main window")
        self.x("xdotool", "windowmove", "--sync", str(about), "0", "0")
        time.sleep(2.2)
        second = wait_for("the clock digits while the About box is open", lambda: self.try_clock(main), 5, 0.3)
        if second == first:
            fail(f"the clock stood still at {first} while the About box was open")
        if not self.find_window(ABOUT_TITLE):
            fail("the About box closed by itself")

        self.key(about, "Escape")
        wait_for("the About box to close on Escape", lambda: not self.find_window(ABOUT_TITLE), 5)
        self.ensure_running("after the About box closed")

        # The entry above About opens the Mars Time window beside the main one; Escape
        # closes it alone, and choosing the entry again brings it back.
        for turn in range(2):
            self.key(main, "shift+F10")
            time.sleep(0.3)
            self.key(main, "Down", "Down", "Down", "Return")
            mars = wait_for(f'the window "{MARS_TIME_TITLE}"', lambda: self.find_window(MARS_TIME_TITLE), 5)
            self.ensure_running("after the Mars Time window opened")
            if turn == 0:
                # It may still be painting its first frame.
                wait_for("the Mars Time window's map on screen", lambda: self.try_map(mars), 5, 0.3)
                self.key(mars, "Escape")
                wait_for("the Mars Time window to close on Escape", lambda: not self.find_window(MARS_TIME_TITLE), 5)
                if not self.find_window(TITLE):
                    fail("the main window went with the Mars Time window")

        self.x("xdotool", "windowfocus", "--sync", str(main))
        self.x("xdotool", "key", "Escape")
        sent = time.monotonic()
        try:
            status = self.app.wait(timeout=1.0)
        except subprocess.TimeoutExpired:
            fail("selvane was still running 1 s after Escape on its window")
        if status != 0:
            fail(f"selvane ended with status {status} after Escape; its output: {self.app_output()!r}")
        ended = time.monotonic() - sent
        self.expect_quiet()

        # SIGTERM ends it as the close box does: the Mars Time window, moved a moment
        # before, keeps its new place, though it had no time to save it by itself.
        self.start_program()
        main = wait_for(f'a window titled "{TITLE}"', lambda: self.ensure_running("before its window appeared")
                        or self.find_window(TITLE), 15)
        self.key(main, "shift+F10")
        time.sleep(0.3)
        self.key(main, "Down", "Down", "Down", "Return")
        mars = wait_for(f'the window "{MARS_TIME_TITLE}"', lambda: self.find_window(MARS_TIME_TITLE), 5)
        self.x("xdotool", "windowmove", "--sync", str(mars), "37", "29")
        time.sleep(0.3)
        self.app.send_signal(signal.SIGTERM)
        try:
            status = self.app.wait(timeout=5)
        except subprocess.TimeoutExpired:
            fail("selvane was still running 5 s after SIGTERM")
        if status != 128 + signal.SIGTERM:
            fail(f"selvane ended with status {status} on SIGTERM, expected {128 + signal.SIGTERM}; "
                 f"its output: {self.app_output()!r}")
        place = self.saved_mars_time_place()
        if place != (37, 29):
            fail(f"the Mars Time window's saved place is {place} after SIGTERM, expected (37, 29)")
        print(f"clock {first} then {second}; ended {ended:.2f} s after Escape with status 0; "
              f"on SIGTERM with status {status}, the Mars Time window's place kept")

    def saved_mars_time_place(self):
        """The top left corner of the Mars Time window in its settings file, from the
        geometry QWidget::saveGeometry wrote (version 3), as QSettings escapes it."""
        path = os.path.join(self.env["XDG_CONFIG_HOME"], "selvane", "selvane.conf")
        with open(path, encoding="utf-8", errors="replace") as lines:
            value = next((line.split("=", 1)[1].strip() for line in lines if line.startswith("geometry=")), "")
        named = {"a": 7, "b": 8, "f": 12, "n": 10, "r": 13, "t": 9, "v": 11, '"': 34, "?": 63, "'": 39, "\\": 92}
        data = bytearray()
        i = 0
        while i < len(value):
            c = value[i]
            i += 1
            if c == '"':
                continue
            if c != "\\":
                data += c.encode("latin-1")
                continue
            escaped = value[i]
            i += 1
            digits = "0123456789abcdefABCDEF" if escaped == "x" else "01234567"
            if escaped in named:
                data.append(named[escaped])
            elif escaped == "x" or escaped in digits:
                start = i if escaped == "x" else i - 1
                while i < len(value) and value[i] in digits:
                    i += 1
                data.append(int(value[start:i], 16 if escaped == "x" else 8) & 0xFF)
        blob = bytes(data)
        if not blob.startswith(b"@ByteArray(") or not blob.endswith(b")"):
            fail(f"no geometry in {path}: {value!r}")
        fields = struct.unpack(">IHH4i4iiBBi4i", blob[len(b"@ByteArray("):-1][:66])
        return fields[-4], fields[-3]

    # On a screen that scales.

    def run_scaled(self):
        scale = 1.5
        self.start_display()
        self.env.update(QT_SCALE_FACTOR=str(scale))
        self.start_program()
        main = wait_for(f'a window titled "{TITLE}"', lambda: self.ensure_running("before its window appeared")
                        or self.find_window(TITLE), 15)
        info = self.window_info(main)
        size = tuple(round(n * scale) for n in CLIENT_SIZE)
        if (info["width"], info["height"]) != size:
            fail(f"client area is {info['width']} x {info['height']}, expected {size[0]} x {size[1]}")

        def bars(picture):
            # Runs of red down the middle of each digit and across its upper and lower halves.
            runs = []
            for x in DIGIT_X:
                left, top = round(x * scale), round(DIGIT_Y * scale)
                width, height = round(DIGIT_SIZE[0] * scale), round(DIGIT_SIZE[1] * scale)
                lines = [[picture[2][y][left + width // 2] for y in range(top, top + height)]]
                lines += [picture[2][top + int(row * scale)][left:left + width] for row in (19.5, 47.5)]
                for line in lines:
                    run = 0
                    for red, green, _ in line + [(0, 0, 0)]:
                        if red >= 128 and green < 64:
                            run += 1
                        elif run:
                            runs.append(run)
                            run = 0
            return runs

        thickness = round(5 * scale)
        picture = wait_for("the clock's bars on screen", lambda: (lambda p: p if bars(p) else None)(
            self.screenshot(main, f"main-{len(self.shots)}")), 5, 0.3)
        widths = sorted(set(bars(picture)))
        if widths != [thickness]:
            fail(f"the clock's bars are {widths} pixels thick, expected every one {thickness}")
        # The banner's lettering is blended into its ground, not scaled up in blocks.
        banner = cell(picture, round(30 * scale), round(10 * scale), round(320 * scale), round(60 * scale))
        blended = sum(1 for row in banner for red, green, blue in row if 128 < red < 255 and green < 32)
        if blended < len(banner[0]):
            fail(f"only {blended} pixels of the banner are between its two reds: its lettering is not smooth")
        self.end_with_escape(main)
        print(f"at {scale}: every bar {thickness} pixels thick, {blended} blended pixels in the banner")

    # Under a window manager: what the windows tell it.

    def prop(self, window, name):
        text = self.x("xprop", "-len", "1000000", "-id", str(window), name).stdout.decode()
        return None if "not found" in text or "no such atom" in text else text

    def atoms(self, window, name):
        text = self.prop(window, name)
        return set(re.findall(r"[A-Z_]{4,}", text.split("=", 1)[1])) if text and "=" in text else set()

    def run_openbox(self):
        # As from a login without a runtime folder (su, some display managers): Qt's
        # other platforms must not complain on the way to X11; Selvane says once that
        # it cannot keep to one window. A screen with room beside the main window for
        # the Mars Time window.
        self.start_display(runtime_dir=False, size=OPENBOX_SCREEN)
        self.start_window_manager()
        self.start_program()
        main = wait_for(f'a window titled "{TITLE}"', lambda: self.ensure_running("before its window appeared")
                        or self.find_window(TITLE), 15)
        wait_for("openbox to list the window", lambda: main in self.client_list(), 5)

        kinds = self.atoms(main, "_NET_WM_WINDOW_TYPE")
        if kinds != {"_NET_WM_WINDOW_TYPE_NORMAL"}:
            fail(f"the main window's type is {sorted(kinds)}, expected _NET_WM_WINDOW_TYPE_NORMAL alone")
        if self.prop(main, "WM_TRANSIENT_FOR"):
            fail(f"the main window is transient for another: {self.prop(main, 'WM_TRANSIENT_FOR').strip()}")
        states = self.atoms(main, "_NET_WM_STATE")
        for state in ("_NET_WM_STATE_MODAL", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
            if state in states:
                fail(f"the main window has {state}")
        hints = self.prop(main, "WM_NORMAL_HINTS") or ""
        sizes = {kind: tuple(map(int, found)) for kind, *found in
                 re.findall(r"program specified (minimum|maximum) size: (\d+) by (\d+)", hints)}
        if sizes.get("minimum") != CLIENT_SIZE or sizes.get("maximum") != CLIENT_SIZE:
            fail(f"WM_NORMAL_HINTS do not fix the size at {CLIENT_SIZE}: {hints.strip()}")
        actions = self.atoms(main, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
            if action in actions:
                fail(f"openbox allows {action} on a window of fixed size")
        for action in ("_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE"):
            if action not in actions:
                fail(f"openbox does not allow {action}: {sorted(actions)}")
        # Every size, given to the window manager with the window.
        wanted = [(n, n) for n in (16, 32, 48, 64, 128, 256)]
        icon_sizes = lambda: sorted(set((int(w), int(h)) for w, h in re.findall(
            r"Icon \((\d+) x (\d+)\)", self.prop(main, "_NET_WM_ICON") or "")))
        try:
            wait_for("the window icon's six sizes", lambda: icon_sizes() == wanted, 3, 0.2)
        except Failure:
            fail(f"the window icon has the sizes {icon_sizes()}, expected {wanted}")

        # Move, chosen from the window menu with the keyboard, is openbox's move with the
        # keyboard: the arrow keys move the window, Enter leaves it there.
        before = self.window_info(main)
        self.key(main, "shift+F10")
        time.sleep(0.3)
        self.x("xdotool", "key", "--delay", "60", "m")
        time.sleep(0.3)
        self.x("xdotool", "key", "--delay", "60", "Right", "Right", "Down", "Return")
        moved = lambda: (lambda now: now["x"] > before["x"] and now["y"] > before["y"])(self.window_info(main))
        try:
            wait_for("the window to move with the arrow keys", moved, 3, 0.2)
        except Failure:
            fail(f"Move from the keyboard left the window at {self.window_info(main)}, where it was: {before}")

        # A right-click opens the window menu; its last entry opens the About box.
        self.x("xdotool", "mousemove", "--window", str(main), "40", "100", "click", "3")
        time.sleep(0.3)
        self.key(main, "Up", "Return")
        about = wait_for(f'the About box "{ABOUT_TITLE}"', lambda: self.find_window(ABOUT_TITLE), 5)
        owner = self.prop(about, "WM_TRANSIENT_FOR") or ""
        if f"0x{main:x}" not in owner:
            fail(f"the About box is not transient for the main window (0x{main:x}): {owner.strip()!r}")
        if "_NET_WM_WINDOW_TYPE_DIALOG" not in self.atoms(about, "_NET_WM_WINDOW_TYPE"):
            fail(f"the About box is typed {sorted(self.atoms(about, '_NET_WM_WINDOW_TYPE'))}")
        if about in self.client_list() and main not in self.client_list():
            fail("openbox lost the main window")
        about_actions = self.atoms(about, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
            if action in about_actions:
                fail(f"openbox allows {action} on the About box")
        # openbox offers every dialog a minimise button, and minimises the owner with it:
        # the About box comes back at once, and the main window with it.
        self.x("xdotool", "windowminimize", str(about))
        time.sleep(0.7)
        wait_for("both windows back from minimising the About box", lambda: all(
            self.wm_state(w) == "Normal" for w in (main, about)), 3, 0.2)
        self.key(about, "Escape")
        wait_for("the About box to close on Escape", lambda: not self.find_window(ABOUT_TITLE), 5)

        # The entry above About opens the Mars Time window: a normal window of its own,
        # resizable, which opens where it was left and at its size, in the next run too.
        left = None
        for run in range(2):
            if run == 1:
                self.end_with_escape(main)
                self.expect_quiet(NO_RUNTIME_FOLDER)
                self.start_program()
                main = wait_for(f'a window titled "{TITLE}" again', lambda: self.ensure_running(
                    "before its window appeared") or self.find_window(TITLE), 15)
                wait_for("openbox to list the window", lambda: main in self.client_list(), 5)
            self.x("xdotool", "mousemove", "--window", str(main), "40", "100", "click", "3")
            time.sleep(0.3)
            self.key(main, "Up", "Up", "Return")
            mars = wait_for(f'the window "{MARS_TIME_TITLE}"', lambda: self.find_window(MARS_TIME_TITLE), 5)
            wait_for("openbox to list the Mars Time window", lambda: mars in self.client_list(), 5)
            if run == 0:
                if self.atoms(mars, "_NET_WM_WINDOW_TYPE") != {"_NET_WM_WINDOW_TYPE_NORMAL"} or self.prop(
                        mars, "WM_TRANSIENT_FOR"):
                    fail(f"the Mars Time window is typed {sorted(self.atoms(mars, '_NET_WM_WINDOW_TYPE'))}, "
                         f"transient for {self.prop(mars, 'WM_TRANSIENT_FOR')!r}")
                if "_NET_WM_STATE_SKIP_TASKBAR" in self.atoms(mars, "_NET_WM_STATE"):
                    fail("the Mars Time window is kept off the task bar")
                mars_actions = self.atoms(mars, "_NET_WM_ALLOWED_ACTIONS")
                for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_CLOSE"):
                    if action not in mars_actions:
                        fail(f"openbox does not allow {action} on the Mars Time window: {sorted(mars_actions)}")
                if not re.search(r"Icon \(\d+ x \d+\)", self.prop(mars, "_NET_WM_ICON") or ""):
                    fail("the Mars Time window has no icon")
                # Opened the first time, it lies wholly on the screen, frame and all.
                frame = self.frame_of(mars)
                screen = self.screen_size()
                if frame[0] < 0 or frame[1] < 0 or frame[0] + frame[2] > screen[0] or frame[1] + frame[3] > screen[1]:
                    fail(f"the Mars Time window's frame (x, y, width, height) {frame} is not within the screen {screen}")
                # Beside the main window, to its right and level with its top, where
                # there is room, as here; not over it, where openbox would put it.
                owner = self.frame_of(main)
                if abs(frame[0] - (owner[0] + owner[2])) > 1 or abs(frame[1] - owner[1]) > 1:
                    fail(f"the Mars Time window's frame {frame} is not to the right of the main window's {owner}")
                self.x("xdotool", "windowsize", "--sync", str(mars), "820", "560")
                self.x("xdotool", "windowmove", "--sync", str(mars), "120", "90")
                time.sleep(0.3)
                left = self.window_info(mars)
                self.key(mars, "Escape")
                wait_for("the Mars Time window to close on Escape", lambda: not self.find_window(MARS_TIME_TITLE), 5)
            else:
                found = self.window_info(mars)
                if [found[k] for k in ("x", "y", "width", "height")] != [left[k] for k in ("x", "y", "width", "height")]:
                    fail(f"the Mars Time window left at {left} opened again at {found}")
        self.end_with_escape(main)
        self.expect_quiet(NO_RUNTIME_FOLDER)

    def frame_of(self, window):
        info = self.window_info(window)
        extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)", self.prop(window, "_NET_FRAME_EXTENTS") or "")
        if not extents:
            fail(f"the window manager gives 0x{window:x} no _NET_FRAME_EXTENTS")
        left, right, top, bottom = map(int, extents.groups())
        return (info["x"] - left, info["y"] - top, info["width"] + left + right, info["height"] + top + bottom)

    def screen_size(self):
        found = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", self.x("xdpyinfo").stdout.decode())
        return int(found.group(1)), int(found.group(2))

    def expect_quiet(self, expected=""):
        output = self.app_output()
        if output != expected:
            fail(f"selvane wrote {output!r} to its error output, expected {expected!r}")

    def wm_state(self, window):
        found = re.search(r"window state: (\w+)", self.prop(window, "WM_STATE") or "")
        return found.group(1) if found else None

    def client_list(self):
        text = self.x("xprop", "-root", "_NET_CLIENT_LIST", check=False).stdout.decode()
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", text)]

    def end_with_escape(self, window):
        self.x("xdotool", "windowfocus", "--sync", str(window))
        self.x("xdotool", "key", "Escape")
        self.expect_end("Escape on its window")

    def expect_end(self, what):
        sent = time.monotonic()
        try:
            status = self.app.wait(timeout=2.0)
        except subprocess.TimeoutExpired:
            fail(f"selvane was still running 2 s after {what}")
        if status != 0:
            fail(f"selvane ended with status {status} after {what}; its output: {self.app_output()!r}")
        print(f"ended {time.monotonic() - sent:.2f} s after {what} with status 0")

    # Through AT-SPI, as a screen reader reads the window.

    def probe(self, *args):
        result = run([self.options.atspi_python, self.options.atspi_probe, *args], timeout=15, env=self.env)
        return json.loads(result.stdout)

    def tree(self):
        return self.probe("dump")

    @staticmethod
    def node(tree, role, name=None):
        found = [n for n in tree if n["role"] == role and (name is None or n["name"] == name)]
        if not found:
            fail(f"no [{role}] {name or ''!r} in the accessible tree: "
                 + "; ".join(f"[{n['role']}] {n['name']!r}" for n in tree))
        return found[0]

    def clock_text(self, tree):
        labels = [n["name"] for n in tree if n["role"] == "label" and n["name"].startswith(CLOCK_NAME)]
        if len(labels) != 1:
            fail(f"expected one label with the time of sol, found {labels}")
        times = ["{:02d}:{:02d}:{:02d}".format(c["hours"], c["minutes"], c["seconds"]) for c in self.candidates()]
        shown = labels[0][len(CLOCK_NAME):]
        if shown not in times:
            fail(f"the clock reads {labels[0]!r}, expected one of {', '.join(times)}")
        return shown

    def next_tick(self, shown):
        def changed():
            now = self.clock_text(self.tree())
            return now if now != shown else None

        return wait_for(f"the clock to move on from {shown}", changed, 5, 0.3)

    def check_tree(self, tree):
        window = self.node(tree, "dialog", TITLE)
        for node in tree:
            if node["role"] in ("image", "icon"):
                fail(f"a picture is in the accessible tree: {node}")
            if node["role"] in ("label", "text", "push button", "radio button") and not node["name"]:
                fail(f"a nameless [{node['role']}] is in the accessible tree at {node['path']}")
        radios = [n for n in tree if n["role"] == "radio button"]
        names = [n["name"] for n in radios]
        if names != list(MODES):
            fail(f"the radio buttons are {names}, expected {list(MODES)}")
        groups = {n["path"].rsplit("/", 1)[0] for n in radios}
        if len(groups) != 1 or self.node_at(tree, groups.pop())["role"] not in ("panel", "grouping", "filler"):
            fail(f"the radio buttons are not one group: {[n['path'] for n in radios]}")
        if ["checked" in n["states"] for n in radios] != [True, False, False]:
            fail(f"checked radio buttons: {[n['name'] for n in radios if 'checked' in n['states']]}")
        group = self.node_at(tree, radios[0]["path"].rsplit("/", 1)[0])
        if group["name"] != "Clock mode":
            fail(f"the radio group is named {group['name']!r}, expected 'Clock mode'")
        for field in ("Sol", "Month", "Year", "Weeksol", "Mars Sol Date"):
            states = self.node(tree, "text", field)["states"]
            if "read only" not in states or "editable" in states:
                fail(f"the {field} field is not read-only text: {states}")
        back = self.node(tree, "push button", "Back to Earth")
        if "focusable" not in back["states"]:
            fail("Back to Earth is not focusable")
        if "ends selvane" not in back["description"].lower():
            fail(f"Back to Earth's description {back['description']!r} does not say that it ends Selvane")
        return window

    def count_events(self, seconds):
        """What a screen reader hears while nothing but the time changes: the clock once
        a tick, a date field only when its value changes."""
        events = self.probe("events", str(seconds))
        clock = [e for e in events if e["type"] == "object:property-change:accessible-name"
                 and e["name"].startswith(CLOCK_NAME)]
        names = [e["name"] for e in clock]
        if len(set(names)) != len(names):
            fail(f"the clock told the same time twice: {names}")
        if not seconds - 2 <= len(clock) <= seconds + 1:
            fail(f"the clock told {len(clock)} times in {seconds} s")
        inserted = {}
        for e in events:
            if e["type"] == "object:text-changed:delete":
                inserted[e["name"]] = e["detail"]
            elif e["type"] == "object:text-changed:insert" and inserted.pop(e["name"], None) == e["detail"]:
                fail(f"the {e['name']} field was written again with its own text {e['detail']!r}")
        others = [e for e in events if e not in clock and not e["type"].startswith("object:text-changed")]
        if others:
            fail(f"events while nothing but the time changed: {others}")
        return len(events)

    @staticmethod
    def node_at(tree, path):
        return next(n for n in tree if n["path"] == path)

    def wait_for_application(self):
        return wait_for("the window in the accessibility tree", lambda: self.ensure_running(
            "before its window appeared") or self.dialog_tree(TITLE), 15, 0.3)

    def dialog_tree(self, title):
        try:
            tree = self.tree()
        except Failure as error:
            self.last_error = error
            return None
        return tree if any(n["role"] == "dialog" and n["name"] == title for n in tree) else None

    # The Mars Time window.

    def try_map(self, window):
        """The day/night map fills much of the window's lower half: its sunlit ground is orange."""
        width, height, rows = self.screenshot(window, f"mars-time-{len(self.shots)}")
        ground = sum(1 for row in rows[height // 2:] for r, g, b in row if r > 150 and 80 < g < 150 and b < 110)
        if ground < width * height // 20:
            self.last_error = f"the Mars Time window shows little or no sunlit map ({ground} orange pixels)"
            return False
        return True

    def standard_at(self, clock):
        key = ("standard", clock)
        if key not in self.expected:
            result = run([self.options.selvane_date, "--at", str(clock), "--standard", "--json"])
            self.expected[key] = json.loads(result.stdout)["standard"]
        return self.expected[key]

    @staticmethod
    def clock_of_hours(hours):
        seconds = int(hours * 3600) % 86400
        return f"{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"

    def open_mars_time(self, window):
        """Opens the Mars Time window with the main window's action for the menu entry."""
        self.probe("act", window["path"], "Mars Time...")
        return wait_for(f'the window "{MARS_TIME_TITLE}"', lambda: self.mars_time_tree(), 5, 0.3)

    def mars_time_tree(self):
        try:
            tree = self.tree()
        except Failure as error:
            self.last_error = error
            return None
        return tree if any(n["name"] == MARS_TIME_TITLE and "/" not in n["path"] for n in tree) else None

    def check_mars_time(self, tree, focus=True):
        """The readouts as a screen reader hears them: MTC as selvane-date has it, and the
        two landers' sols as their published clocks count them."""
        top = next(n for n in tree if n["name"] == MARS_TIME_TITLE and "/" not in n["path"])
        inside = [n for n in tree if n["path"].startswith(top["path"] + "/")]
        names = [n["name"] for n in inside if n["role"] in ("label", "table row")]
        elapsed = int(time.monotonic() - self.started) + 2
        clocks = [START_CLOCK + s for s in range(elapsed + 1)]
        mtc = [n for n in names if n.startswith("MTC ")]
        wanted = ["MTC " + self.clock_of_hours(self.standard_at(c)["mtc_hours"]) for c in clocks]
        if len(mtc) != 1 or mtc[0] not in wanted:
            fail(f"the Mars Time window reads {mtc}, expected one of {wanted}")
        for lander, start in MISSION_CLOCKS.items():
            sols = {int((c + TT_MINUS_UTC_2024 - 946728000 - start) // 88775.244) for c in clocks}
            rows = [n for n in names if n.startswith(lander + ", sol ")]
            match = re.fullmatch(re.escape(lander) + r", sol (\d+), \d\d:\d\d:\d\d, LTST \d\d:\d\d:\d\d, "
                                 r"Sun \d+\.\d\u00b0 (up|down)(, sunrise .+)?(, sunset .+)?", rows[0]) if rows else None
            if not match or int(match.group(1)) not in sols:
                fail(f"the Mars Time window reads {rows} for {lander}, expected sol {sorted(sols)}")
        nameless = [n for n in inside if n["role"] in ("label", "text", "list item", "check box", "list",
                                                       "table", "table row", "table cell", "table column header")
                    and not n["name"]]
        if nameless:
            fail(f"nameless nodes in the Mars Time window: {nameless}")
        if top["role"] != "frame":
            fail(f"the Mars Time window is a {top['role']!r}, not a frame")
        # The landers to tick are check boxes, ticked or not; the captions are no nodes of
        # their own, since each readout's name says its caption.
        landers = [n for n in inside if n["role"] == "check box"]
        if len(landers) != 10 or [n["name"] for n in landers if "checked" in n["states"]] != list(MISSION_CLOCKS):
            fail(f"the chosen landers are {[(n['name'], n['states']) for n in landers]}, "
                 f"expected ten check boxes, {list(MISSION_CLOCKS)} checked")
        if any(n["name"] in ("UTC", "MTC", "Mars Year") for n in inside):
            fail(f"a caption is read apart from its readout: {[n['name'] for n in inside if n['role'] == 'label']}")
        # The landers' table: a row of column headers, a row of cells for each lander.
        tables = [n for n in inside if n["role"] == "table"]
        rows = [n for n in inside if n["role"] == "table row"]
        headers = [n["name"] for n in inside if n["role"] == "table column header"]
        cells = [n for n in inside if n["role"] == "table cell"]
        if len(tables) != 1 or len(rows) != 3 or headers[:2] != ["Lander", "Sol"] or len(cells) != 14:
            fail(f"the landers' table reads as {len(tables)} tables, {len(rows)} rows, headers {headers}, "
                 f"{len(cells)} cells")
        # (A headless compositor activates no window: there nothing has the focus.)
        focused = [n["name"] for n in inside if "focused" in n["states"]]
        if focus and focused[:1] != ["Landers shown in the table and on the map"]:
            fail(f"the Mars Time window opens with the focus on {focused}, not on the list of landers")
        maps = [n for n in inside if n["name"] == "Day and night map of Mars"]
        if not maps or not maps[0]["description"].startswith("The Sun is overhead at "):
            fail(f"the map has no description of where the Sun is: {maps}")
        return mtc[0]

    def run_atspi(self):
        self.start_display()
        self.start_accessibility_bus()
        self.start_program()
        tree = self.wait_for_application()
        self.check_tree(tree)
        first = self.clock_text(tree)
        second = self.next_tick(first)
        heard = self.count_events(10)

        # A click on the third mode button, as a screen reader's user gives it.
        slow = self.node(tree, "radio button", MODES[2])
        self.probe("act", slow["path"], "Press")
        wait_for("the third mode to be checked", lambda: [
            "checked" in n["states"] for n in self.tree() if n["role"] == "radio button"] == [False, False, True], 5)

        # The Mars Time window runs beside the main one, whose clock goes on; closing the
        # main window ends both.
        mars_tree = self.open_mars_time(self.node(tree, "dialog", TITLE))
        mars = self.check_mars_time(mars_tree)
        main_clock = lambda: [n["name"] for n in self.tree() if n["role"] == "label" and n["name"].startswith(CLOCK_NAME)]
        before = main_clock()
        wait_for("the main window's clock to tick beside the Mars Time window", lambda: main_clock() != before, 5, 0.3)

        # All ten landers ticked through their check boxes' action; with the focus on the
        # list, a reader hears nothing of the window's every second, only the main
        # window's clock.
        for box in [n for n in mars_tree if n["role"] == "check box" and "checked" not in n["states"]]:
            self.probe("act", box["path"], "Toggle")
        wait_for("ten landers in the table", lambda: len(
            [n for n in self.tree() if n["role"] == "table row"]) == 11, 5, 0.3)
        events = self.probe("events", "10")
        others = [e for e in events if not (e["name"] or "").startswith(CLOCK_NAME)]
        if len(events) > 20 or others:
            fail(f"{len(events)} events in 10 s with ten landers shown, {len(others)} of the Mars Time window: "
                 f"{others[:5]}")
        mars_heard = len(events)

        self.probe("act", self.node(tree, "push button", "Back to Earth")["path"], "Press")
        self.expect_end("a press on Back to Earth through AT-SPI")
        print(f"clock {first} then {second} through AT-SPI; {heard} events in 10 s; {mars}; "
              f"{mars_heard} events in 10 s beside the Mars Time window with ten landers")

    def run_wayland(self):
        self.start_compositor()
        self.start_accessibility_bus()
        self.start_program()
        tree = self.wait_for_application()
        window = self.check_tree(tree)
        if tuple(window["size"] or ()) != CLIENT_SIZE:
            fail(f"the window is {window['size']}, expected {list(CLIENT_SIZE)}")
        protocol = open(self.protocol_log, errors="replace").read()
        if f'set_title("{TITLE}")' not in protocol:
            fail("the compositor was never given the window's title")
        first = self.clock_text(tree)
        second = self.next_tick(first)

        # No pointer or keyboard reaches a headless compositor from outside: the window
        # menu's About entry comes as the window's accessible action instead.
        self.probe("act", window["path"], "About Selvane...")
        about_tree = wait_for(f'the About box "{ABOUT_TITLE}"', lambda: self.dialog_tree(ABOUT_TITLE), 5, 0.3)
        about = self.node(about_tree, "dialog", ABOUT_TITLE)
        inside = [n for n in about_tree if n["path"].startswith(about["path"] + "/")]
        # Each line a text of its own, named by what it says.
        lines = [n["name"] for n in inside if n["role"] == "label"]
        if len(lines) != 3 or not all(lines) or lines[0] != "Selvane v0.91":
            fail(f"the About box does not hold its three credit lines: {inside}")
        third = self.next_tick(second)
        ok = self.node(inside, "push button", "OK")
        self.probe("act", ok["path"], "Press")
        wait_for("the About box to close", lambda: not any(
            n["role"] == "dialog" and n["name"] == ABOUT_TITLE for n in self.tree()), 5, 0.3)

        mars = self.check_mars_time(self.open_mars_time(window), focus=False)
        if f'set_title("{MARS_TIME_TITLE}")' not in open(self.protocol_log, errors="replace").read():
            fail("the compositor was never given the Mars Time window's title")

        # The compositor's socket is the display: a second start there ends at once.
        status, errors = self.start_again(self.env)
        if status != 0 or errors:
            fail(f"a second selvane on the compositor ended with status {status} and {errors!r}")
        self.ensure_running("after a second start")

        self.probe("act", self.node(self.tree(), "push button", "Back to Earth")["path"], "Press")
        self.expect_end("a press on Back to Earth through AT-SPI")
        self.expect_quiet()
        print(f"clock {first}, {second}, {third} under Wayland; {mars}")

    # One window per session and display, and the end when the display goes away.

    def start_again(self, env):
        """Starts selvane once more and returns its status and error output."""
        result = run([self.options.selvane], timeout=10, check=False, env=self.program_env(env))
        return result.returncode, result.stderr.decode(errors="replace")

    def start_other_display(self):
        return f":{display.start_xvfb(self.children, (640, 480), 'Xvfb (other)')}"

    def run_instance(self):
        self.start_display()
        self.start_window_manager()
        self.start_program()
        main = wait_for(f'a window titled "{TITLE}"', lambda: self.ensure_running("before its window appeared")
                        or self.find_window(TITLE), 15)
        wait_for("openbox to list the window", lambda: main in self.client_list(), 5)

        # A second start on the same display brings the minimised window back to the
        # front and ends with status 0, opening nothing.
        self.x("xdotool", "windowminimize", str(main))
        wait_for("the window to be minimised", lambda: self.wm_state(main) == "Iconic", 5)
        status, errors = self.start_again(self.env)
        if status != 0 or errors:
            fail(f"the second selvane ended with status {status} and {errors!r}, expected 0 and nothing")
        wait_for("the first window back from minimised", lambda: self.wm_state(main) == "Normal", 5)
        wait_for("the first window to be the active one", lambda: f"0x{main:x}" in (self.x(
            "xprop", "-root", "_NET_ACTIVE_WINDOW", check=False).stdout.decode()), 5)
        windows = self.x("xdotool", "search", "--name", "^" + re.escape(TITLE) + "$", check=False).stdout.split()
        if len(windows) != 1:
            fail(f"{len(windows)} windows titled {TITLE!r} after the second start")
        self.ensure_running("after the second start")

        # Another display of the same session has a window of its own.
        other = dict(self.env, DISPLAY=self.start_other_display())
        elsewhere = self.children.start("selvane (other display)", [self.options.selvane],
                                        env=self.program_env(other), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
        wait_for(f"a window on the other display {other['DISPLAY']}", lambda: run(
            ["xdotool", "search", "--name", "^" + re.escape(TITLE) + "$"], check=False, env=other).stdout.strip()
            or (elsewhere.poll() is not None and fail(f"selvane on the other display ended with status "
                                                      f"{elsewhere.returncode}")), 15)
        self.children.stop(elsewhere)

        # A running copy that is stopped (kill -STOP) does not hold the next start up: it
        # waits about a second, says in one line why, and opens a window of its own.
        os.kill(self.app.pid, signal.SIGSTOP)
        try:
            asked = time.monotonic()
            second = self.children.start("selvane (second)", [self.options.selvane], env=self.program_env(self.env),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            wait_for("a window of its own beside the stopped one", lambda: len(self.x(
                "xdotool", "search", "--name", "^" + re.escape(TITLE) + "$", check=False).stdout.split()) == 2
                or (second.poll() is not None and fail(f"the second selvane ended with status {second.returncode}")),
                15)
            waited = time.monotonic() - asked
        finally:
            os.kill(self.app.pid, signal.SIGCONT)
        self.children.stop(second)
        said = second.stderr.read().decode(errors="replace")
        if said != NOT_ANSWERING + "\n":
            fail(f"the start beside a stopped copy said {said!r}, expected {NOT_ANSWERING!r}")
        self.ensure_running("after it was stopped and continued")

        # A crash leaves the socket behind; the next start is not stopped by it.
        self.app.kill()
        self.app.wait()
        runtime = self.env["XDG_RUNTIME_DIR"]
        left = glob.glob(os.path.join(runtime, "selvane-*.socket"))
        if not left:
            fail(f"no socket in {runtime} while selvane ran: {os.listdir(runtime)}")
        self.start_program()
        wait_for(f'a new window after the crash', lambda: self.ensure_running("after a crash left its socket")
                 or self.find_window(TITLE), 15)

        # The display goes away under the window: one line, and status 1.
        expected = f"selvane: lost the connection to the X display ':{self.display_number}'"
        self.expect_end_with_server("Xvfb", "X server", expected)

        # The same when the Wayland compositor goes away.
        self.start_compositor()
        self.start_program()
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"],
                              "selvane-wayland-" + self.env["WAYLAND_DISPLAY"] + ".socket")
        wait_for("selvane on the compositor", lambda: self.ensure_running("on the compositor")
                 or os.path.exists(socket), 15)
        time.sleep(0.5)
        on_wayland = f"selvane: lost the connection to the Wayland display '{self.env['WAYLAND_DISPLAY']}'"
        self.expect_end_with_server("weston", "compositor", on_wayland)
        print(f"second start: status 0, the first window in front; beside a stopped copy a window of its own "
              f"after {waited:.1f} s; {expected}; {on_wayland}")

    def expect_end_with_server(self, name, what, expected):
        """Stops the display server started as NAME under the running window, which must
        then end at once with status 1 and the one line EXPECTED."""
        self.children.stop(self.children.find(name))
        try:
            status = self.app.wait(timeout=5)
        except subprocess.TimeoutExpired:
            fail(f"selvane was still running 5 s after its {what} ended")
        if status != 1 or self.app_output() != expected:
            fail(f"selvane ended with status {status} and {self.app_output()!r} when its {what} went away; "
                 f"expected 1 and {expected!r}")

    def try_clock(self, window):
        picture = self.screenshot(window, f"main-{len(self.shots)}")
        try:
            return self.check_clock(picture, "main window")
        except Failure as error:
            self.last_error = error
            return None

    def keep_screenshots(self, directory):
        os.makedirs(directory, exist_ok=True)
        for name, picture in self.shots:
            write_png(os.path.join(directory, name + ".png"), picture)

    def close(self):
        """Stops everything, and fails when something had escaped the stopping."""
        self.children.stop_all()
        strays = self.children.stop_strays()
        remove_faketime_leftovers(self.faketime_before)
        shutil.rmtree(self.workdir, ignore_errors=True)
        if strays:
            fail("still running after every process started was stopped: " + ", ".join(strays))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--mode", choices=sorted(TOOLS), default="x11")
    parser.add_argument("--selvane", required=True)
    parser.add_argument("--selvane-date", required=True)
    parser.add_argument("--bitmaps", required=True, help="the folder of digit0.bmp .. digit9.bmp")
    parser.add_argument("--atspi-python", default="/usr/bin/python3",
                        help="a Python that has pyatspi, for atspi_probe.py")
    parser.add_argument("--atspi-probe", default=os.path.join(os.path.dirname(__file__), "atspi_probe.py"))
    parser.add_argument("--screenshots", help="keep the screenshots here, as PNG, on failure")
    parser.add_argument("--always-keep", action="store_true", help="keep the screenshots on success too")
    options = parser.parse_args()

    session = None
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, _on_signal)
    signal.signal(signal.SIGALRM, _on_alarm)
    signal.alarm(BUDGET)
    started = time.monotonic()
    try:
        check_tools(options.mode)
        session = Session(options)
        atexit.register(session.children.stop_all)
        getattr(session, f"run_{options.mode}")()
        session.close()
        if options.always_keep and options.screenshots:
            session.keep_screenshots(options.screenshots)
        print(f"{options.mode}: passed in {time.monotonic() - started:.1f} s")
        return 0
    except Failure as error:
        message = str(error)
        last = getattr(session, "last_error", None)
        if last and str(last) not in message:
            message += f" (last reading: {last})"
        print(f"FAIL ({options.mode}): {message}", file=sys.stderr)
        if session and options.screenshots:
            session.keep_screenshots(options.screenshots)
            if session.shots:
                print(f"screenshots kept in {options.screenshots}", file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        if session:
            try:
                session.close()
            except Failure:
                pass


if __name__ == "__main__":
    sys.exit(main())
