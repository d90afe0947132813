#!/usr/bin/env bash
# Times snfsplit against GNU tar -x on the same files, and against cp on one 1 GiB entry, and
# prints the best of several runs side by side with peak memory. Figures only: it never fails
# on time. Each run writes fresh files (the output is removed before it); caches are left as
# they are.
#   bench/run.sh [WORK_PARENT]       data goes into a new folder there (default /tmp)
# Environment: BUILD (default build), SNFSPLIT (default $BUILD/src/snfsplit), RUNS (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
build=${BUILD:-build}
runs=${RUNS:-3}

prepare snfsplit "${SNFSPLIT:-}" "${1:-/tmp}"
snfsplit=$program

ratio() { # NAME A_MS B_MS
    awk -v name="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%-17s %s: %.2f\n", "", name, a / b }'
}

echo "snfsplit benchmark: wall seconds, best of $runs runs; peak RSS (/usr/bin/time -v)"
echo "data in $work ($(stat -f -c %T "$work")), kernel $(uname -r), $(tar --version | head -1)"
printf '%-17s %-9s %8s   %-24s %11s\n' set program best runs "peak RSS"

# set NAME COUNT SIZE: snfsplit on an archive, tar -x on the same entries as files.
tar_set() {
    local name=$1 count=$2 size=$3 d=$work/$1
    mkdir -p "$d/files"
    "$gen" "$d/set.snf" "$count" "$size" "$d/files"
    tar -cf "$d/set.tar" -C "$d/files" .
    rm -rf "$d/files"

    measure "rm -rf '$d/set.snf__'" "$snfsplit" --quiet "$d/set.snf"
    local snf=$Best
    row "$name" snfsplit
    measure "rm -rf '$d/out'; mkdir '$d/out'" tar -xf "$d/set.tar" -C "$d/out"
    local tarms=$Best
    row "" "tar -x"
    ratio "snfsplit / tar -x" "$snf" "$tarms"
    rm -rf "$d"
}

tar_set "65,535 x 1 KiB" 65535 1024
tar_set "2,000 x 512 KiB" 2000 524288

d=$work/big
mkdir -p "$d/files"
"$gen" "$d/set.snf" 1 1073741824 "$d/files"
measure "rm -rf '$d/set.snf__'" "$snfsplit" --quiet "$d/set.snf"
snf=$Best
row "1 x 1 GiB" snfsplit
measure "rm -f '$d/copy.wav'" cp "$d/files/1.wav" "$d/copy.wav"
cpms=$Best
row "" cp
ratio "snfsplit / cp" "$snf" "$cpms"
