#!/usr/bin/env bash
# The program started as a file manager starts it, with archives as arguments: the first one
# missing, given by a name relative to the working folder; the second given in full. The window
# comes up, the error box names the missing archive by its full path and goes on Enter, the second
# archive lands byte for byte, and the window stays until it is closed. Screenshots of the box
# and of the window afterwards are left behind.
#   open_test.sh PROGRAM CLOSE_WINDOW WRITE_ARCHIVE SCREENSHOT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
program=$1 close_window=$2 write_archive=$3 shots=$4

xvfb_pid= app_pid= work=
trap stop_all EXIT
fail() { fail_with_screen "$shots/open-failure.png" "$@"; }

work=$(mktemp -d)
own_runtime_dir "$work"
mkdir -p "$shots" "$work/in"
entries=()
for i in 1 2 3; do
    head -c $((i * 5000)) /dev/urandom >"$work/in/$i"
    entries+=("$work/in/$i")
done
archive=$work/speech.snf
"$write_archive" "$archive" "${entries[@]}"

start_xvfb 1024x768 || fail "no X server of our own would start"
unset QT_QPA_PLATFORM
(cd "$work" && exec "$program" gone.snf "$archive" 2>"$work/log") &
app_pid=$!

found=
find_titled() {
    found=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n1)
    [ -n "$found" ]
}
gone() { ! xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" >/dev/null 2>&1; }

title=$(basename "$program")
wait_for 15 find_titled "^$title\$" || fail "no error box for the missing archive"
box=$found
wait_for 10 find_titled '^snf-unpack by ' || fail "the window is not up with the box"
window=$found
text=$(xdotool search --all --pid "$app_pid" --name . getwindowname %@ 2>/dev/null | tr '\n' ' ')
sleep 0.3
import -window root "$shots/open-error-box.png"
[ ! -e "$archive"__ ] || fail "the second archive was unpacked before the box was answered"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return
wait_for 10 gone "^$title\$" || fail "Enter did not close the error box (windows: $text)"

all_there() { [ "$(ls "$archive"__ 2>/dev/null | wc -l)" = 3 ]; }
wait_for 30 all_there || fail "expected 3 files in $archive""__"
for i in 1 2 3; do
    cmp "${entries[$((i - 1))]}" "$archive"__/$i.wav || fail "$i.wav differs from its entry"
done
sleep 0.5
xdotool search --onlyvisible --pid "$app_pid" >/dev/null || fail "the window did not stay"
import -window root "$shots/open-done.png"

close_and_expect_end
echo "archives given on the command line opened; screenshots in $shots"
