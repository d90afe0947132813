#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests with mingw-w64 and runs the tests under
# Wine (the window program's without a display, and end to end in an X server of their own);
# installs what is missing first. Exits non-zero on any
# failure. The Wine prefix lives in the build folder and is made by the first build.
#   tools/test-windows.sh [BUILD_DIR [CMAKE_OPTION...]]   (default build-win)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
shift || true

bash tools/deps.sh windows

cmake --preset windows -B "$build" "$@"

# Wine's server outlives the tests by a few seconds; stop it, so nothing holds the build
# folder once we are done.
prefix=$(sed -n 's/^SNF_WINEPREFIX:PATH=//p' "$build/CMakeCache.txt")
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true' EXIT

cmake --build "$build"
# Now and then Wine fails to start a test program at all: no output, a failure in a few hundredths
# of a second, once in some hundreds of runs, gone when run again. Each test gets a second try;
# one that fails for real fails twice, and the first failure stays in the log.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2
