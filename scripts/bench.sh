#!/bin/sh
# Runs every benchmark of a build directory, one after another, but timer_drift_bench,
# which takes real minutes: run it by hand.
set -eu
build=${1:?usage: bench.sh BUILD_DIR}
found=0
for bench in $(find "$build/bench" -type f -perm -u+x -name '*_bench' ! -name timer_drift_bench | sort); do
    found=1
    echo "== $(basename "$bench")"
    "$bench"
done
[ "$found" -eq 1 ] || { echo "bench: no benchmarks built in $build/bench" >&2; exit 1; }
