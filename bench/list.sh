#!/usr/bin/env bash
# Times `snfsplit --list` over archives of 65,535 entries and prints the best of several runs,
# wall and CPU (user + system) seconds, the CPU figure being the one a busy machine disturbs
# least. Two sets: entries of 1 KiB of noise (each head one read), and Broadcast WAV entries
# of 4.5 KiB whose format lies past the first KiB and whose samples start at 4096 (the walk
# through their chunks). Figures only: it never fails on time.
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

# list NAME [--wave] SIZE: one archive of 65,535 entries, listed runs times.
list() {
    local name=$1
    shift
    "$build/bench/snf_bench_data" "${@:1:$#-1}" "$work/many.snf" 65535 "${!#}"
    local best= cpu= all= i wall used
    for ((i = 1; i <= runs; i++)); do
        /usr/bin/time -f '%e %U %S' -o "$work/time.txt" "$snfsplit" --list "$work/many.snf" \
            >"$work/list.txt"
        read -r wall used < <(awk '{ printf "%.2f %.2f\n", $1, $2 + $3 }' "$work/time.txt")
        all+="$wall "
        if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$wall
        fi
        if [ -z "$cpu" ] || awk -v a="$used" -v b="$cpu" 'BEGIN { exit !(a < b) }'; then
            cpu=$used
        fi
    done
    echo "$name ($(tail -1 "$work/list.txt")):"
    echo "  wall best $best s of $runs runs: $all; CPU best $cpu s"
    rm -f "$work/many.snf"
}

echo "snfsplit --list, 65,535 entries; $snfsplit"
list "1 KiB of noise each" 1024
list "4.5 KiB Broadcast WAV each" --wave 4608
