#!/usr/bin/env bash
# The window during long runs (40,000 entries of 1 KiB) in a real X server, as the desktop sees
# it. An archive given as the argument: once files are being written the window is drawn with
# the path, and the bar's fill grows from shot to shot; a desktop's ping is answered within a
# second while the run goes on; a click on the button meanwhile opens the dialog only once the
# run is over. The archive picked there: the window is drawn where the dialog was, and Enter
# pressed meanwhile is handled only after that run. A close asked for during a third run lets it
# finish whole, then ends the program with status 0. Screenshots are left behind.
#   run_test.sh PROGRAM CLOSE_WINDOW PING_WINDOW SCREENSHOT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
program=$1 close_window=$2 ping_window=$3 shots=$4

xvfb_pid= app_pid= work=
trap stop_all EXIT
fail() { fail_with_screen "$shots/run-failure.png" "$@"; }

work=$(mktemp -d)
own_runtime_dir "$work"
mkdir -p "$shots"
entries=40000
long_archive "$work/first.snf" "$entries"
cp "$work/first.snf" "$work/second.snf"

start_xvfb 1024x768 || fail "no X server of our own would start"
unset QT_QPA_PLATFORM

window=
find_window() { window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^snf-unpack' 2>/dev/null | head -n1) && [ -n "$window" ]; }
found=
find_titled() {
    found=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n1)
    [ -n "$found" ]
}
gone() { ! xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" >/dev/null 2>&1; }
written() { ls "$1" 2>/dev/null | wc -l; }
started() { (($(written "$1") > 0)); }
finished() { (($(written "$1") == entries)); }
start_program() {
    (cd "$work" && exec "$program" "$@" 2>>"$work/log") &
    app_pid=$!
    wait_for 15 find_window || fail "no window appeared"
}

# shots FOLDER WHAT: two shots while FOLDER fills; the bar grows between them.
shots() {
    local first
    wait_for 15 started "$1" || fail "$2: no file written"
    shot "$2-1"
    first=$fill
    sleep 0.3
    finished "$1" && fail "$2: the run ended before the second shot; make it longer"
    shot "$2-2"
    ((fill > first)) || fail "$2: the bar's fill did not grow ($first, then $fill pixels)"
}

# 1: the archive as the argument.
start_program first.snf
shots "$work/first.snf__" argument
"$ping_window" "$window" 1 || fail "the ping was not answered within a second"
finished "$work/first.snf__" && fail "the run ended before the ping; make it longer"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 345)) $((Y + 56)) click 1 # the middle of "Unpack..."
dialog_title='^Выбор файла\.\.\.$'
wait_for 60 find_titled "$dialog_title" || fail "the click opened no dialog after the run"
finished "$work/first.snf__" || fail "the click was handled during the run: $(written "$work/first.snf__") files"

# 2: picked in the dialog, which closes over the window.
sleep 0.5 # the name box takes the keys only once the dialog has settled
xdotool key ctrl+a
xdotool type --delay 2 "$work/second.snf"
xdotool key Return
wait_for 15 gone "$dialog_title" || fail "Enter did not close the dialog"
shots "$work/second.snf__" after-dialog
xdotool key --window "$window" Return
wait_for 60 find_titled "$dialog_title" || fail "Enter opened no dialog after the run"
finished "$work/second.snf__" || fail "Enter was handled during the run: $(written "$work/second.snf__") files"
xdotool key Escape
wait_for 15 gone "$dialog_title" || fail "Escape did not close the dialog"
"$close_window" "$window"
wait_for 15 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the program did not end"
app_pid=

# 3: closed during the run.
rm -rf "$work/first.snf__"
start_program first.snf
wait_for 15 started "$work/first.snf__" || fail "close: no file written"
close_and_expect_end 60
finished "$work/first.snf__" || fail "the close cut the run short: $(written "$work/first.snf__") files"
echo "runs checked; screenshots in $shots"
