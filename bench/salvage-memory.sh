#!/usr/bin/env bash
# Prints the peak memory (max RSS) and wall seconds of `snfsplit --list --salvage`, as the table
# and as JSON, over files of many tiny clips: 24 MiB of back-to-back 12-byte clips (a header
# with nothing after it, 2,097,152 of them), and the same clips each followed by a byte in no
# clip (a gap per clip). The JSON line is written as it is made, so its memory stays as flat
# as the table's, whatever the file's size. Figures only: it never fails on time or memory.
#   bench/salvage-memory.sh [WORK_PARENT]   data goes into a new folder there (default /tmp)
# Environment: BUILD (default build), SNFSPLIT (default $BUILD/src/snfsplit), RUNS (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
build=${BUILD:-build}
runs=${RUNS:-3}

prepare snfsplit "${SNFSPLIT:-}" "${1:-/tmp}"
snfsplit=$program

# repeat FILE TIMES: FILE's bytes 2^TIMES times over, by doubling.
repeat() {
    local i
    for ((i = 0; i < $2; i++)); do
        cat "$1" "$1" >"$1.twice"
        mv "$1.twice" "$1"
    done
}

# list_both SET ARCHIVE: the table, then the JSON line. The status (1 where the file holds
# more clips than an archive can) is not what is measured.
list_both() {
    measure : sh -c '"$0" --list --salvage "$1" >/dev/null 2>&1 || true' "$snfsplit" "$2"
    row "$1" table
    measure : sh -c '"$0" --list --salvage --json "$1" >/dev/null 2>&1 || true' "$snfsplit" "$2"
    row "$1" json
}

printf '%-17s %-9s %8s   %-24s %11s\n' set form "best s" "all runs (s)" "peak RSS"
printf 'RIFF\004\000\000\000WAVE' >"$work/clips.snf"
repeat "$work/clips.snf" 21
list_both "24 MiB of clips" "$work/clips.snf"
rm "$work/clips.snf"
printf 'RIFF\004\000\000\000WAVE-' >"$work/gaps.snf"
repeat "$work/gaps.snf" 21
list_both "clips and gaps" "$work/gaps.snf"
