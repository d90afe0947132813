#!/usr/bin/env bash
# Times snfjoin against GNU tar -c on the same files (65,535 x 1 KiB and 2,000 x 512 KiB) and
# prints the best of several runs side by side with peak memory. Figures only: it never fails
# on time. tar+sync is tar -c followed by sync of its archive, as durable as snfjoin's.
# Each run writes a fresh archive (the last one is removed before it); caches are left
# as they are. Once per set it also says whether snfjoin gave back the generator's archive.
#   bench/join.sh [WORK_PARENT]      data goes into a new folder there (default /tmp)
# Environment: BUILD (default build), SNFJOIN (default $BUILD/src/snfjoin), RUNS (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
build=${BUILD:-build}
runs=${RUNS:-3}

prepare snfjoin "${SNFJOIN:-}" "${1:-/tmp}"
snfjoin=$program

echo "snfjoin benchmark: wall seconds, best of $runs runs; peak RSS (/usr/bin/time -v)"
echo "data in $work ($(stat -f -c %T "$work")), kernel $(uname -r), $(tar --version | head -1)"
printf '%-17s %-9s %8s   %-24s %11s\n' set program best runs "peak RSS"

# set NAME COUNT SIZE: snfjoin and tar -c on the same numbered files.
join_set() {
    local name=$1 count=$2 size=$3 d=$work/$1
    mkdir -p "$d/files"
    "$gen" "$d/expected.snf" "$count" "$size" "$d/files"

    measure "rm -f '$d/set.snf'" "$snfjoin" --quiet "$d/set.snf" "$d/files"
    local snf=$Best
    row "$name" snfjoin
    measure "rm -f '$d/set.tar'" tar -cf "$d/set.tar" -C "$d/files" .
    local tarms=$Best
    row "" "tar -c"
    # snfjoin syncs its archive to the disk before it renames it; tar leaves it in the cache.
    measure "rm -f '$d/set.tar'" sh -c 'tar -cf "$1/set.tar" -C "$1/files" . && sync "$1/set.tar"' sh "$d"
    local syncms=$Best
    row "" "tar+sync"
    awk -v a="$snf" -v b="$tarms" -v c="$syncms" 'BEGIN {
        printf "%-17s snfjoin / tar -c: %.2f, snfjoin / tar+sync: %.2f\n", "", a / b, a / c }'
    if cmp -s "$d/set.snf" "$d/expected.snf"; then
        printf '%-17s archive as generated: yes\n' ""
    else
        printf '%-17s archive as generated: NO\n' ""
    fi
    rm -rf "$d"
}

join_set "65,535 x 1 KiB" 65535 1024
join_set "2,000 x 512 KiB" 2000 524288
