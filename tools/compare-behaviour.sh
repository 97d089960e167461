#!/bin/bash
# Compares two release builds: selvane-date over some four thousand generated invocations
# in three languages and two zones (output, errors and exit status), and the two windows'
# pictures, taken by this tree's tools/screenshot.sh. For a change that must not change
# what the programs do: build the old commit in a clone of its own, then
#   tools/compare-behaviour.sh OLD_CLONE/build/release build/release
# IGNORE, a regular expression, leaves out the lines it matches on both sides.
# Usage: compare-behaviour.sh BASE_BUILD NEW_BUILD [--no-pictures]
set -u
base=${1:?usage: compare-behaviour.sh BASE_BUILD NEW_BUILD}
new=${2:?usage: compare-behaviour.sh BASE_BUILD NEW_BUILD}
pictures=1
[ "${3:-}" = --no-pictures ] && pictures=0
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT

whens=(0 896626897 @-1000 1998-05-31T15:01:37Z "1998-05-31 17:01:37+02:00" 19980531T150137Z
    1998-151T15:01Z 1998-W22-7T15Z 1998-05-31T15:01:37.5Z 1998-05-31 2026-07-01T12:00
    2026-03-29T02:30 2026-10-25T02:30 1873-12-30T12:59:23Z 1873-12-30T12:59:22Z 1850-01-01T00:00Z
    2199-12-31T23:59:59Z 2200-01-01T00:00Z 2016-12-31T23:59:60Z 2020-W53-4 1992-W53-7 2004-01-04T13:35Z
    2012-08-06T05:17:57Z 2021-02-18T20:55Z 190640355179197 190640355179198 -3029569237 -3029569238
    "" bogus 2026-02-30 2026-13-01 "2026-01-01T25:00" 1e9)
optsets=("" "--mode twenty-hours" "--mode 2" "--mode slow-second --ticks 100" "--mode 1 --ticks 4440"
    "--ticks 88776" "--json" "--json --mode 1 --ticks 7" "--standard" "--json --standard" "--missions"
    "--json --missions" "--site perseverance" "--site 'viking 1'" "--json --site curiosity"
    "--longitude 184.702W --latitude 14.640S" "--json --longitude 137.4417 --latitude -4.59" "-u"
    "--site phoenix --standard")
# Invocations without a WHEN: usage errors, help, lists, conflicts.
alone=("--help" "-h" "--version" "-V" "--site list" "--bogus" "--mode 3" "--mode" "--ticks -1"
    "--ticks 1000000001" "--ticks x" "--at" "--at 0 --at 1" "--watch --ticks 3" "--watch --json --file -"
    "--site nowhere" "--longitude 400" "--latitude 10" "--longitude 10 --site curiosity" "-x" "--json --json"
    "--file /nonexistent" "--lat 18.4 --lon 77.5 --at 0" "--at 0 extra" "-d" "--file")

run_all() {
    build=$1 out=$2
    cmd="$build/selvane-date/selvane-date"
    n=0
    for lang in C.UTF-8 de_DE.UTF-8 fr_FR.UTF-8; do
        for zone in UTC Europe/Berlin; do
            for opts in "${optsets[@]}"; do
                for when in "${whens[@]}"; do
                    n=$((n + 1))
                    eval "set -- $opts"
                    { env -i LANG=$lang TZ=$zone COLUMNS=80 "$cmd" --at "$when" "$@" 2>&1 </dev/null
                      echo "status $?"; } >"$out/$n" 2>&1
                    echo "$lang $zone $opts --at '$when'" >"$out/$n.cmd"
                done
            done
            for opts in "${alone[@]}"; do
                n=$((n + 1))
                eval "set -- $opts"
                { env -i LANG=$lang TZ=$zone COLUMNS=80 "$cmd" "$@" 2>&1 </dev/null; echo "status $?"; } >"$out/$n" 2>&1
                echo "$lang $zone $opts" >"$out/$n.cmd"
            done
            n=$((n + 1))
            printf '%s\n' "${whens[@]}" | env -i LANG=$lang TZ=$zone "$cmd" --json --standard -f - >"$out/$n" 2>&1
            echo "status $?" >>"$out/$n"
            echo "$lang $zone --json --standard -f - (all WHENs)" >"$out/$n.cmd"
        done
    done
    echo $n
}

mkdir -p "$work/base" "$work/new"
total=$(run_all "$base" "$work/base")
run_all "$new" "$work/new" >/dev/null
if [ -n "${IGNORE:-}" ]; then
    for f in "$work"/base/* "$work"/new/*; do
        case $f in *.cmd) continue ;; esac
        grep -Ev -- "$IGNORE" "$f" >"$f.kept"; mv "$f.kept" "$f"
    done
fi
differ=0
for ((i = 1; i <= total; i++)); do
    if ! cmp -s "$work/base/$i" "$work/new/$i"; then
        differ=$((differ + 1))
        if [ "$differ" -le 12 ]; then
            echo "--- differs: $(cat "$work/base/$i.cmd")"
            diff "$work/base/$i" "$work/new/$i" | head -8
        fi
    fi
done
echo "selvane-date: $total invocations, $((total - differ)) the same, $differ different"

if [ "$pictures" = 1 ]; then
    shot=$(dirname "$0")/screenshot.sh
    for which in main mars-time; do
        for moment in "2024-03-01 12:00:00" "2026-12-22 03:04:05"; do
            "$shot" "$base" "$work/a.png" "$moment" "$which" >/dev/null 2>&1
            "$shot" "$new" "$work/b.png" "$moment" "$which" >/dev/null 2>&1
            if cmp -s "$work/a.png" "$work/b.png"; then r=same; else r=DIFFERENT; fi
            echo "picture $which at $moment: $r"
        done
    done
fi
[ "$differ" -eq 0 ]
