#!/bin/bash
# clang-tidy over the program's own sources, its tests and its benchmarks with the
# checks in .clang-tidy, from the compile commands of a configured build (make lint
# uses build/dev). Any finding fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/dev}" && pwd)
own="^$root/(app|base|calendar|standardtime|readout|clock|when|platform|ui|marstime|res|selvane-date|tools|tests|bench)/"

if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: $build/compile_commands.json is missing; configure and build first" >&2
    exit 1
fi
# A pattern that matched nothing would pass in silence.
count=$(python3 -c 'import json, re, sys
print(sum(1 for e in json.load(open(sys.argv[1])) if re.search(sys.argv[2], e["file"])))' \
    "$build/compile_commands.json" "$own")
if [ "$count" -eq 0 ]; then
    echo "lint: no sources of ours in $build/compile_commands.json" >&2
    exit 1
fi

# run-clang-tidy prints each command and a count of the system headers' warnings it
# hid; keep only the findings, without colour codes.
status=0
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$own" 2>&1 \
    | sed -E -e 's/\x1b\[[0-9;]*m//g' -e '/^clang-tidy(-[0-9]+)? /d' -e '/^[0-9]+ warnings? generated\.$/d' \
    || status=$?
if [ "$status" -ne 0 ]; then
    echo "lint: clang-tidy found problems (see above)" >&2
    exit 1
fi
echo "lint: $count files clean"
