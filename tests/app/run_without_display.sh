#!/bin/sh
# make run without a display: one line saying why, then the clock in the terminal.
set -u
build=${1:?usage: run_without_display.sh BUILD_DIR SOURCE_DIR}
source=${2:?usage: run_without_display.sh BUILD_DIR SOURCE_DIR}
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$source/scripts/run.sh" "$build" 2>&1 | head -3)
first=$(printf '%s\n' "$output" | sed -n 1p)
second=$(printf '%s\n' "$output" | sed -n 2p)
case "$first" in
    "selvane: the window needs a display;"*) ;;
    *) echo "run.sh without a display said first: '$first'"; exit 1 ;;
esac
case "$second" in
    *"Mars Sol Date"*) ;;
    *) echo "run.sh without a display did not show the terminal clock; second line: '$second'"; exit 1 ;;
esac
echo "ok: $first"
