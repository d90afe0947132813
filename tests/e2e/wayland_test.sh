#!/usr/bin/env bash
# The program on Wayland, natively: a headless Weston of the test's own, no X server. Started as
# a file manager starts it, with an archive as its argument, in a Wayland session: its window
# comes up as a Wayland toplevel whose app_id is the installed desktop entry's name, and the
# archive lands byte for byte.
#   wayland_test.sh PROGRAM WRITE_ARCHIVE
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
program=$1 write_archive=$2

weston_pid= app_pid= work=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in weston program; do
        [ -s "$work/$log.log" ] && grep -v '^\[' "$work/$log.log" | tail -n 20 | sed "s/^/  $log: /" >&2
    done
    exit 1
}

work=$(mktemp -d)
own_runtime_dir "$work"
unset DISPLAY QT_QPA_PLATFORM
weston --backend=headless-backend.so --socket=wayland-snf --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
up() { [ -S "$XDG_RUNTIME_DIR/wayland-snf" ]; }
wait_for 15 up || fail "Weston did not start"

mkdir "$work/in"
for i in 1 2 3; do head -c $((i * 5000)) /dev/urandom >"$work/in/$i"; done
"$write_archive" "$work/speech.snf" "$work/in/1" "$work/in/2" "$work/in/3"

# As a Wayland session starts it: Qt picks its platform by itself. The protocol's log names
# the toplevel and its app_id.
(cd "$work" && exec env XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-snf WAYLAND_DEBUG=1 \
    "$program" speech.snf 2>"$work/program.log") &
app_pid=$!
all_there() { [ "$(ls "$work/speech.snf__" 2>/dev/null | wc -l)" = 3 ]; }
wait_for 30 all_there || fail "the archive was not unpacked"
for i in 1 2 3; do cmp "$work/in/$i" "$work/speech.snf__/$i.wav" || fail "$i.wav differs from its entry"; done
grep -q 'xdg_toplevel@[0-9]*\.set_title("snf-unpack by ' "$work/program.log" ||
    fail "no Wayland toplevel titled as the window"
app_id=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\(.*\)").*/\1/p' "$work/program.log" | head -n1)
[ "$app_id" = org.snfunpack.SnfUnpack ] || fail "app_id is '$app_id', expected the entry's name"
kill -0 "$app_pid" 2>/dev/null || fail "the program did not stay"
echo "the window came up on Wayland as org.snfunpack.SnfUnpack and unpacked its archive"
