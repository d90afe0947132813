#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Linux programs' here, then the
# Windows build's under Wine (SNF_TEST_WINDOWS=0 leaves those out).
#   tools/test.sh [BUILD_DIR [CMAKE_OPTION...]]   e.g. tools/test.sh build-asan -DSNF_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
bash tools/deps.sh
cmake -S . -B "$build" -G Ninja "$@"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

[ "${SNF_TEST_WINDOWS:-1}" = 0 ] || bash tools/test-windows.sh
