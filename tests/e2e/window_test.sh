#!/usr/bin/env bash
# Starts snf-unpack on a private Xvfb display and checks its window as the X server sees it:
# the caption, the place and client size of the layout, a fixed size with no maximise button,
# the icon.
# Then closes it as a desktop's close box would and checks that the program ended, and ends it
# twice more the ways a desktop can take a window away: its X connection cut and its window
# destroyed. Leaves a screenshot behind.
#   window_test.sh PROGRAM CLOSE_WINDOW SCREENSHOT
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
program=$1 close_window=$2 screenshot=$3

xvfb_pid= app_pid= window=
work=$(mktemp -d)
log=$work/log
own_runtime_dir "$work"
cleanup() {
    rm -rf "$work"
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$log" ] && sed 's/^/  program: /' "$log" >&2
    describe_x_server
    exit 1
}

start_xvfb 800x600 || fail "no X server of our own would start"
unset QT_QPA_PLATFORM

find_window() { window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1) && [ -n "$window" ]; }
# Starts the program and waits for its window; its stderr goes to $log.
start_program() {
    "$program" 2>"$log" &
    app_pid=$!
    window=
    wait_for 15 find_window || fail "no window appeared"
}
# Waits (a guard against a hang, not a measure) for the program to end after $1 and sets
# status. It must end by itself: no signal, no sanitizer report.
wait_for_end() {
    wait_for 30 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "$1: the program did not end"
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    ((status < 128)) || fail "$1: the program was killed by signal $((status - 128))"
    if grep -Eq 'Sanitizer|runtime error:' "$log"; then fail "$1: a sanitizer report"; fi
}

start_program
sleep 0.5 # let the first paint land before the screenshot

# The caption as the layout stores it.
caption="snf-unpack by the snf-unpack maintainers"
name=$(xprop -id "$window" _NET_WM_NAME | sed 's/^[^"]*"\(.*\)"$/\1/')
[ "$name" = "$caption" ] || fail "caption is '$name', expected '$caption'"

# The desktop matches the window to its entry, org.snfunpack.SnfUnpack.desktop, by its class.
xprop -id "$window" WM_CLASS | grep -q '"org.snfunpack.SnfUnpack"$' ||
    fail "the window's class is not the entry's name: $(xprop -id "$window" WM_CLASS)"
grep -qx StartupWMClass=org.snfunpack.SnfUnpack "$(dirname "$0")/../../data/org.snfunpack.SnfUnpack.desktop" ||
    fail "the desktop entry's StartupWMClass is not its name"

# With no window manager there is no frame: the client area sits where the frame would.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y" = "203,195" ] || fail "window at $X,$Y, expected 203,195"
[ "${WIDTH}x$HEIGHT" = "417x123" ] || fail "client area ${WIDTH}x$HEIGHT, expected 417x123"

check_fixed_window "$window" 417 123

# Keys as a person would press them: Escape must not close the window, in the button or the box.
xdotool key --window "$window" Escape Tab Escape Tab
sleep 0.3
xdotool search --onlyvisible --pid "$app_pid" >/dev/null || fail "Escape closed the window"

import -window root "$screenshot"

"$close_window" "$window"
wait_for_end "the close box"
[ "$status" = 0 ] || fail "the close box: the program ended with status $status"

# The display going away (the connection cut, as xdotool windowkill does with XKillClient) ends
# the program with a failure status; the window destroyed by another client (XDestroyWindow) is
# taken as a close.
for how in windowkill windowclose; do
    start_program
    xdotool "$how" "$window"
    wait_for_end "xdotool $how"
    [ "$how" = windowkill ] || [ "$status" = 0 ] ||
        fail "xdotool $how: the program ended with status $status"
done
echo "window checked; screenshot in $screenshot"
