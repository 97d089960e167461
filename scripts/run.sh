#!/bin/sh
# Starts the window from a build directory. Where it cannot open a display, its own
# line says why, and the same clock runs in the terminal instead.
set -u
build=${1:?usage: run.sh BUILD_DIR}
window="$build/app/selvane"
terminal="$build/tools/selvane-date/selvane-date"

# The window's standard error is held in a variable rather than a file, so that an
# interrupted run leaves nothing behind; its standard output goes straight through.
exec 3>&1
errors=$("$window" 2>&1 1>&3 3>&-)
status=$?
exec 3>&-
[ -z "$errors" ] || printf '%s\n' "$errors" >&2
if [ "$status" -eq 1 ] && printf '%s\n' "$errors" \
    | grep -Eq '^selvane: cannot (open (a|the X) display|reach the Wayland display|start the Qt platform)'; then
    echo "selvane: the window needs a display; showing the Martian clock in this terminal instead (Ctrl-C ends it)"
    exec "$terminal" --watch
fi
exit "$status"
