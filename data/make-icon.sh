#!/usr/bin/env bash
# Renders the 32x32 icon from its SVG source (needs rsvg-convert from librsvg2-bin) as the PNG
# the Linux window and the desktop use. Run after editing the SVG; the build uses the committed
# PNG. The Windows icons are made from the SVGs at build time (cmake/SnfWindowsIcon.cmake).
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert -w 32 -h 32 snf-unpack.svg -o snf-unpack-32.png
