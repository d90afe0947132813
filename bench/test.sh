#!/usr/bin/env bash
# Times `snfsplit --test` over archives of 65,535 entries and prints the best and the median of
# several runs, wall and CPU (user + system) seconds, the CPU figure being the one a busy
# machine disturbs least. Two sets, as bench/list.sh: entries of 1 KiB of noise (no sounds,
# each head one read), and Broadcast WAV entries of 4,606 bytes (whole 6-byte frames, so they
# test clean) whose format lies past the first KiB and whose samples start at 4096. Figures
# only: it never fails on time.
#   bench/test.sh [WORK_PARENT]      data goes into a new folder there (default /tmp)
# Environment: BUILD (default build), SNFSPLIT (default $BUILD/src/snfsplit), RUNS (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
build=${BUILD:-build}
runs=${RUNS:-5}

prepare snfsplit "${SNFSPLIT:-}" "${1:-/tmp}"
snfsplit=$program

# median VALUES...: the middle one, or the mean of the two middle ones.
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# check NAME [--wave] SIZE: one archive of 65,535 entries, tested runs times. A problem found
# does not stop it: the status is not what is timed.
check() {
    local name=$1
    shift
    "$gen" "${@:1:$#-1}" "$work/many.snf" 65535 "${!#}"
    local walls=() cpus=() i wall used
    for ((i = 1; i <= runs; i++)); do
        /usr/bin/time -f '%e %U %S' -o "$work/time.txt" "$snfsplit" --test "$work/many.snf" \
            >"$work/test.txt" 2>/dev/null || true
        read -r wall used < <(awk '{ printf "%.2f %.2f\n", $1, $2 + $3 }' "$work/time.txt")
        walls+=("$wall")
        cpus+=("$used")
    done
    echo "$name ($(tail -1 "$work/test.txt" | sed 's/^[^:]*: //')):"
    echo "  wall best $(printf '%s\n' "${walls[@]}" | sort -g | head -1) s, median" \
        "$(median "${walls[@]}") s of $runs runs: ${walls[*]}"
    echo "  CPU  best $(printf '%s\n' "${cpus[@]}" | sort -g | head -1) s, median" \
        "$(median "${cpus[@]}") s"
    rm -f "$work/many.snf"
}

echo "snfsplit --test, 65,535 entries; $snfsplit"
check "1 KiB of noise each" 1024
check "4.5 KiB Broadcast WAV each" --wave 4606
