#!/bin/sh
# Takes a picture of the Selvane window, or of the Mars Time window opened from its menu,
# at a fixed moment, on a virtual X server of its own.
# Usage: tools/screenshot.sh BUILD_DIR OUTPUT.png [MOMENT [WINDOW]]
# WINDOW is main (the default) or mars-time, with its map; mars-time-orbits and
# mars-time-sun-path show the orbits or the Sun's path in the map's place, chosen from
# the keyboard as a person would. MOMENT is what `date -d` reads ("2024-03-01 12:00:00", the default), in TZ's local
# time (UTC when TZ is not set) unless it names its own zone. The clock stands still
# at that moment, and the picture is drawn in English with the faces of
# tests/support/fonts.conf, so that the same command makes the same picture, byte for
# byte, on every machine with the project's packages. The server runs no window
# manager, so the picture is the client area without a frame.
set -eu
usage='usage: screenshot.sh BUILD_DIR OUTPUT.png [MOMENT [main | mars-time | mars-time-orbits | mars-time-sun-path]]'
build=${1:?$usage}
output=${2:?$usage}
moment=${3:-2024-03-01 12:00:00}
which=${4:-main}
case $which in
main | mars-time | mars-time-orbits | mars-time-sun-path) ;;
*) echo "screenshot: unknown window \"$which\"; $usage" >&2; exit 2 ;;
esac
program="$build/app/selvane"

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null 2>&1 || { echo "screenshot: $tool is missing; run scripts/deps.sh run test" >&2; exit 1; }
done
[ -x "$program" ] || { echo "screenshot: $program is not built" >&2; exit 1; }
faketime_lib=""
for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    [ -f "$candidate" ] && { faketime_lib=$candidate; break; }
done
[ -n "$faketime_lib" ] || { echo "screenshot: libfaketime is missing; run scripts/deps.sh run test" >&2; exit 1; }
fonts=$(cd "$(dirname "$0")/../tests/support" && pwd)/fonts.conf

# The rest runs on an X server of its own, which with-display stops at the end.
if [ -z "${SCREENSHOT_ON_OWN_DISPLAY:-}" ]; then
    SCREENSHOT_ON_OWN_DISPLAY=1 exec "$(dirname "$0")/../tests/support/with-display" --size 1280x1024 \
        sh "$0" "$@"
fi

work=$(mktemp -d)
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        # libfaketime's shared memory and semaphore, which only a program that ends by
        # itself removes; they are named after the process that made them.
        rm -f "/dev/shm/faketime_shm_$app_pid" "/dev/shm/sem.faketime_sem_$app_pid"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"

# libfaketime holds the clock, the monotonic one too, at the moment: the window's timer
# never fires, so the picture shows that moment to the second however long the window
# takes to paint. File times stay real, or fontconfig would take its cache for stale
# and rewrite it.
zone=${TZ:-UTC}
seconds=$(TZ="$zone" date -d "$moment" +%s) || { echo "screenshot: '$moment' is not a moment; $usage" >&2; exit 2; }
# libfaketime reads its moment in the local time.
local_moment=$(TZ="$zone" date -d "@$seconds" '+%Y-%m-%d %H:%M:%S')
# A config folder of its own, so that the Mars Time window shows its first landers.
env -u QT_SCALE_FACTOR -u LANGUAGE LC_ALL=C.UTF-8 FONTCONFIG_FILE="$fonts" \
    XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb TZ="$zone" \
    LD_PRELOAD="$faketime_lib" FAKETIME="$local_moment" FAKETIME_DONT_FAKE_MONOTONIC=0 \
    NO_FAKE_STAT=1 "$program" 2>"$work/selvane.log" &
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
if [ "$which" != main ]; then
    # The window menu's entry above About.
    sleep 0.5
    xdotool windowfocus --sync "$window" key --delay 150 shift+F10 Down Down Down Return
    tries=0
    until window=$(xdotool search --onlyvisible --name '^Mars Time$' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || { echo "screenshot: the Mars Time window did not appear" >&2; exit 1; }
        sleep 0.1
    done
    # The view's radio button, reached by its shortcut and pressed with Space: the click
    # that the shortcut itself animates waits for a timer, which the held clock never fires.
    case $which in
    mars-time-orbits) sleep 0.3; xdotool windowfocus --sync "$window" key --delay 150 alt+o space ;;
    mars-time-sun-path) sleep 0.3; xdotool windowfocus --sync "$window" key --delay 150 alt+s space ;;
    esac
fi
# Let it paint its first frame.
sleep 0.8
# Without the times ImageMagick would write into the file.
import -window "$window" -define png:exclude-chunks=date,time "png:$output"
echo "screenshot: $output"
