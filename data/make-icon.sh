#!/usr/bin/env bash
# Renders the 32x32 icon from its SVG source (needs rsvg-convert from librsvg2-bin), writes the
# PNG's bytes into the Icon.Data of the window's stored layout, and the same picture as the
# Windows icon (a 32x32 32-bit .ico, with ImageMagick's convert). Run after editing the SVG; the
# build itself uses the committed PNG, .ico and layout.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert -w 32 -h 32 snf-unpack.svg -o snf-unpack-32.png
convert snf-unpack-32.png -define icon:auto-resize=32 snf-unpack.ico
form=../src/Unit1.form
hex=$(od -An -v -tx1 snf-unpack-32.png | tr -d ' \n' | tr a-f A-F | fold -w 64 | sed 's/^/    /')
awk -v hex="$hex" '
  /^  Icon.Data = \{/ { print "  Icon.Data = {"; print hex "}"; skip = 1; next }
  skip && /\}$/ { skip = 0; next }
  !skip { print }
' "$form" > "$form.new"
mv "$form.new" "$form"
