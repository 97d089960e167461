#!/bin/sh
# The window with the computer's clock before the calendar's first sol: one line on
# standard error and status 1, before any window opens (on the offscreen platform a
# window would stay open until the timeout).
set -u
selvane=${1:?usage: clock_before_calendar.sh SELVANE}
# libfaketime comes in ahead of a sanitizer's run-time in a sanitized build.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
export ASAN_OPTIONS
errors=$(mktemp)
# A runtime folder of the run's own, as a session has: without one Qt makes
# /tmp/runtime-USER and leaves it.
runtime=$(mktemp -d)
trap 'rm -f "$errors"; rm -rf "$runtime"' EXIT INT TERM
# libfaketime comes in by LD_PRELOAD, not through the faketime command: that command
# makes a semaphore named after its process id and leaves it behind when it is killed,
# and a later faketime that gets the same id refuses to start ("sem_open: File exists",
# status 1), which a busy machine, cycling through process ids, meets now and then.
preload=""
for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    [ -f "$candidate" ] && { preload=$candidate; break; }
done
[ -n "$preload" ] || { echo "libfaketime.so.1 not found: install the faketime package (scripts/deps.sh)"; exit 1; }
# The wall clock stands still at that moment (a loaded machine may start the program a
# second late); the monotonic clock runs, for whatever waits on it. File times stay
# real, or fontconfig takes its cache for stale and rewrites it under a lock. Only the
# program's clock is set, not timeout's.
# English, and German chosen by LANGUAGE alone, with no locale at all: the line comes
# from the window's catalogue, as selvane-date's comes from its own.
# A locale's name alone (LANG), which the machine need not have generated, chooses the
# language as well.
check() {
    language=$1
    expected=$2
    output=$(env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE "$language" TZ=UTC XDG_RUNTIME_DIR="$runtime" \
        QT_QPA_PLATFORM=offscreen timeout 20 \
        env LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD }$preload" FAKETIME='1850-01-01 00:00:00' \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 "$selvane" 2>"$errors")
    status=$?
    if [ "$status" -ne 1 ]; then
        echo "$language: status $status, not 1"; cat "$errors"; exit 1
    fi
    if [ -n "$output" ]; then
        echo "$language: standard output is not empty: '$output'"; exit 1
    fi
    if [ "$(cat "$errors")" != "$expected" ]; then
        echo "$language: standard error is not the one line expected:"; cat "$errors"; exit 1
    fi
    echo "ok: $expected"
}
check LANGUAGE= "selvane: the computer's clock reads 1850-01-01 00:00:00 UTC (@-3786825600), which is before the calendar's first sol, 1873-12-30 12:59:23 UTC (@-3029569237)"
check LANGUAGE=de "selvane: die Uhr des Computers zeigt 1850-01-01 00:00:00 UTC (@-3786825600), das liegt vor dem ersten Sol des Kalenders, 1873-12-30 12:59:23 UTC (@-3029569237)"
check LANG=de_DE.UTF-8 "selvane: die Uhr des Computers zeigt 1850-01-01 00:00:00 UTC (@-3786825600), das liegt vor dem ersten Sol des Kalenders, 1873-12-30 12:59:23 UTC (@-3029569237)"
check LANG=fr_FR.UTF-8 "selvane: l'horloge de l'ordinateur indique 1850-01-01 00:00:00 UTC (@-3786825600), ce qui est antérieur au premier sol du calendrier, 1873-12-30 12:59:23 UTC (@-3029569237)"
