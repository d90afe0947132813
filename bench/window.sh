#!/usr/bin/env bash
# Times the window program's unpack against snfsplit on the same archive of 65,535 one-byte
# entries: the window program offscreen, one click through the real Button1Click with the file
# dialog's test hook, the progress bar painting as it goes. Whole processes, best of RUNS, and
# the ratio (the goal is at most 1.15). Figures only: it never fails on time.
#   bench/window.sh [WORK_PARENT]      data goes into a new folder there (default /tmp)
# Environment: BUILD (default build), RUNS (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${RUNS:-5}

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target snf_bench_data snf_bench_window snfsplit >/dev/null
gen=$PWD/$build/bench/snf_bench_data
window=$PWD/$build/bench/snf_bench_window
snfsplit=$PWD/$build/src/snfsplit

parent=${1:-/tmp}
mkdir -p "$parent"
work=$(mktemp -d "$parent/snf-bench-window-XXXXXX")
trap 'rm -rf "$work"' EXIT
archive=$work/set.snf
"$gen" "$archive" 65535 1

# best CMD...: runs CMD RUNS times on a fresh output folder; sets Best (ms) and All.
best() {
    Best= All=
    local i t0 t1 ms
    for ((i = 1; i <= runs; i++)); do
        rm -rf "$archive"__
        sync
        t0=$(date +%s%N)
        "$@" >"$work/out.txt" 2>"$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
        t1=$(date +%s%N)
        ms=$(((t1 - t0) / 1000000))
        All+=$(printf '%d.%03d ' $((ms / 1000)) $((ms % 1000)))
        if [ -z "$Best" ] || ((ms < Best)); then Best=$ms; fi
    done
    [ "$(ls "$archive"__ | wc -l)" = 65535 ] || { echo "$1 did not write 65,535 files" >&2; exit 1; }
}

echo "window program against snfsplit: 65,535 x 1 byte, wall seconds, best of $runs runs"
echo "data in $work ($(stat -f -c %T "$work")), kernel $(uname -r)"
best "$snfsplit" --quiet "$archive"
split_ms=$Best
printf '%-22s %8.3f   %s\n' "snfsplit --quiet" "$(awk -v b="$Best" 'BEGIN { print b / 1000 }')" "$All"
best "$window" "$archive"
window_ms=$Best
printf '%-22s %8.3f   %s\n' "window (offscreen)" "$(awk -v b="$Best" 'BEGIN { print b / 1000 }')" "$All"
echo "  last run: $(cat "$work/out.txt")"
awk -v a="$window_ms" -v b="$split_ms" 'BEGIN { printf "window / snfsplit: %.2f (goal: at most 1.15)\n", a / b }'
