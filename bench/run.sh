#!/usr/bin/env bash
# Times snfsplit against GNU tar -x on the same files and against the floor (bench/FloorSplit.cpp:
# open + copy_file_range + close per entry, one thread), side by side in one run, on 65,535 x
# 1 KiB, 2,000 x 512 KiB and one 1 GiB entry at offset 6; snfsplit at -j 1, 2, 4, 8 and its
# default where it takes -j. Prints the best of several runs with peak memory, and each
# snfsplit row's ratio to tar and to the floor. Figures only: it never fails on time. Each run
# writes fresh files (the output is removed before it); caches are left as they are.
# File systems differ: run as root, it repeats the sets on a tmpfs and on a fresh ext4 image
# mounted through a loop device, each made inside the work folder and gone at exit.
#   bench/run.sh [WORK_PARENT]       data goes into a new folder there (default /tmp)
# Environment: BUILD (default build), SNFSPLIT (default $BUILD/src/snfsplit), RUNS (default 5),
# PLACES (default "parent tmpfs ext4"; the last two only as root).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
build=${BUILD:-build}
runs=${RUNS:-5}

prepare snfsplit "${SNFSPLIT:-}" "${1:-/tmp}"
snfsplit=$program
cmake --build "$build" --target snf_bench_floor >/dev/null
floor=$PWD/$build/bench/snf_bench_floor

mounts=()
cleanup() {
    local m
    for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" || true; done
    rm -rf "$work"
}
trap cleanup EXIT

jobs=("")
if "$snfsplit" --help | grep -q -- '--jobs'; then
    jobs=(1 2 4 8 default)
fi

# line SET PROGRAM [TAR_MS FLOOR_MS]: the last measure's row, with its ratio to tar and to the
# floor when they are given.
line() {
    awk -v set="$1" -v prog="$2" -v best="$Best" -v all="$All" -v peak="$Peak" \
        -v tar="${3:-}" -v floor="${4:-}" 'BEGIN {
        printf "%-17s %-13s %7.3f   %-30s %7.1f MiB", set, prog, best / 1000, all, peak / 1024
        if (tar != "") printf "  %6.2f  %6.2f", best / tar, best / floor
        printf "\n" }'
}

# one_set PLACE NAME COUNT SIZE: the floor, tar -x on the same entries as files, then snfsplit.
one_set() {
    local place=$1 name=$2 count=$3 size=$4 d=$1/set
    mkdir -p "$d/files"
    "$gen" "$d/set.snf" "$count" "$size" "$d/files"
    tar -cf "$d/set.tar" -C "$d/files" .
    rm -rf "$d/files"

    measure "rm -rf '$d/out'; mkdir '$d/out'" tar -xf "$d/set.tar" -C "$d/out"
    local tarms=$Best
    line "$name" "tar -x"
    rm -rf "$d/out"
    measure "rm -rf '$d/set.snf__'" "$floor" "$d/set.snf"
    local floorms=$Best
    line "" floor
    local j args label
    for j in "${jobs[@]}"; do
        case $j in
        "") args=() label=snfsplit ;;
        default) args=() label="snfsplit" ;;
        *) args=(-j "$j") label="snfsplit -j $j" ;;
        esac
        measure "rm -rf '$d/set.snf__'" "$snfsplit" --quiet "${args[@]}" "$d/set.snf"
        line "" "$label" "$tarms" "$floorms"
    done
    rm -rf "$d"
}

# sets PLACE: the three sets with data in PLACE, under a line that says what PLACE is.
sets() {
    local place=$1
    echo
    echo "data in $place ($(stat -f -c %T "$place"))"
    printf '%-17s %-13s %7s   %-30s %11s  %6s  %6s\n' set program best runs "peak RSS" /tar /floor
    one_set "$place" "65,535 x 1 KiB" 65535 1024
    one_set "$place" "2,000 x 512 KiB" 2000 524288
    one_set "$place" "1 x 1 GiB @ 6" 1 1073741824
}

echo "snfsplit benchmark: wall seconds, best of $runs runs; peak RSS (/usr/bin/time -v)"
echo "kernel $(uname -r), $(nproc) cores, $(tar --version | head -1)"
for place in ${PLACES:-parent tmpfs ext4}; do
    case $place in
    parent) sets "$work" ;;
    tmpfs | ext4)
        if ((EUID != 0)); then
            echo
            echo "$place: skipped (needs root to mount)"
            continue
        fi
        m=$work/$place
        mkdir -p "$m"
        if [ "$place" = tmpfs ]; then
            mount -t tmpfs -o size=4g tmpfs "$m"
        else
            truncate -s 4G "$work/ext4.img"
            mkfs.ext4 -q -F "$work/ext4.img"
            mount -o loop "$work/ext4.img" "$m"
        fi
        mounts+=("$m")
        sets "$m"
        umount "$m"
        unset 'mounts[-1]'
        rm -f "$work/ext4.img"
        ;;
    esac
done
