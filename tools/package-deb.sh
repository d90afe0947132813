#!/usr/bin/env bash
# Builds the Debian packages with Debian's own tools and leaves only the two .debs in dist/
# (snf-tools, the command-line programs; snf-unpack, the window program); installs
# the packaging tools and the build dependencies first (quiet and quick when they are there).
# The build runs in a clean copy of the tree: the files git tracks or would track, as they
# are now, without build folders or dist/, so nothing of a local build leaks into the package.
#   tools/package-deb.sh     prints each .deb's path and contents
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=
[ "$(id -u)" = 0 ] || sudo=sudo
apt_install() {
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}
tools=(dpkg-dev debhelper build-essential)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]} == 0)) || apt_install "${missing[@]}"
if ! dpkg-checkbuilddeps 2>/dev/null; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq --no-install-recommends ./
fi

# Gone first, so a failed run leaves no older package behind.
rm -f dist/snf-tools_*.deb dist/snf-unpack_*.deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar -c --null -T - | tar -x -C "$work/src"

# No debug symbols: they would come as more .debs that nobody downloads from us.
log=$work/build.log
if ! (cd "$work/src" &&
      DEB_BUILD_OPTIONS="noautodbgsym parallel=$(nproc)" dpkg-buildpackage -b -us -uc) >"$log" 2>&1; then
  cat "$log" >&2
  echo "package-deb.sh: dpkg-buildpackage failed (its log is above)" >&2
  exit 1
fi

mkdir -p dist
for package in snf-tools snf-unpack; do
  cp "$work"/${package}_*.deb dist/
  deb=$(ls "$PWD"/dist/${package}_*.deb)
  echo "$deb"
  dpkg-deb -c "$deb"
done
