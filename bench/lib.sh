# Sourced by the benchmarks that time whole commands: what they build first, the timing loop and
# its table row. The caller sets build (the build folder) and runs (how many).

# prepare PROGRAM OVERRIDE PARENT: builds the data generator and, unless OVERRIDE names another
# binary to time, PROGRAM (snfsplit or snfjoin) in $build; sets gen (the generator), program
# (the binary to time) and work (a new scratch folder under PARENT, removed at exit).
prepare() {
    local name=$1 override=$2 parent=$3
    [ -f "$build/CMakeCache.txt" ] || cmake --preset default -B "$build" >/dev/null
    local targets=(snf_bench_data)
    [ -n "$override" ] || targets+=("$name")
    cmake --build "$build" --target "${targets[@]}" >/dev/null
    gen=$PWD/$build/bench/snf_bench_data
    program=$(realpath "${override:-$build/src/$name}")
    mkdir -p "$parent"
    work=$(mktemp -d "$parent/snf-bench-XXXXXX")
    trap 'rm -rf "$work"' EXIT
}

# measure CLEAN CMD...: runs CLEAN (untimed), then CMD, runs times; sets Best (ms), All (every
# run, seconds) and Peak (largest max RSS, KiB).
measure() {
    local clean=$1
    shift
    Best= All= Peak=0
    local i t0 t1 ms rss
    for ((i = 1; i <= runs; i++)); do
        eval "$clean"
        sync
        t0=$(date +%s%N)
        /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null
        t1=$(date +%s%N)
        ms=$(((t1 - t0) / 1000000))
        rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
        All+=$(printf '%d.%03d ' $((ms / 1000)) $((ms % 1000)))
        ((rss > Peak)) && Peak=$rss
        if [ -z "$Best" ] || ((ms < Best)); then Best=$ms; fi
    done
}

row() { # SET PROGRAM
    awk -v set="$1" -v prog="$2" -v best="$Best" -v all="$All" -v peak="$Peak" 'BEGIN {
        printf "%-17s %-9s %8.3f   %-24s %7.1f MiB\n", set, prog, best / 1000, all, peak / 1024 }'
}
