#!/usr/bin/env bash
# snf-unpack.exe under Wine at the screen densities Windows offers: 96, 120 and 144 dpi (the
# registry's LogPixels, set in this test's own prefix). At each the window and its label's
# caption grow with the density: the caption's ink as tall and as wide as the density makes it,
# not small glyphs spread apart. Screenshots are left behind.
#   dpi_test.sh PROGRAM WINEPREFIX OUT_DIR   (screenshots go to OUT_DIR/shots)
program=$1 template=$2 out=$3
source "$(dirname "$0")/lib.sh"

base_width= base_height=
# row DPI: the program started at that density, measured, and closed.
row() {
    local dpi=$1 scale width height client
    scale=$(awk -v d="$1" 'BEGIN { print d / 96 }')
    step "at $dpi dpi"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >>"$work/wine.log" 2>&1 ||
        fail "$dpi dpi: could not set LogPixels"
    start_program
    wait_for 60 appeared '^snf-unpack by ' || fail "$dpi dpi: no window appeared"
    window=$found
    sleep 0.5 # let the first paint land before the screenshot
    import -window "$window" "$shots/dpi-$dpi.png"
    client=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
    # The layout follows the text height drawn, which the density sets.
    awk -v w="$client" -v s="$scale" 'BEGIN { exit !(w >= 0.9 * s * 417 && w <= 1.15 * s * 417) }' ||
        fail "$dpi dpi: the window is $client pixels wide, at 96 dpi 417"
    # The label's ink: in the band above the path box, left of the button.
    read -r width height <<<"$(label_ink "$shots/dpi-$dpi.png" "$scale" 190 24 100 18)"
    ink_grows "$dpi dpi" "$scale" "$width" "$height" 0.9
    echo "$dpi dpi: the window $client pixels wide, the caption's ink ${width}x$height pixels"
    close_program
}

row 96
row 120
row 144
echo "densities checked; screenshots in $shots"
