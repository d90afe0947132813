#!/usr/bin/env bash
# Fails, naming each finding, when a C++ source under src/ breaks a rule of .clang-tidy (the
# house's names, a few bug and performance checks). Pinned to clang-tidy 14, Debian 12's. Two
# compile databases, each from configuring a preset (nothing built): tidy's, for every .cpp under
# src/ that the Linux build compiles; tidy-windows's, for those only the mingw-w64 build compiles
# (the *Win32.cpp files, window/win32/) and the shared ones with a _WIN32 branch. Headers under
# src/ are checked through the files that include them.
#   tools/check-tidy.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=clang-tidy-14
clang=clang++-14 # the same LLVM's compiler: where its own headers are
{ command -v "$tidy" && command -v "$clang"; } >/dev/null || bash tools/deps.sh

bash tools/deps.sh windows # the cross-compiler, and the icon tools its configure asks for

cmake --preset tidy >/dev/null
cmake --preset tidy-windows >/dev/null
# The compiler whose headers the Windows database's commands name.
cxx_win=$(python3 -c '
import json, shlex, sys
print(shlex.split(json.load(open(sys.argv[1]))[0]["command"])[0])' build-tidy-win/compile_commands.json)

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
mkdir "$reports/args" "$reports/out"

# The sources under version control that the database DIR knows how to compile; with a second
# database, only those it does not know, or whose text has a _WIN32 branch it skips.
compiled() { # DIR [OTHER_DIR]
  git ls-files -- 'src/*.cpp' | python3 -c '
import json, os, sys
def known(folder):
    return {os.path.realpath(e["file"]) for e in json.load(open(folder + "/compile_commands.json"))}
mine = known(sys.argv[1])
other = known(sys.argv[2]) if len(sys.argv) > 2 else set()
for name in sys.stdin.read().split():
    path = os.path.realpath(name)
    if path in mine and (path not in other or "_WIN32" in open(path).read()):
        print(name)
' "$@"
}
mapfile -t linux < <(compiled build-tidy)
mapfile -t windows < <(compiled build-tidy-win build-tidy)
if ((${#linux[@]} == 0 || ${#windows[@]} == 0)); then
  echo "check-tidy.sh: no source under src/ in build-tidy's or build-tidy-win's database" >&2
  exit 1
fi

# clang sees what mingw's g++ sees: its target, and its include search list in its order, but
# for GCC's own headers (intrinsics, stddef.h, limits.h), which call builtins only GCC has:
# clang's own take their place. Left to itself, clang 14 looks for mingw's libstdc++ where Debian
# has none and falls back on the Linux host's /usr/include: -nostdinc keeps all of that out.
: >"$reports/args/build-tidy"
{
  echo "--extra-arg=--target=$("$cxx_win" -dumpmachine)"
  echo "--extra-arg=-nostdinc"
  gcc_own=$(realpath "$("$cxx_win" -print-file-name=include)")
  gcc_fixed=$(realpath -m "$("$cxx_win" -print-file-name=include-fixed)")
  clang_own=$("$clang" -print-resource-dir)/include
  "$cxx_win" -xc++ -E -v - </dev/null 2>&1 |
    sed -n '/^#include <...> search starts here:$/,/^End of search list\.$/s/^ //p' |
    while read -r dir; do
      case $(realpath -m "$dir") in
      "$gcc_own") echo "--extra-arg=-isystem$clang_own" ;;
      "$gcc_fixed") ;;
      *) echo "--extra-arg=-isystem$dir" ;;
      esac
    done
} >"$reports/args/build-tidy-win"

# One clang-tidy per file, four at a time; each one's report kept whole, shown when it fails.
check() { # BUILD_DIR FILE
  local report extra
  report=$reports/out/$(tr / _ <<<"$1:$2")
  mapfile -t extra <"$reports/args/$1"
  "$tidy" -p "$1" --quiet --header-filter="^$PWD/src/" "${extra[@]}" "$2" >"$report" 2>&1 || {
    echo "$2 ($1)" >>"$report.failed"
    return 1
  }
}
export -f check
export tidy reports
if ! { printf 'build-tidy\0%s\0' "${linux[@]}"; printf 'build-tidy-win\0%s\0' "${windows[@]}"; } |
  xargs -0 -P 4 -n 2 bash -c 'check "$0" "$1"'; then
  # A header's finding shows once for every file that includes it: each said once.
  grep -h -A3 -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$reports"/out/* | awk '
    /^--$/ {next}
    /^[^ ]+:[0-9]+:[0-9]+: (warning|error):/ {keep = !seen[$0]++}
    keep' >&2
  echo "check-tidy.sh: findings in: $(cat "$reports"/out/*.failed | tr '\n' ' ')" >&2
  exit 1
fi
echo "check-tidy.sh: ${#linux[@]} files for Linux and ${#windows[@]} for Windows follow .clang-tidy"
