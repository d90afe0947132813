#!/usr/bin/env bash
# Peak memory of `snfsplit -O` given a very long entry list: ARGS arguments (default 20), each
# of 2,000 x "1-65535", over an archive of 65,535 entries of 16 bytes; the run is stopped after
# STOP_AFTER seconds (default 3), as it would take hours to finish. The list is walked, never
# expanded, so the peak should stay a few MiB whatever its length. Figures only: never fails.
#   bench/entries.sh [WORK_PARENT]      data goes into a new folder there (default /tmp)
# Environment: BUILD (default build), SNFSPLIT (default $BUILD/src/snfsplit), ARGS, STOP_AFTER.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
args=${ARGS:-20}
seconds=${STOP_AFTER:-3}
snfsplit=${SNFSPLIT:-$build/src/snfsplit}

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja >/dev/null
targets=(snf_bench_data)
[ -n "${SNFSPLIT:-}" ] || targets+=(snfsplit)
cmake --build "$build" --target "${targets[@]}" >/dev/null
snfsplit=$(realpath "$snfsplit")

parent=${1:-/tmp}
mkdir -p "$parent"
work=$(mktemp -d "$parent/snf-bench-entries-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bench/snf_bench_data" "$work/many.snf" 65535 16

list=$(python3 -c 'print(",".join(["1-65535"] * 2000))')
options=()
for ((i = 1; i <= args; i++)); do options+=(-e "$list"); done

# Ended by SIGTERM from timeout: the status says so, and is no failure here.
/usr/bin/time -v -o "$work/time.txt" timeout "$seconds" "$snfsplit" -O "${options[@]}" \
    "$work/many.snf" >/dev/null 2>&1 || true
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
printf 'snfsplit -O with %d arguments of 2,000 x 1-65535 (%s entries chosen), stopped after %s s:\n' \
    "$args" "$((args * 2000 * 65535))" "$seconds"
awk -v kib="$peak" 'BEGIN { printf "peak memory %.1f MiB\n", kib / 1024 }'
