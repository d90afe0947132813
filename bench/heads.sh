#!/usr/bin/env bash
# Times what reads only the entries' heads, over archives of 65,535 entries: `snfsplit --list`
# and `--test`, each as text and as JSON. Prints, per command, the best and the median of
# several runs in wall and CPU (user + system) seconds, the CPU figure being the one a busy
# machine disturbs least, the peak memory and the size of the output. Two sets: entries of
# 1 KiB of noise (no sounds, each head one read), and Broadcast WAV entries of 4,606 bytes
# (whole 6-byte frames, so they test clean) whose format lies past the first KiB and whose
# samples start at 4096 (the walk through their chunks). Figures only: it never fails on time.
#   bench/heads.sh [WORK_PARENT]     data goes into a new folder there (default /tmp)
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

# time_options OPTION...: snfsplit OPTION... many.snf, runs times. A problem found does not
# stop it: the status is not what is timed.
time_options() {
    local walls=() cpus=() peak=0 i wall used rss
    for ((i = 1; i <= runs; i++)); do
        /usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" "$snfsplit" "$@" "$work/many.snf" \
            >"$work/out.txt" 2>/dev/null || true
        read -r wall used rss < <(awk '{ printf "%.2f %.2f %d\n", $1, $2 + $3, $4 }' \
            "$work/time.txt")
        walls+=("$wall")
        cpus+=("$used")
        ((rss > peak)) && peak=$rss
    done
    printf '  %-16s wall best %5.2f s, median %5.2f s; CPU best %5.2f s, median %5.2f s;' \
        "$*" "$(printf '%s\n' "${walls[@]}" | sort -g | head -1)" "$(median "${walls[@]}")" \
        "$(printf '%s\n' "${cpus[@]}" | sort -g | head -1)" "$(median "${cpus[@]}")"
    printf ' peak %d KiB; %d bytes out\n' "$peak" "$(stat -c %s "$work/out.txt")"
}

# set NAME [--wave] SIZE: one archive of 65,535 entries, each command timed on it.
set_of() {
    local name=$1
    shift
    "$gen" "${@:1:$#-1}" "$work/many.snf" 65535 "${!#}"
    "$snfsplit" --test "$work/many.snf" >"$work/out.txt" 2>/dev/null || true
    echo "$name ($(tail -1 "$work/out.txt" | sed 's/^[^:]*: //')):"
    time_options --list
    time_options --list --json
    time_options --test
    time_options --test --json
    rm -f "$work/many.snf"
}

echo "snfsplit reading entry heads, 65,535 entries, $runs runs each; $snfsplit"
set_of "1 KiB of noise each" 1024
set_of "4.5 KiB Broadcast WAV each" --wave 4606
