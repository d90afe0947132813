#!/usr/bin/env bash
# Renders the 32x32 icon from its SVG source (needs rsvg-convert from librsvg2-bin) as the PNG
# the Linux window and the desktop use, and the same picture as the Windows icon (a 32x32 32-bit
# .ico, with ImageMagick's convert). Run after editing the SVG; the build uses the committed
# PNG and .ico.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert -w 32 -h 32 snf-unpack.svg -o snf-unpack-32.png
convert snf-unpack-32.png -define icon:auto-resize=32 snf-unpack.ico
