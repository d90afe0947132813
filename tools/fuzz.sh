#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, ASan, UBSan) and runs each in turn, sharing SECONDS
# (default 60) between them: the archive gets the largest part, the small parsers the least.
# Seeds: the archives the engine tests write, and a few literal cases for the other doors.
# Exits non-zero when any fuzzer finds a crash or a wrong result; the input that caused it is
# kept in build-fuzz/fuzz-crashes/ under the fuzzer's name.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash tools/deps.sh

# name:share (of 20):longest input
fuzzers=(archive_fuzzer:6:131072 join_plan_fuzzer:2:4096 options_fuzzer:1:1024
         entry_list_fuzzer:1:256 wave_format_fuzzer:1:4096 quote_name_fuzzer:1:1024
         clip_scanner_fuzzer:1:4096 archive_check_fuzzer:2:16384 json_line_fuzzer:2:4096
         salvage_fuzzer:1:4096 join_list_fuzzer:1:4096 window_arguments_fuzzer:1:1024)
shares=20

# Absolute: the fuzzers that work in a folder of their own find their corpus all the same.
build=$PWD/build-fuzz
cmake --preset fuzz -B "$build" # clang, the fuzzers and the tests that write their seeds
cmake --build "$build" --target "${fuzzers[@]%%:*}" snf_tests snfsplit_tests

seeds=$build/fuzz-seeds
rm -rf "$seeds"
mkdir -p "$build/fuzz-crashes"
for fuzzer in "${fuzzers[@]%%:*}"; do
  mkdir -p "$seeds/$fuzzer" "$build/fuzz-corpus/$fuzzer"
done

# Every archive the unpack tests build becomes a seed. The limits tests are skipped: their
# archives are too big to be seeds, and they take the longest.
# Whether they pass is for the tests' own run to say: the seeds are written all the same.
SNF_SEED_DIR=$seeds/archive_fuzzer "$build/tests/snf/snf_tests" --gtest_brief=1 \
  --gtest_filter='-UnpackLimits.*' >/dev/null ||
  echo "fuzz: snf_tests failed while writing the seeds (see ctest)" >&2

# The archives of the --test, --json and --salvage tests seed those doors: as they are for
# --test, after a first byte of 0 for the others (the name a.snf; no stale files, no -k).
SNF_SEED_DIR=$seeds/archive_check_fuzzer "$build/tests/snfsplit/snfsplit_tests" --gtest_brief=1 \
  --gtest_filter='*CheckTest*:SnfsplitCheck*:SnfsplitJson*:*SalvageTest*:SnfsplitSalvage*:-*Over2GiB*' \
  >/dev/null || echo "fuzz: snfsplit_tests failed while writing the seeds (see ctest)" >&2
for archive in "$seeds"/archive_check_fuzzer/*; do
  for fuzzer in json_line_fuzzer salvage_fuzzer; do
    { printf '\0'; cat "$archive"; } >"$seeds/$fuzzer/$(basename "$archive")"
  done
done

# The other doors' seeds, written here: printf's octal escapes stand for the bytes.
seed() { # FUZZER NAME FORMAT
  printf -- "$3" >"$seeds/$1/$2"
}
# The widest archive: 65,535 entries, all empty (the offsets past the end read as zero).
seed archive_fuzzer widest '\377\377'
# Arguments cut at NUL bytes.
seed options_fuzzer split '-qv\0a.snf\0--entries=1,4-6\0-C\0out'
seed options_fuzzer join 'b.snf\0--force\0one.wav\0-v\0two.wav'
seed options_fuzzer refused '--ver=1\0-qx\0--quiet=yes\0-e'
seed options_fuzzer dashes '--\0-x.snf\0-\0--help'
seed entry_list_fuzzer list '1,4-6'
seed entry_list_fuzzer widest '4294967295-4294967295'
seed entry_list_fuzzer backwards '6-4,,0'
# A byte for the fuzzer (0: the file whole), then a 48-byte PCM file: 22050 Hz, 16-bit mono.
seed wave_format_fuzzer pcm '\0RIFF\050\0\0\0WAVEfmt \020\0\0\0\001\0\001\0\042\126\0\0\104\254\0\0\002\0\020\0data\004\0\0\0abcd'
# The same sound as RF64, its sizes in ds64 (the data's own left unknown), and as Wave64.
seed wave_format_fuzzer rf64 '\0RF64\377\377\377\377WAVEds64\034\000\000\000L\000\000\000\000\000\000\000\004\000\000\000\000\000\000\000\002\000\000\000\000\000\000\000\000\000\000\000fmt \020\000\000\000\001\000\001\000\042V\000\000D\254\000\000\002\000\020\000data\377\377\377\377abcd'
seed wave_format_fuzzer wave64 '\0riff.\221\317\021\245\326\050\333\004\301\000\000p\000\000\000\000\000\000\000wave\363\254\323\021\214\321\000\300O\216\333\212fmt \363\254\323\021\214\321\000\300O\216\333\212\050\000\000\000\000\000\000\000\001\000\001\000\042V\000\000D\254\000\000\002\000\020\000data\363\254\323\021\214\321\000\300O\216\333\212\034\000\000\000\000\000\000\000abcd\000\000\000\000'
# A byte for the filler (\200: none), then two clips, the first of an odd size, and garbage.
seed clip_scanner_fuzzer clips '\200RIFF\005\0\0\0WAVExRIFF\004\0\0\0WAVEjunk'
seed clip_scanner_fuzzer edge '\005junkRIFF\006\0\0\0WAVEab'
# The first byte's lowest bit asks for quotes always.
seed quote_name_fuzzer plain '\000speech.snf'
seed quote_name_fuzzer controls '\001a\nb\033[1m\302\205'
seed quote_name_fuzzer quotes '\000it'"'"'s \303\251t\303\251 \377'
# Pieces cut at NUL bytes: a size byte (0 for a folder), then the name.
seed join_plan_fuzzer gap '\0011.wav\0\0022.wav\0\0034.wav\0\001notes.txt'
seed join_plan_fuzzer folder '\0011.wav\0\0002.wav\0\00101.wav'
seed join_plan_fuzzer big '\3771.wav\0\3772.wav'
# A name's length, the name, then the archive: a name that is not UTF-8, one with quotes and
# controls, both over a cut clip.
seed json_line_fuzzer bytes '\007b\377d.snf\001\0\006\0\0\0RIFF'
seed json_line_fuzzer controls '\011"\\\t\033\302\205\342\200\250RIFF\005\0\0\0WAVEx'
# Three stale files and -k, then a clip of an odd size with its pad, garbage and a cut clip.
seed salvage_fuzzer kept '\203headRIFF\005\0\0\0WAVExpRIFF\040\0\0\0WAVE'
# Flags (1: an archive is there, 2: -f), then pieces: a size byte and a name, or a byte with
# its top bit set for a name given again. Sizes 0, 8, about 60 KiB (a copy piece), 256 KiB.
seed join_list_fuzzer list '\003\0\001empty\0\004-dash\0\117piece\0\177big\0\201\0\200'
seed join_list_fuzzer refused '\001\0\0101.wav'
# The window's command line: archives, the end of the options, and the cases that decide.
seed window_arguments_fuzzer open 'a.snf\0-\0--\0--help\0-x'
seed window_arguments_fuzzer decide 'a.snf\0--bogus\0--help'
seed window_arguments_fuzzer empty 'a.snf\0\0-h'
echo "fuzz: $(find "$seeds" -type f | wc -l) seeds, running for ${seconds}s in all"

# Inputs go to files in memory when /dev/shm is there: the same code, far less waiting.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
failed=()
for entry in "${fuzzers[@]}"; do
  IFS=: read -r fuzzer share max_len <<<"$entry"
  time=$((seconds * share / shares))
  ((time > 0)) || time=1
  echo "fuzz: $fuzzer for ${time}s"
  "$build/fuzz/$fuzzer" -max_total_time="$time" -max_len="$max_len" -timeout=25 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-crashes/$fuzzer-" \
    "$build/fuzz-corpus/$fuzzer" "$seeds/$fuzzer" || failed+=("$fuzzer")
done
if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]} (inputs in $build/fuzz-crashes/)" >&2
  exit 1
fi
