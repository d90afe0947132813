#!/usr/bin/env bash
# Cross-builds the engine, snfsplit and their tests for Windows with mingw-w64 and runs the
# tests under Wine, with no display; installs what is missing first. Exits non-zero on any
# failure. The Wine prefix lives in the build folder and is made by the first build.
#   tools/test-windows.sh [BUILD_DIR [CMAKE_OPTION...]]   (default build-win)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
shift || true

packages=(
  cmake ninja-build                # build
  g++-mingw-w64-x86-64             # the Windows compilers and run-time
  googletest                       # GoogleTest's sources, compiled for Windows
  wine wine64                      # runs the Windows tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=
  [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake "$@"

# Wine's server outlives the tests by a few seconds; stop it, so nothing holds the build
# folder once we are done.
prefix=$(sed -n 's/^SNF_WINEPREFIX:PATH=//p' "$build/CMakeCache.txt")
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true' EXIT

cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
