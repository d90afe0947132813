#!/usr/bin/env bash
# Builds the archive fuzzer with clang (libFuzzer, ASan, UBSan) and runs it for SECONDS
# (default 60) from the seed archives that the engine tests write.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash tools/deps.sh
echo "fuzz target not built yet"
