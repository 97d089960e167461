#!/bin/sh
# Runs every benchmark of a build directory, one after another, but timer_drift_bench,
# which takes real minutes: run it by hand. The benchmarks that measure whole processes
# against floors print each figure as one line beginning with "| ":
#   | figure | measure | Selvane min / median / max | floor min / median / max | ratio | goal |
# and these lines are printed again at the end, all in one table.
set -eu
build=${1:?usage: bench.sh BUILD_DIR}
found=0
figures=$(mktemp)
failed=$(mktemp)
trap 'rm -f "$figures" "$failed"' EXIT
for bench in $(find "$build/bench" -type f -perm -u+x -name '*_bench' ! -name timer_drift_bench | sort); do
    found=1
    echo "== $(basename "$bench")"
    # Through tee, whose status would hide the benchmark's: a failure is noted apart.
    { "$bench" || echo "$bench" >"$failed"; } | tee -a "$figures"
    if [ -s "$failed" ]; then
        echo "bench: $(basename "$bench") failed" >&2
        exit 1
    fi
done
[ "$found" -eq 1 ] || { echo "bench: no benchmarks built in $build/bench" >&2; exit 1; }
echo "== every figure against its floor (ratio of the medians)"
echo "| figure | measure | Selvane min / median / max | floor min / median / max | ratio | goal |"
echo "|---|---|---|---|---|---|"
grep '^| ' "$figures" | grep -v '^| figure |' || true
