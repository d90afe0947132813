#!/usr/bin/env bash
# snf-unpack.exe under Wine on a private Xvfb display, given drops from a real drag source in
# another process: a GTK window (drag_source.py, as a GTK file manager drags files) driven with
# the mouse through XDND, which Wine hands the window as WM_DROPFILES since it takes files. In
# one run: a folder dropped with an archive unpacks nothing; two archives at once, one named in
# Cyrillic with a blank and a "#", are both unpacked in turn, byte for byte; a drag with Shift
# held (GTK then offers a move only) never has the source delete its archive. No archive leaves
# its folder, and the source never hears that it may delete one.
#   drop_test.sh PROGRAM WINEPREFIX OUT_DIR DRAG_SOURCE   (screenshots go to OUT_DIR/shots)
program=$1 template=$2 out=$3 drag_source=$4
source "$(dirname "$0")/lib.sh"
source_pid=
trap 'kill $source_pid 2>/dev/null || true; cleanup' EXIT

# archive_of ARCHIVE ENTRY...: writes ARCHIVE holding the files ENTRY... in that order.
archive_of() {
    python3 - "$@" <<'PY'
import struct, sys
entries = [open(name, "rb").read() for name in sys.argv[2:]]
offset, head = 2 + 4 * len(entries), struct.pack("<H", len(entries))
for entry in entries:
    head += struct.pack("<i", offset)
    offset += len(entry)
open(sys.argv[1], "wb").write(head + b"".join(entries))
PY
}

# Two entries of random bytes, every archive holds them; a copy of each archive stays aside.
expect=$work/expect kept=$work/kept
mkdir -p "$expect" "$kept" "$files/folder"
head -c 7000 /dev/urandom >"$expect/1.wav"
head -c 14000 /dev/urandom >"$expect/2.wav"
odd="$files/архив с #1.snf" plain=$files/plain.snf with_folder=$files/with-folder.snf
moved=$files/moved.snf
for archive in "$odd" "$plain" "$with_folder" "$moved"; do
    archive_of "$archive" "$expect/1.wav" "$expect/2.wav"
    cp "$archive" "$kept/"
done
unpacked() { diff -r "$expect" "$1__" >/dev/null 2>&1; }
# Waits for archive $1 to be unpacked; an error box meanwhile fails at once.
unpacked_or_box() { unpacked "$1" || find_titled "$box_title"; }
wait_unpacked() {
    wait_for 30 unpacked_or_box "$1" || true
    ! find_titled "$box_title" || fail "an error box came up while $1 was to be unpacked"
    unpacked "$1" || fail "$1 was not unpacked: $(ls -A "$files")"
}
# The archive $1 is still in its folder as it was.
kept() { cmp -s "$1" "$kept/$(basename "$1")" || fail "$1 is gone from its folder or changed"; }
# Wine says copy or nothing, whatever the source asked for; never a move, never to delete.
no_move() { [[ $answer =~ ^(copy|refused)\ $ ]] || fail "a drop of $1 was answered '$answer'"; }

step "the window comes up"
start_program
wait_for 60 appeared '^snf-unpack by ' || fail "no window appeared"
window=$found
eval "$(xdotool getwindowgeometry --shell "$window")"
target_x=$((X + WIDTH / 2)) target_y=$((Y + HEIGHT / 2))

step "a folder dropped with an archive: refused whole"
drag none "$files/folder" "$with_folder"
no_move "a folder and an archive"
kept "$with_folder"

step "two archives at once: both unpacked in turn"
drag none "$odd" "$plain"
[ "$answer" = "copy " ] || fail "a drop of two archives was answered '$answer', not a copy"
for archive in "$odd" "$plain"; do
    wait_unpacked "$archive"
    kept "$archive"
done
# The runs take turns in the order given, so the refused drop's would have come before these.
[ ! -e "$with_folder"__ ] || fail "the drop holding a folder unpacked its archive"
sleep 0.3
import -window root "$shots/drop-done.png"

step "Shift held, where GTK offers a move only: the archive stays"
drag shift "$moved"
no_move "an archive with Shift held"
kept "$moved"
# WM_DROPFILES carries no action: Wine answers the move as a copy, and the window takes it so.
if [ "$answer" = "copy " ]; then
    wait_unpacked "$moved"
else
    sleep 1
    [ ! -e "$moved"__ ] || fail "the refused move unpacked its archive"
fi
kept "$moved"

close_program
echo "drops from a GTK drag source: two archives taken in turn, a folder refused, no archive" \
    "deleted; screenshots in $shots"
