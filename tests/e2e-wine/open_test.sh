#!/usr/bin/env bash
# snf-unpack.exe under Wine on a private Xvfb display, started as Explorer starts it for an
# archive dropped on it or opened by its file type: with the names as arguments. Here after
# "--", relative to the folder it starts in: a missing one, one named in Cyrillic that starts
# with "-", one in a Cyrillic folder, two in folders some 300 and 1,000 characters deep (past
# Windows' classic limit of 260). The missing one's error box comes first; after Enter the
# others are unpacked in turn, and the window stays until it is closed.
#   open_test.sh PROGRAM WINEPREFIX OUT_DIR   (screenshots go to OUT_DIR/shots)
program=$1 template=$2 out=$3
source "$(dirname "$0")/lib.sh"

# A relative folder name of Levels levels of 99 letters each: 100 characters a level.
deep_folder() {
    local levels=$1 path= letter
    for letter in a b c d e f g h i j; do
        [ "$levels" -gt 0 ] || break
        path+=${path:+/}$(printf '%*s' 99 '' | tr ' ' "$letter")
        levels=$((levels - 1))
    done
    echo "$path"
}
deep300=$(deep_folder 3) deep1000=$(deep_folder 10)
archives=(-звуки.snf папка/архив.snf "$deep300/x.snf" "$deep1000/x.snf")

# Three entries, AAA, BB and C; every archive holds them.
expect=$work/expect
mkdir -p "$files/папка" "$files/$deep300" "$files/$deep1000" "$expect"
for archive in "${archives[@]}"; do
    printf '\x03\x00\x0e\x00\x00\x00\x11\x00\x00\x00\x13\x00\x00\x00AAABBC' >"$files/$archive"
done
printf AAA >"$expect/1.wav"
printf BB >"$expect/2.wav"
printf C >"$expect/3.wav"
unpacked() { diff -r "$expect" "$files/$1__" >/dev/null 2>&1; }

step "started with a missing archive and four more: the error box"
# The deep ones written as Windows writes names, with "\".
program_args=(-- missing.snf -звуки.snf папка/архив.snf "${deep300//\//\\}\\x.snf"
    "${deep1000//\//\\}\\x.snf")
start_program
wait_for 60 appeared "$box_title" || fail "no error box titled '$box_name' for missing.snf"
box=$found
find_titled '^snf-unpack by ' || fail "no window behind the error box"
window=$found
sleep 0.5 # the window paints before the box's run ends
import -window root "$shots/open-error-box.png"
[ ! -e "$files/-звуки.snf__" ] || fail "the next archive was unpacked while the box was up"

step "Enter on the box: the others are unpacked"
focus "$box" || fail "the error box did not take the keyboard focus"
xdotool key Return
wait_for 15 gone "$box_title" || fail "Enter did not close the error box"
for archive in "${archives[@]}"; do
    wait_for 30 unpacked "$archive" || fail "$archive was not unpacked: $(ls -A "$files")"
done
find_titled "$box_title" && fail "an error box came up for an archive that is there"
sleep 0.3
import -window root "$shots/open-done.png"

step "the window stays until it is closed"
find_titled '^snf-unpack by ' || fail "the window did not stay"
close_program
echo "opened and checked; screenshots in $shots"
