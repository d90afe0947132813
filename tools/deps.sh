#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and benchmarking need; quiet and quick
# when they are all there already. Run as root (or with sudo available).
#   tools/deps.sh            the Linux programs and their tests
#   tools/deps.sh windows    the Windows cross-build and Wine, for tools/test-windows.sh
set -euo pipefail

if [ "${1:-}" = windows ]; then
packages=(
  cmake ninja-build                           # build
  g++-mingw-w64-x86-64                        # the Windows compilers and run-time
  googletest                                  # GoogleTest's sources, compiled for Windows
  wine wine64                                 # runs the Windows tests
  fonts-wine                                  # Wine's own fonts, copied into the tests' prefix
  xvfb xauth xdotool x11-utils imagemagick    # the Windows program's tests in an X server
  librsvg2-bin icoutils                       # the icons, made from their SVGs at build time
  zip wixl msitools                           # tools/package-windows.sh: the zip, the installers
  groff-base                                  # tools/package-windows.sh: the manuals as text
  python3 python3-yaml                        # reads the JSON output and the manifests back
  python3-gi gir1.2-gtk-3.0                   # a real drag source (GTK) for the drop test
)
else
packages=(
  g++ cmake ninja-build pkg-config            # build
  libgtest-dev                                # engine tests
  qt6-base-dev libgl-dev fonts-wine           # the window program and its font
  libx11-dev                                  # the window test closes the window as a desktop does
  xvfb xauth xdotool x11-utils imagemagick    # tests in a real X server, screenshots
  python3-xlib                                # the window test pings the window as a desktop does
  python3-gi gir1.2-gtk-3.0                   # a real drag source (GTK) for the drop test
  weston qt6-wayland                          # the window on Wayland, in a headless Weston
  openbox                                     # the window under a real window manager
  clang libclang-rt-14-dev                    # fuzzing
  clang-tidy                                  # tools/check-tidy.sh: the names and a few checks
  time                                        # benchmark memory figures
  acl attr                                    # a replaced archive keeps its ACL and attributes
  python3                                     # reads the JSON output back
  tmux                                        # the progress bar in a real terminal
  sox ffmpeg sndfile-programs                 # sounds as real tools write them, and read them
)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo=
[ "$(id -u)" = 0 ] || sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
