# Sourced by the end-to-end scripts.

# xdotool matches window titles and types text in the locale's charset, and the titles and
# names here are Cyrillic: the scripts and their tools run in UTF-8 whatever the caller has.
# (A program under test that must cope without a locale is started with LANG unset.)
unset LANGUAGE "${!LC_@}"
export LANG=C.UTF-8

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# start_xvfb WIDTHxHEIGHT starts an Xvfb of the test's own, sets xvfb_pid and exports DISPLAY,
# and returns once that very server answers (non-zero when none would start).
#
# -noreset: by default the server resets once its last client has gone, and a client that
# connects in that moment is dropped with it. Here the last client is our own readiness probe,
# and the program starts right after it.
#
# The display number is drawn at random from a high range rather than taken as the lowest free
# one (-displayfd), so that the servers of runs side by side keep apart.
start_xvfb() {
    local size=$1 try display deadline
    for try in 1 2 3 4 5 6 7 8; do
        display=$((1000 + RANDOM % 30000))
        [ -e "/tmp/.X$display-lock" ] && continue
        Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp -noreset 2>/dev/null &
        xvfb_pid=$!
        export DISPLAY=:$display
        deadline=$((SECONDS + 10))
        while kill -0 "$xvfb_pid" 2>/dev/null && ((SECONDS < deadline)); do
            xdpyinfo >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    return 1
}

# What became of the X server start_xvfb started, for a failure's report.
describe_x_server() {
    [ -n "${xvfb_pid:-}" ] || return 0
    local alive=no answers=no
    kill -0 "$xvfb_pid" 2>/dev/null && alive=yes
    xdpyinfo >/dev/null 2>&1 && answers=yes
    echo "X server $DISPLAY (pid $xvfb_pid): running $alive, answers $answers," \
        "socket $(ls -l "/tmp/.X11-unix/X${DISPLAY#:}" 2>&1)" >&2
}

# own_runtime_dir FOLDER: the program's runtime folder (XDG_RUNTIME_DIR) inside FOLDER, the
# test's own; else Qt falls back to one in /tmp that every run on the machine shares.
own_runtime_dir() {
    export XDG_RUNTIME_DIR=$1/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# close_and_expect_end [SECONDS]: closes $window as a desktop's close box does ($close_window),
# then fails (the script's fail) unless the program ($app_pid) ends within SECONDS (10) with
# status 0 and its stderr ($work/log) holds no sanitizer report.
close_and_expect_end() {
    "$close_window" "$window"
    wait_for "${1:-10}" bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the program did not end"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" = 0 ] || fail "the program ended with status $status"
    if grep -Eq 'Sanitizer|runtime error:' "$work/log"; then fail "a sanitizer report: $(cat "$work/log")"; fi
}

# For a script that runs the program in its X server: the program ($app_pid), the server
# ($xvfb_pid) and the script's folder ($work) go when the script ends, whatever ends it.
stop_all() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "${work:-}" ] && rm -rf "$work"
}

# fail_with_screen PNG WHY...: says why, describes the X server, leaves the screen as it was in
# PNG, and ends the script.
fail_with_screen() {
    local png=$1
    shift
    echo "FAIL: $*" >&2
    describe_x_server
    [ -n "${DISPLAY:-}" ] && import -window root "$png" 2>/dev/null || true
    exit 1
}

# Checks how X sees the program's window $1 (a window manager reads the same): fixed at the
# client size $2 x $3, no maximise function or button, a 32x32 icon. Calls the script's fail.
check_fixed_window() {
    local window=$1 width=$2 height=$3 hints functions decorations
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    grep -q "minimum size: $width by $height" <<<"$hints" || fail "no fixed minimum size: $hints"
    grep -q "maximum size: $width by $height" <<<"$hints" || fail "no fixed maximum size: $hints"
    # Motif hints: functions (2nd) without maximise (16), decorations (3rd) without its button (64).
    read -r _ functions decorations _ < <(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')
    ((!(functions & 16) && !(decorations & 64))) || fail "the window can be maximised"
    xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "no 32x32 window icon"
}

# long_archive PATH COUNT writes an archive of COUNT entries of 1 KiB, long enough to watch.
long_archive() {
    python3 - "$1" "$2" <<'PY'
import struct, sys
path, count, size = sys.argv[1], int(sys.argv[2]), 1024
with open(path, "wb") as out:
    out.write(struct.pack("<H", count))
    out.write(b"".join(struct.pack("<i", 2 + 4 * count + i * size) for i in range(count)))
    out.write(bytes(range(256)) * 4 * count)
PY
}

# shot NAME: the window's own pixels in $shots/run-NAME.png. Its inside must be drawn: more than
# one colour in the whole and in the path box (the path in it). Sets fill, the bar's drawn fill
# in pixels: its middle row, less the pixels of the colour at its empty right end.
shot() {
    local png=$shots/run-$1.png colours row
    import -window "$window" "$png"
    colours=$(convert "$png" -format %k info:)
    ((colours > 1)) || fail "$1: the window is one colour"
    colours=$(convert "$png" -crop 257x21+32+48 +repage -format %k info:)
    ((colours > 1)) || fail "$1: no path drawn in the path box"
    row=$(convert "$png" -crop 257x1+32+84 +repage txt:- | tail -n +2 | awk '{ print $3 }')
    fill=$(awk -v empty="$(sed -n 255p <<<"$row")" '$0 != empty { n++ } END { print n + 0 }' <<<"$row")
}

# label_ink PNG SCALE WIDTH HEIGHT LEFT TOP: "WIDTH HEIGHT" of the dark pixels (the text's ink) in
# the box given at scale 1, grown by SCALE.
label_ink() {
    convert "$1" -crop "$(awk -v s="$2" -v w="$3" -v h="$4" -v x="$5" -v y="$6" \
        'BEGIN { printf "%dx%d+%d+%d", w * s, h * s, x * s, y * s }')" \
        +repage -colorspace Gray -threshold 50% -negate -trim -format '%w %h' info:
}

# ink_grows WHAT SCALE WIDTH HEIGHT LEAST: the first call keeps the ink's size as the base (set
# base_width= base_height= before it); each later one fails unless the ink grew with SCALE both
# ways, by at least LEAST times it and, in width, at most 1.3 times: sharp text grows so, while
# bitmap glyphs spread apart keep their small height.
ink_grows() {
    if [ -z "$base_width" ]; then
        base_width=$3 base_height=$4
        return
    fi
    awk -v s="$2" -v w="$3" -v h="$4" -v bw="$base_width" -v bh="$base_height" -v l="$5" \
        'BEGIN { exit !(h >= l * s * bh && w >= l * s * bw && w <= 1.3 * s * bw) }' ||
        fail "$1: the caption's ink is $3x$4, at the base ${base_width}x$base_height"
}

# drag MODIFIER PATH...: drags PATHs from a new drag source ($drag_source, drag_source.py, in a
# process of its own) onto ($target_x, $target_y) with MODIFIER held (none, shift), lets go, and
# sets answer to what the source heard at the drag's end. The script sets source_pid= and kills
# $source_pid when it ends. Calls the script's fail; the source's files go in $work.
answer=
drag() {
    local modifier=$1 out=$work/source.out
    shift
    : >"$out"
    "$drag_source" 600 500 "$@" >"$out" 2>"$work/source.err" &
    source_pid=$!
    wait_for 15 grep -q '^ready ' "$out" || fail "the drag source did not come up: $(cat "$work/source.err")"
    local _ from_x from_y step
    read -r _ from_x from_y <"$out"
    xdotool mousemove --sync "$from_x" "$from_y"
    [ "$modifier" = none ] || xdotool keydown "$modifier"
    xdotool mousedown 1
    # GTK starts a drag once the pointer has moved a few pixels with the button held; each step
    # then lets the window answer where it would drop.
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --sync $((from_x + (target_x - from_x) * step / 10)) \
            $((from_y + (target_y - from_y) * step / 10))
        sleep 0.1
    done
    sleep 0.5
    xdotool mouseup 1
    [ "$modifier" = none ] || xdotool keyup "$modifier"
    wait_for 15 grep -Eq '^(copy|move|refused)$' "$out" || fail "the drag from $* did not end"
    answer=$(grep -Ev '^ready ' "$out" | tr '\n' ' ')
    kill "$source_pid" 2>/dev/null || true
    wait "$source_pid" 2>/dev/null || true
    source_pid=
}
