#!/usr/bin/env bash
# The whole job in snf-unpack.exe under Wine on a private Xvfb display, as a person does it:
# open the file dialog from the button, type the archive's path, Enter; every entry must land as
# its .wav, byte for byte, in the folder named after the archive. The first archive sits in a
# folder named in Cyrillic and Greek; another holds the bytes a text-mode write would change
# and an empty entry; one has no entries. Cancel changes nothing. A missing name brings up the
# error box; after Enter on it the window answers the next click.
#   unpack_test.sh PROGRAM WINEPREFIX OUT_DIR   (screenshots go to OUT_DIR/shots)
program=$1 template=$2 out=$3
source "$(dirname "$0")/lib.sh"

# Archive path under $files | its bytes | its entries: printf formats, numbers little-endian;
# an empty entry must not come last (read drops an empty last field).
cases=(
    'папка-αρχείο/three.snf|\x03\x00\x0e\x00\x00\x00\x11\x00\x00\x00\x13\x00\x00\x00AAABBC|AAA|BB|C'
    'binary.snf|\x03\x00\x0e\x00\x00\x00\x14\x00\x00\x00\x14\x00\x00\x00\r\n\x1a\x00\xff\nZ|\r\n\x1a\x00\xff\n||Z'
    'empty.snf|\x00\x00'
    'missing.snf'
)
# Each archive is written, and the folder it must unpack to under expect/.
expect=$work/expect
for c in "${cases[@]}"; do
    IFS='|' read -r -a fields <<<"$c"
    archive=${fields[0]}
    mkdir -p "$(dirname "$files/$archive")" "$expect/$archive"
    [ "${#fields[@]}" = 1 ] || printf "${fields[1]}" >"$files/$archive"
    for ((i = 2; i < ${#fields[@]}; i++)); do
        printf "${fields[$i]}" >"$expect/$archive/$((i - 1)).wav"
    done
done

# The folder archive $1 unpacked to holds exactly its entries.
unpacked() { diff -r "$expect/$1" "$files/$1__" >/dev/null 2>&1; }
check_unpacked() {
    unpacked "$1" || fail "$1 unpacked wrongly: $(diff -r "$expect/$1" "$files/$1__" 2>&1 | head -n 5)"
}
# Waits for archive $1 to be unpacked; an error box meanwhile fails at once.
unpacked_or_box() { unpacked "$1" || find_titled "$box_title"; }
wait_unpacked() {
    wait_for 30 unpacked_or_box "$1" || true
    ! find_titled "$box_title" || fail "an error box came up for $1"
    check_unpacked "$1"
}

# Opens the dialog ($1: Return on the button, or a click), empties the name box (it holds the
# last name picked) and types the full path of archive $2; Enter, unless $3 = no.
window=
pick() {
    open_dialog "$1"
    sleep 0.5 # the name box takes the keys only once the dialog has settled
    xdotool key End shift+Home BackSpace
    type_text "$(winpath "$files/$2")"
    [ "${3:-}" = no ] && return
    xdotool key Return
    wait_for 15 gone "$dialog_title" || fail "Enter did not close the dialog for $2"
}

step "the window comes up"
start_program
wait_for 60 appeared '^snf-unpack by ' || fail "no window appeared"
window=$found
focus "$window" || fail "the window did not take the keyboard focus"

step "an archive in a folder named in Cyrillic and Greek"
three=папка-αρχείο/three.snf
pick Return "$three" no
sleep 0.3
import -window root "$shots/unpack-dialog.png"
xdotool key Return
wait_for 15 gone "$dialog_title" || fail "Enter did not close the dialog for $three"
wait_unpacked "$three"
sleep 0.3 # the window repaints where the dialog was
import -window root "$shots/unpack-done.png"

step "Cancel changes nothing, with the last archive's name in the box"
rm -r "$files/$three"__
pick Return "$three" no
xdotool key Escape
wait_for 15 gone "$dialog_title" || fail "Escape did not close the dialog"

step "an archive of no entries: an empty folder and no error box"
# The dialog opening again also shows that the cancelled one started no run and no box.
pick Return empty.snf
[ ! -e "$files/$three"__ ] || fail "Cancel unpacked $three again"
wait_unpacked empty.snf

step "a missing archive: the error box, Enter, and the window answers the next click"
pick Return missing.snf
wait_for 30 find_titled "$box_title" || fail "no error box titled '$box_name' for missing.snf"
sleep 0.3
import -window root "$shots/error-box.png"
# Its folder is made before the archive is opened, and stays.
check_unpacked missing.snf
xdotool key Return
wait_for 15 gone "$box_title" || fail "Enter did not close the error box"
pick click binary.snf
wait_unpacked binary.snf

step "closing the window ends the program"
close_program
# Nothing more was written once each run was over.
for c in "${cases[@]}"; do
    archive=${c%%|*}
    [ "$archive" = "$three" ] || check_unpacked "$archive"
done
[ ! -e "$files/$three"__ ] || fail "Cancel unpacked $three again"
echo "unpacked and checked; screenshots in $shots"
