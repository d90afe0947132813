#!/usr/bin/env bash
# snf-unpack.exe under Wine on a private Xvfb display, each of its windows an X window of its
# own: the caption, a fixed size with no maximise button, the icon; Enter on the focused button
# and a click on it open the file dialog, found by its Cyrillic title; Escape closes it and
# picks nothing; WM_CLOSE ends the program with status 0. Then, for people to look at, the
# window, the dialog and an error box inside a Wine desktop, which draws their title bars.
#   window_test.sh PROGRAM WINEPREFIX OUT_DIR   (screenshots go to OUT_DIR/shots)
program=$1 template=$2 out=$3
source "$(dirname "$0")/lib.sh"

# The caption the window must show, and as a regular expression.
caption="snf-unpack by the snf-unpack maintainers"
caption_re=$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$caption")

step "the window comes up"
start_program
wait_for 60 appeared "^$caption_re\$" || fail "no window captioned '$caption' appeared"
window=$found
title=$(xprop -id "$window" _NET_WM_NAME | sed 's/^[^"]*"\(.*\)"$/\1/')
[ "$title" = "$caption" ] || fail "caption is '$title', expected '$caption'"

# Wine hands the window's style to X as a window manager would read it.
check_fixed_window "$window" 417 123
sleep 0.5 # let the first paint land before the screenshot
import -window root "$shots/window.png"

step "Enter on the focused button opens the dialog"
focus "$window" || fail "the window did not take the keyboard focus"
open_dialog Return
sleep 0.5 # the dialog fills its list of files
import -window root "$shots/dialog.png"
xdotool key Escape
wait_for 15 gone "$dialog_title" || fail "Escape did not close the dialog"

step "a click on the button opens the dialog"
open_dialog click
xdotool key Escape
wait_for 15 gone "$dialog_title" || fail "Escape did not close the dialog the click opened"

step "closing the window ends the program"
close_program
gone "^$caption_re\$" || fail "the window outlived the program"
# A cancelled dialog picks no name: nothing was unpacked where the program runs.
[ -z "$(ls -A "$files")" ] || fail "the cancelled dialogs left behind: $(ls -A "$files")"

step "screenshots inside a Wine desktop"
# The keyboard reaches the windows in it after a click into the program's window.
missing=$(winpath "$files/missing.snf")
start_program explorer /desktop=framed,1024x768
wait_for 60 find_titled "^$caption_re\$" any || fail "no window inside the Wine desktop"
window=$found
sleep 0.5
import -window root "$shots/framed-window.png"
eval "$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left \([XY]\): *\(-\?[0-9]*\)$/\1=\2/p')"
height=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')
xdotool mousemove $((X + 12)) $((Y + height - 12)) click 1 # the group box, which takes no focus
xdotool key Return
wait_for 30 find_titled "$dialog_title" any || fail "no dialog inside the Wine desktop"
sleep 0.5
type_text "$missing"
import -window root "$shots/framed-dialog.png"
xdotool key Return
wait_for 30 find_titled "$box_title" any || fail "no error box inside the Wine desktop for $missing"
sleep 0.3
import -window root "$shots/framed-error-box.png"
xdotool key Return
wait_for 15 gone "$box_title" any || fail "Enter did not close the error box inside the Wine desktop"
echo "window checked; screenshots in $shots"
