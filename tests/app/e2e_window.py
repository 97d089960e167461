#!/usr/bin/env python3
"""Runs the real selvane window on a virtual X server with its clock fixed by libfaketime,
and checks what a user would see: the window, the clock digits read back from a screenshot,
the date fields, the About box from the system menu, and how the program ends."""

import argparse
import glob
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TITLE = "Selvane v0.91 (to be checked)"
ABOUT_TITLE = "About Selvane v0.91"
CLIENT_SIZE = (378, 312)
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
    "Xvfb": "xvfb",
    "xdotool": "xdotool",
    "xwininfo": "x11-utils",
    "import": "imagemagick",
    "xclip": "xclip",
}


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def run(args, timeout=10, check=True, **kwargs):
    try:
        result = subprocess.run(args, capture_output=True, timeout=timeout, **kwargs)
    except subprocess.TimeoutExpired:
        fail(f"{' '.join(args)} did not finish within {timeout} s")
    if check and result.returncode != 0:
        fail(f"{' '.join(args)} failed with status {result.returncode}: {result.stderr.decode(errors='replace').strip()}")
    return result


def wait_for(what, predicate, timeout, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def find_libfaketime():
    candidates = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1")) + sorted(
        glob.glob("/usr/lib/faketime/libfaketime.so.1"))
    if not candidates:
        fail("libfaketime.so.1 not found: install the faketime package (scripts/deps.sh)")
    return candidates[0]


def check_tools():
    missing = [f"{tool} (package {package})" for tool, package in TOOLS.items() if not shutil.which(tool)]
    if missing:
        fail("missing tools: " + ", ".join(missing) + "; run scripts/deps.sh")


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
        self.xvfb = None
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

    # The X server and the program.

    def start_display(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                fail("Xvfb did not start")
            part = os.read(read_end, 16)
            if not part:
                fail("Xvfb did not report its display number")
            number += part
        os.close(read_end)
        display = ":" + number.decode().strip()
        runtime = os.path.join(self.workdir, "runtime")
        os.mkdir(runtime, 0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "FAKETIME", "WAYLAND"))}
        env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb", TZ="UTC")
        self.env = env

    def start_program(self):
        env = dict(self.env)
        preload = find_libfaketime()
        env.update(
            LD_PRELOAD=" ".join(filter(None, [env.get("LD_PRELOAD"), preload])),
            # "@" starts the clock at that moment and lets it run; a frozen clock would stall Qt's timers.
            FAKETIME="@" + START,
            FAKETIME_DONT_FAKE_MONOTONIC="1",
            # A sanitizer build has to tolerate libfaketime ahead of its runtime.
            ASAN_OPTIONS=":".join(filter(None, [env.get("ASAN_OPTIONS"), "verify_asan_link_order=0"])))
        self.started = time.monotonic()
        self.app = subprocess.Popen([self.options.selvane], env=env, stdout=subprocess.DEVNULL,
                                    stderr=open(self.app_log, "wb"))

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

    def run(self):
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

        self.key(main, "shift+F10")
        time.sleep(0.3)
        self.key(main, "Down", "Down", "Down", "Return")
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

        self.x("xdotool", "windowfocus", "--sync", str(main))
        self.x("xdotool", "key", "Escape")
        sent = time.monotonic()
        try:
            status = self.app.wait(timeout=1.0)
        except subprocess.TimeoutExpired:
            fail("selvane was still running 1 s after Escape on its window")
        if status != 0:
            fail(f"selvane ended with status {status} after Escape; its output: {self.app_output()!r}")
        print(f"clock {first} then {second}; ended {time.monotonic() - sent:.2f} s after Escape with status 0")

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
        for process in (self.app, self.xvfb):
            if process and process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(self.workdir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--selvane", required=True)
    parser.add_argument("--selvane-date", required=True)
    parser.add_argument("--bitmaps", required=True, help="the folder of digit0.bmp .. digit9.bmp")
    parser.add_argument("--screenshots", help="keep the screenshots here, as PNG, on failure")
    parser.add_argument("--always-keep", action="store_true", help="keep the screenshots on success too")
    options = parser.parse_args()

    session = None
    try:
        check_tools()
        session = Session(options)
        session.run()
        if options.always_keep and options.screenshots:
            session.keep_screenshots(options.screenshots)
        return 0
    except Failure as error:
        message = str(error)
        last = getattr(session, "last_error", None)
        if last and str(last) not in message:
            message += f" (last reading: {last})"
        print(f"FAIL: {message}", file=sys.stderr)
        if session and options.screenshots:
            session.keep_screenshots(options.screenshots)
            print(f"screenshots kept in {options.screenshots}", file=sys.stderr)
        return 1
    finally:
        if session:
            session.close()


if __name__ == "__main__":
    sys.exit(main())
