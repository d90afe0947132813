#!/usr/bin/env bash
# The whole job in a real X server, as a person does it: Enter on the focused button opens the
# file dialog, the archive's path is typed, Enter; every entry must land as its .wav, byte for
# byte. Then a damaged archive: the error box must come up captioned with the application's
# title and go away on Enter, leaving the window ready. Screenshots of the dialog in use, of the
# window after the run and of the box are left behind.
#   unpack_test.sh PROGRAM CLOSE_WINDOW WRITE_ARCHIVE MAP_KEYSYMS SCREENSHOT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
program=$1 close_window=$2 write_archive=$3 map_keysyms=$4 shots=$5

xvfb_pid= app_pid= work=
trap stop_all EXIT
fail() { fail_with_screen "$shots/unpack-failure.png" "$@"; }

work=$(mktemp -d)
own_runtime_dir "$work"
mkdir -p "$shots"

# Entries of all kinds: empty, one byte, several copy buffers long, and plain sizes between.
mkdir "$work/entries"
sizes=(1000 0 1 150000 61440 61441 7 4096 123457 2 65536 9)
entries=()
for i in "${!sizes[@]}"; do
    f=$work/entries/$((i + 1))
    head -c "${sizes[$i]}" /dev/urandom >"$f"
    entries+=("$f")
done
# A Cyrillic name, and the program runs with no locale at all (as on a fresh machine or in a
# container): the name must come through the dialog, the folder and the files unchanged.
archive=$work/речь.snf
"$write_archive" "$archive" "${entries[@]}"
# The same archive cut short 70,000 bytes into its 4th entry: three entries, then the 4th
# fails on its second copy buffer, leaving one whole buffer (61,440 bytes) in 4.wav.
damaged=$work/damaged.snf
head -c $((2 + 4 * ${#sizes[@]} + 1000 + 0 + 1 + 70000)) "$archive" >"$damaged"

start_xvfb 1024x768 || fail "no X server of our own would start"
"$map_keysyms" "$archive$damaged" || fail "could not give the name's characters keys"
unset QT_QPA_PLATFORM

(cd "$work" && exec env -u LANG "$program" 2>"$work/log") &
app_pid=$!

window=
find_window() { window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1) && [ -n "$window" ]; }
wait_for 15 find_window || fail "no window appeared"
focused() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
wait_for 10 focused "$window" || fail "the window did not take the keyboard focus"

# The one visible window of the program titled exactly $1, in $found.
found=
find_titled() {
    found=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n1)
    [ -n "$found" ]
}
gone() { ! xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" >/dev/null 2>&1; }

dialog_title='^Выбор файла\.\.\.$'
# Enter on the focused button, then the path typed into the dialog's name box and Enter.
choose() {
    xdotool key Return
    wait_for 15 find_titled "$dialog_title" || fail "Enter on the button opened no dialog"
    local dialog=$found
    wait_for 10 focused "$dialog" || fail "the dialog did not take the keyboard focus"
    sleep 0.5 # the name box takes the keys only once the dialog has settled
    xdotool key ctrl+a
    xdotool type --delay 2 "$1"
    sleep 0.3
    import -window root "$shots/$2"
    xdotool key Return
    wait_for 15 gone "$dialog_title" || fail "Enter did not close the dialog"
}

choose "$archive" unpack-dialog.png
folder=$archive"__"
all_there() { [ "$(ls "$folder" 2>/dev/null | wc -l)" = "${#sizes[@]}" ]; }
wait_for 30 all_there || fail "expected ${#sizes[@]} files in $folder, found: $(ls "$folder" 2>/dev/null | tr '\n' ' ')"
for i in "${!sizes[@]}"; do
    cmp "${entries[$i]}" "$folder/$((i + 1)).wav" || fail "$((i + 1)).wav differs from its entry"
done
echo "unpacked ${#sizes[@]} entries byte for byte"
sleep 0.3 # the window repaints where the dialog was once the run is over
import -window root "$shots/unpack-done.png"

# The error round trip. The window gets the focus back when the dialog goes.
wait_for 10 focused "$window" || fail "the window did not get the focus back after the dialog"
choose "$damaged" unpack-dialog-second.png
title=$(basename "$program")
title=${title%%.*}
wait_for 15 find_titled "^$title\$" || fail "no error box captioned '$title'"
box=$found
sleep 0.3
import -window root "$shots/unpack-error-box.png"
wait_for 10 focused "$box" || fail "the error box did not take the keyboard focus"
xdotool key Return
wait_for 10 gone "^$title\$" || fail "Enter did not close the error box"
for i in 1 2 3; do
    cmp "${entries[$((i - 1))]}" "$damaged"__/$i.wav || fail "$i.wav of the damaged archive differs"
done
cmp <(head -c 61440 "${entries[3]}") "$damaged"__/4.wav ||
    fail "4.wav should hold the one copy buffer written before the failure"
[ ! -e "$damaged"__/5.wav ] || fail "the run went on after its failure"

# Ready for the next click: the window is there and Enter opens the dialog again.
wait_for 10 focused "$window" || fail "the window did not get the focus back after the box"
xdotool key Return
wait_for 15 find_titled "$dialog_title" || fail "the window did not answer after the box"
xdotool key Escape
wait_for 10 gone "$dialog_title" || fail "Escape did not cancel the dialog"

close_and_expect_end
echo "error box checked; screenshots in $shots"
