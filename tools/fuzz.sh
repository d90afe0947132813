#!/usr/bin/env bash
# Builds the archive fuzzer with clang (libFuzzer, ASan, UBSan) and runs it for SECONDS
# (default 60) from the seed archives that the engine tests write. Exits non-zero when the
# fuzzer finds a crash or a wrong result; the input that caused it is kept in build-fuzz/.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash tools/deps.sh

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DSNF_FUZZ=ON -DSNF_BUILD_GUI=OFF \
  -DSNF_BUILD_BENCH=OFF -DSNF_BUILD_TESTS=ON
cmake --build "$build" --target archive_fuzzer unpack_tests

# Every archive the unpack tests build becomes a seed. The limits tests are skipped: their
# archives are too big to be seeds, and they take the longest.
seeds=$PWD/$build/fuzz-seeds
rm -rf "$seeds"
mkdir -p "$seeds" "$build/fuzz-corpus" "$build/fuzz-crashes"
SNF_SEED_DIR=$seeds "$build/tests/unpack/unpack_tests" --gtest_brief=1 \
  --gtest_filter='-UnpackLimits.*' >/dev/null
echo "fuzz: $(find "$seeds" -type f | wc -l) seed archives, running for ${seconds}s"

# Archives are unpacked in memory when /dev/shm is there: the same code, far less waiting.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
"$build/fuzz/archive_fuzzer" -max_total_time="$seconds" -max_len=131072 -timeout=25 \
  -print_final_stats=1 -artifact_prefix="$build/fuzz-crashes/" \
  "$build/fuzz-corpus" "$seeds"
