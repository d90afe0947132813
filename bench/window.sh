#!/usr/bin/env bash
# Times the window program's unpack against snfsplit on the same archive of 65,535 one-byte
# entries: the window program offscreen, one click through the real Button1Click with the file
# dialog's test hook, the progress bar painting as it goes. Whole processes, taking turns, RUNS
# each; best, median and their ratios (the goal is at most 1.15). Figures only: it never fails
# on time.
#   bench/window.sh [WORK_PARENT]      data goes into a new folder there (default /tmp)
# Environment: BUILD (default build), RUNS (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${RUNS:-5}

[ -f "$build/CMakeCache.txt" ] || cmake --preset default -B "$build" >/dev/null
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

# once NAME CMD...: one timed run of CMD on a fresh output folder; appends its milliseconds to Runs[NAME].
declare -A Runs
once() {
    local name=$1 t0 t1
    shift
    rm -rf "$archive"__
    sync
    t0=$(date +%s%N)
    "$@" >"$work/out.txt" 2>"$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
    t1=$(date +%s%N)
    [ "$(ls "$archive"__ | wc -l)" = 65535 ] || { echo "$1 did not write 65,535 files" >&2; exit 1; }
    Runs[$name]+="$(((t1 - t0) / 1000000)) "
}

# row NAME LABEL: best, median and every run of NAME, in seconds.
row() {
    echo "${Runs[$1]}" | tr ' ' '\n' | grep . | sort -n | awk -v label="$2" '
        { ms[NR] = $1 }
        END { printf "%-22s %8.3f %8.3f\n", label, ms[1] / 1000, ms[int((NR + 1) / 2)] / 1000 }'
}
stat_of() { # NAME best|median: in ms
    echo "${Runs[$1]}" | tr ' ' '\n' | grep . | sort -n | awk -v what="$2" '
        { ms[NR] = $1 } END { print what == "best" ? ms[1] : ms[int((NR + 1) / 2)] }'
}

echo "window program against snfsplit: 65,535 x 1 byte, wall seconds over $runs runs each"
echo "data in $work ($(stat -f -c %T "$work")), kernel $(uname -r)"
# The two take turns, so that both meet the same state of the caches and the machine.
for ((i = 1; i <= runs; i++)); do
    once split "$snfsplit" --quiet "$archive"
    once window "$window" "$archive"
done
printf '%-22s %8s %8s\n' program best median
row split "snfsplit --quiet"
row window "window (offscreen)"
echo "  last window run: $(cat "$work/out.txt")"
for what in best median; do
    awk -v what="$what" -v a="$(stat_of window "$what")" -v b="$(stat_of split "$what")" \
        'BEGIN { printf "window / snfsplit, %-6s %.2f (goal: at most 1.15)\n", what ":", a / b }'
done
