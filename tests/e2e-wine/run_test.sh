#!/usr/bin/env bash
# snf-unpack.exe under Wine during a long run (3,000 entries of 1 KiB), started with the archive
# as its argument: once files are being written its window is drawn with the path, and the
# bar's fill grows from shot to shot; a close asked for meanwhile (WM_CLOSE) lets the run finish
# whole, then ends the program with status 0.
#   run_test.sh PROGRAM WINEPREFIX OUT_DIR   (screenshots go to OUT_DIR/shots)
program=$1 template=$2 out=$3
source "$(dirname "$0")/lib.sh"

entries=3000
python3 - "$files/long.snf" "$entries" <<'PY'
import struct, sys
path, count, size = sys.argv[1], int(sys.argv[2]), 1024
with open(path, "wb") as out:
    out.write(struct.pack("<H", count))
    out.write(b"".join(struct.pack("<i", 2 + 4 * count + i * size) for i in range(count)))
    out.write(bytes(range(256)) * 4 * count)
PY
folder=$files/long.snf__
written() { ls "$folder" 2>/dev/null | wc -l; }
started() { (($(written) > 0)); }
finished() { (($(written) == entries)); }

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

step "started with a long archive: drawn, and the bar grows"
program_args=(long.snf)
start_program
wait_for 60 appeared '^snf-unpack by ' || fail "no window appeared"
window=$found
wait_for 60 started || fail "no file written"
shot argument-1
first=$fill
sleep 1
finished && fail "the run ended before the second shot; make it longer"
shot argument-2
((fill > first)) || fail "the bar's fill did not grow ($first, then $fill pixels)"

step "a close asked for during the run waits for its end"
finished && fail "the run ended before the close; make it longer"
close_program
finished || fail "the close cut the run short: $(written) files"
echo "the long run checked; screenshots in $shots"
