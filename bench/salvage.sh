#!/usr/bin/env bash
# Times `snfsplit --list --salvage` and `snfsplit --salvage` over large damaged archives and
# prints the best and every run's wall seconds and the peak memory (max RSS), which stays the
# same whatever the archive's size: the scan holds one buffer. Two sets: Broadcast WAV clips
# with the head zeroed and the end cut off inside the last clip (the search is short, the
# copies long), and noise without a clip (every byte searched, nothing written). Figures only:
# it never fails on time.
#   bench/salvage.sh [WORK_PARENT]      data goes into a new folder there (default /tmp)
# Environment: BUILD (default build), SNFSPLIT (default $BUILD/src/snfsplit), RUNS (default 3),
# CLIPS (default 1000) and CLIP_SIZE (default 262144): the first set's archive.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
build=${BUILD:-build}
runs=${RUNS:-3}
clips=${CLIPS:-1000}
clip_size=${CLIP_SIZE:-262144}

prepare snfsplit "${SNFSPLIT:-}" "${1:-/tmp}"
snfsplit=$program
archive=$work/damaged.snf

# time_both SET: --list --salvage, then --salvage into a fresh folder each run. Their status
# (1 for a clip cut short or none found) is not what is timed.
time_both() {
    measure : sh -c '"$0" --list --salvage "$1" >/dev/null 2>&1 || true' "$snfsplit" "$archive"
    row "$1" list
    measure "rm -rf '$archive'__" sh -c '"$0" -q --salvage "$1" 2>/dev/null || true' "$snfsplit" \
        "$archive"
    row "$1" salvage
    rm -rf "$archive" "$archive"__
}

printf '%-17s %-9s %8s   %-24s %11s\n' set run "best s" "all runs (s)" "peak RSS"
"$gen" --wave "$archive" "$clips" "$clip_size"
# The head zeroed (2 bytes of count, 4 per offset), the end cut 1,000 bytes into the last clip.
head -c $((2 + 4 * clips)) /dev/zero | dd of="$archive" conv=notrunc status=none
truncate -s $((2 + 4 * clips + (clips - 1) * clip_size + 1000)) "$archive"
time_both "$((clips * clip_size >> 20)) MiB clips"
"$gen" "$archive" 1 $((256 << 20))
time_both "256 MiB noise"
