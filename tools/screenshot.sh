#!/bin/sh
# Takes a picture of the Selvane window at a fixed moment, on a virtual X server of its own.
# Usage: tools/screenshot.sh BUILD_DIR OUTPUT.png ["YYYY-MM-DD hh:mm:ss" UTC]
# The server runs no window manager, so the picture is the client area without a frame.
set -eu
build=${1:?usage: screenshot.sh BUILD_DIR OUTPUT.png [\"YYYY-MM-DD hh:mm:ss\"]}
output=${2:?usage: screenshot.sh BUILD_DIR OUTPUT.png [\"YYYY-MM-DD hh:mm:ss\"]}
moment=${3:-2024-03-01 12:00:00}
program="$build/app/selvane"

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null 2>&1 || { echo "screenshot: $tool is missing; run scripts/deps.sh" >&2; exit 1; }
done
[ -x "$program" ] || { echo "screenshot: $program is not built" >&2; exit 1; }
faketime_lib=""
for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    [ -f "$candidate" ] && { faketime_lib=$candidate; break; }
done
[ -n "$faketime_lib" ] || { echo "screenshot: libfaketime is missing; run scripts/deps.sh" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
mkdir -m 700 "$work/runtime"

# "@" starts the clock at that moment and lets it run, so the window's timer ticks as usual;
# file times stay real, or fontconfig would take its cache for stale and rewrite it.
env -u QT_SCALE_FACTOR XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb TZ=UTC \
    LD_PRELOAD="$faketime_lib" FAKETIME="@$moment" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 \
    "$program" 2>"$work/selvane.log" &
app_pid=$!

tries=0
until window=$(xdotool search --onlyvisible --name '^Selvane v' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$app_pid" 2>/dev/null; then
        echo "screenshot: the Selvane window did not appear" >&2
        cat "$work/selvane.log" >&2
        exit 1
    fi
    sleep 0.1
done
# Let it paint its first frame.
sleep 0.5
import -window "$window" "png:$output"
echo "screenshot: $output"
