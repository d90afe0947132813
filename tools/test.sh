#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Linux programs' here, then the
# Windows build's under Wine (SNF_TEST_WINDOWS=0 leaves those out). The options come from
# CMakePresets.json: the default preset's in BUILD_DIR, or another preset's in its own folder.
#   tools/test.sh [BUILD_DIR [CMAKE_OPTION...]]       e.g. tools/test.sh build -DSNF_WERROR=ON
#   tools/test.sh --preset NAME [CMAKE_OPTION...]     e.g. tools/test.sh --preset asan
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
if [ "${1:-}" = --preset ]; then
  preset=$2
  shift 2
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
else
  build=${1:-build}
  shift || true
  cmake --preset default -B "$build" "$@"
  cmake --build "$build"
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
fi

[ "${SNF_TEST_WINDOWS:-1}" = 0 ] || bash tools/test-windows.sh
