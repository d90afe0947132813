#!/usr/bin/env bash
# The window on scaled screens in a real X server: Qt's scale factor 1, 1.5 and 2, and the
# desktop's Xft.dpi 192. Each time the window's corner is at 203,195 of the screen's own pixels
# (as near as whole logical pixels come), and the label's caption is drawn sharp: its ink as tall
# and as wide as the scale makes it, not small glyphs spread apart. Screenshots are left behind.
#   scale_test.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
program=$1 shots=$2

xvfb_pid= app_pid= work=
trap stop_all EXIT
fail() { fail_with_screen "$shots/scale-failure.png" "$@"; }
work=$(mktemp -d)
own_runtime_dir "$work"
mkdir -p "$shots"
start_xvfb 1600x1200 || fail "no X server of our own would start"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

window=
find_window() { window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^snf-unpack' 2>/dev/null | head -n1) && [ -n "$window" ]; }
base_width= base_height=
# row NAME SCALE SETTING...: the program under the settings (NAME=VALUE for its environment, or
# Xft.dpi:VALUE for the desktop's resources) on a screen that scale makes of it.
row() {
    local name=$1 scale=$2 setting env=() width height
    shift 2
    xprop -root -remove RESOURCE_MANAGER 2>/dev/null || true
    for setting in "$@"; do
        case $setting in
        Xft.*) xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$setting" ;;
        *) env+=("$setting") ;;
        esac
    done
    env "${env[@]}" "$program" 2>>"$work/log" &
    app_pid=$!
    wait_for 15 find_window || fail "$name: no window appeared"
    sleep 0.5 # let the first paint land before the screenshot
    eval "$(xdotool getwindowgeometry --shell "$window")"
    awk -v x="$X" -v y="$Y" -v s="$scale" 'BEGIN { exit !((x - 203) ^ 2 <= s * s / 4 && (y - 195) ^ 2 <= s * s / 4) }' ||
        fail "$name: the window is at $X,$Y, expected 203,195"
    import -window "$window" "$shots/scale-$name.png"
    # The label's ink: in the band above the path box, left of the button.
    read -r width height <<<"$(label_ink "$shots/scale-$name.png" "$scale" 250 22 40 20)"
    ink_grows "$name" "$scale" "$width" "$height" 0.8
    echo "$name: at $X,$Y, the caption's ink ${width}x$height pixels"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}

row 1 1 QT_SCALE_FACTOR=1
row 1.5 1.5 QT_SCALE_FACTOR=1.5
row 2 2 QT_SCALE_FACTOR=2
row xft-dpi-192 2 $'Xft.dpi:\t192\n'
echo "scales checked; screenshots in $shots"
