#!/usr/bin/env bash
# Drops on the window from a real drag source in another process: a GTK window (drag_source.py,
# as a GTK file manager drags files) driven with the mouse through XDND, the protocol every X
# desktop drags files with. A copy is taken whole, names with blanks, "#", "%20" and a byte that
# is not UTF-8 included; a move (Shift held, where GTK offers nothing else) and a folder are
# refused, and the source never hears that it may delete its files. Screenshots are left behind.
#   drop_test.sh PROGRAM CLOSE_WINDOW WRITE_ARCHIVE DRAG_SOURCE SCREENSHOT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
program=$1 close_window=$2 write_archive=$3 drag_source=$4 shots=$5

xvfb_pid= app_pid= work= source_pid=
trap 'kill $source_pid 2>/dev/null || true; stop_all' EXIT
fail() { fail_with_screen "$shots/drop-failure.png" "$@"; }

work=$(mktemp -d)
own_runtime_dir "$work"
mkdir -p "$shots" "$work/in" "$work/folder"
entries=()
for i in 1 2; do
    head -c $((i * 7000)) /dev/urandom >"$work/in/$i"
    entries+=("$work/in/$i")
done
odd=$work/$'a b#%20\xff.snf' plain=$work/plain.snf
for archive in "$odd" "$plain"; do "$write_archive" "$archive" "${entries[@]}"; done

start_xvfb 1024x768 || fail "no X server of our own would start"
unset QT_QPA_PLATFORM
"$program" 2>"$work/log" &
app_pid=$!
window=
find_window() { window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1) && [ -n "$window" ]; }
wait_for 15 find_window || fail "no window appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
target_x=$((X + WIDTH / 2)) target_y=$((Y + HEIGHT / 2))

made() { find "$work" -maxdepth 1 -name '*__' | wc -l; }

drag shift "$plain"
[ "$answer" = "refused " ] || fail "a move was answered '$answer', not refused"
drag none "$work/folder"
[ "$answer" = "refused " ] || fail "a folder was answered '$answer', not refused"
sleep 1
[ "$(made)" = 0 ] || fail "a refused drop unpacked something: $(ls "$work")"

drag none "$odd" "$plain"
[ "$answer" = "copy " ] || fail "a drop of two archives was answered '$answer', not a copy"
both_there() { [ "$(ls "$odd"__ 2>/dev/null | wc -l)" = 2 ] && [ "$(ls "$plain"__ 2>/dev/null | wc -l)" = 2 ]; }
wait_for 30 both_there || fail "the two archives dropped were not unpacked: $(ls "$work" | cat -v)"
for archive in "$odd" "$plain"; do
    [ -f "$archive" ] || fail "a dropped archive is gone from its folder"
    for i in 1 2; do
        cmp "${entries[$((i - 1))]}" "$archive"__/$i.wav || fail "$i.wav differs from its entry"
    done
done
sleep 0.3
import -window root "$shots/drop-done.png"

close_and_expect_end
echo "drops from a GTK drag source: a copy taken, a move and a folder refused; screenshots in $shots"
