#!/usr/bin/env bash
# Times `snfsplit --list` over an archive of 65,535 entries of 1 KiB (each entry's head is read
# once) and prints the best of several runs. Figures only: it never fails on time.
#   bench/list.sh [WORK_PARENT]      data goes into a new folder there (default /tmp)
# Environment: BUILD (default build), SNFSPLIT (default $BUILD/src/snfsplit), RUNS (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${RUNS:-5}
snfsplit=${SNFSPLIT:-$build/src/snfsplit}

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja >/dev/null
targets=(snf_bench_data)
[ -n "${SNFSPLIT:-}" ] || targets+=(snfsplit)
cmake --build "$build" --target "${targets[@]}" >/dev/null
snfsplit=$(realpath "$snfsplit")

parent=${1:-/tmp}
mkdir -p "$parent"
work=$(mktemp -d "$parent/snf-bench-list-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bench/snf_bench_data" "$work/many.snf" 65535 1024

best=
all=
for ((i = 1; i <= runs; i++)); do
    t0=$(date +%s%N)
    "$snfsplit" --list "$work/many.snf" >"$work/list.txt"
    t1=$(date +%s%N)
    ms=$(((t1 - t0) / 1000000))
    all+=$(printf '%d.%03d ' $((ms / 1000)) $((ms % 1000)))
    if [ -z "$best" ] || ((ms < best)); then best=$ms; fi
done
echo "snfsplit --list, 65,535 entries of 1 KiB ($(tail -1 "$work/list.txt")):"
printf 'best %d.%03d s of %d runs: %s\n' $((best / 1000)) $((best % 1000)) "$runs" "$all"
