#!/bin/sh
# Starts the window from a build directory. Where no display can be reached, says
# so in one line and shows the same clock in the terminal instead.
set -u
build=${1:?usage: run.sh BUILD_DIR}
window="$build/app/selvane"
terminal="$build/tools/selvane-date/selvane-date"

fallback() {
    echo "selvane: the window needs a display; showing the Martian clock in this terminal instead (Ctrl-C ends it)"
    exec "$terminal" --watch
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    fallback
fi

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
"$window" 2>"$errors"
status=$?
if [ "$status" -eq 1 ] && grep -q 'cannot open a display' "$errors"; then
    rm -f "$errors"
    fallback
fi
cat "$errors" >&2
exit "$status"
