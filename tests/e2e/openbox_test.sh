#!/usr/bin/env bash
# The window under a real window manager (openbox, in an Xvfb of the test's own). Its title
# shows whole in openbox's title bar: openbox adds nothing to it, and the title's ink there is
# as wide as the whole title drawn in openbox's font (not cut to "...", as a long one is).
# Alt+F4 ends the idle program at once. During a long run (65,000 entries of 1 KiB) given as
# the argument the window is drawn, the bar growing, and Alt+F4 lets the run finish whole,
# then ends the program with status 0. Screenshots are left behind.
#   openbox_test.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
program=$(realpath "$1") shots=$2

xvfb_pid= app_pid= work= openbox_pid=
cleanup() {
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    stop_all
}
trap cleanup EXIT
fail() { fail_with_screen "$shots/openbox-failure.png" "$@"; }

work=$(mktemp -d)
mkdir -p "$shots"
entries=65000
long_archive "$work/long.snf" "$entries"

start_xvfb 1024x768 || fail "no X server of our own would start"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
# Openbox's settings are Debian's own (/etc/xdg/openbox): nothing of the caller's, and what it
# writes stays in the test's folder, as does the program's runtime folder.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
own_runtime_dir "$work"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 15 managing || fail "openbox did not start: $(cat "$work/openbox.log")"

window=
find_window() { window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^snf-unpack' 2>/dev/null | head -n1) && [ -n "$window" ]; }
framed() { xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
start_program() {
    (cd "$work" && exec "$program" "$@" 2>>"$work/log") &
    app_pid=$!
    wait_for 15 find_window || fail "no window appeared"
    wait_for 15 framed || fail "openbox did not frame the window"
    # Openbox gives a new window the focus, and Alt+F4 goes to the focused one.
    wait_for 15 focused || fail "the window did not get the focus"
}
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
# Waits up to $1 seconds for the program to end, which it must do with status 0.
expect_end() {
    local status=0
    wait_for "$1" ended || fail "$2: the program did not end"
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" = 0 ] || fail "$2: status $status"
}
property() { xprop -id "$window" "$1" | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
written() { ls "$work/long.snf__" 2>/dev/null | wc -l; }
started() { (($(written) > 0)); }
finished() { (($(written) == entries)); }

# 1: the title bar of the idle window, then Alt+F4.
start_program
title=$(property _NET_WM_NAME)
visible=$(property _NET_WM_VISIBLE_NAME)
[ "$visible" = "$title" ] || fail "openbox shows the title as '$visible', the window's is '$title'"
sleep 0.5 # let openbox draw the frame before the screenshot
read -r top < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g' | awk '{ print $3 }')
eval "$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left \([XY]\): *\(-\?[0-9]*\)$/\1=\2/p')"
width=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
import -window root -crop "$((width + 2))x$((top + 2))+$((X - 1))+$((Y - top - 1))" +repage "$shots/openbox-title.png"
# The title's white ink between the icon on the left and the three buttons on the right, each
# about as wide as the bar is tall, against the whole title in the theme's font (bold sans, 8
# points at 96 dpi): a cut title is narrower than the whole one.
ink=$(convert "$shots/openbox-title.png" -crop "$((width - 4 * top))x$top+$((top + 1))+1" +repage \
    -colorspace Gray -threshold 90% -trim -format %w info:)
whole=$(convert -background black -fill white -font "$(fc-match -f '%{file}' sans:bold)" -pointsize 8 \
    -density 96 label:"$title" -trim -format %w info:)
awk -v i="$ink" -v w="$whole" 'BEGIN { exit !(i >= 0.9 * w && i <= 1.1 * w) }' ||
    fail "the title's ink in the title bar is $ink pixels wide, the whole title $whole: cut"
echo "title bar: '$visible', its ink $ink pixels wide, the whole title $whole"
xdotool key alt+F4
expect_end 15 "Alt+F4 on the idle window"

# 2: a long run given as the argument; Alt+F4 during it.
start_program long.snf
wait_for 15 started || fail "no file written"
shot openbox-1
first=$fill
sleep 0.3
finished && fail "the run ended before the second shot; make it longer"
shot openbox-2
((fill > first)) || fail "the bar's fill did not grow ($first, then $fill pixels)"
finished && fail "the run ended before Alt+F4; make it longer"
xdotool key alt+F4
expect_end 60 "Alt+F4 during the run"
finished || fail "Alt+F4 cut the run short: $(written) files"
if grep -Eq 'Sanitizer|runtime error:' "$work/log"; then fail "a sanitizer report: $(cat "$work/log")"; fi
echo "openbox checked; screenshots in $shots"
