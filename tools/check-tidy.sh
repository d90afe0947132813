#!/usr/bin/env bash
# Fails, naming each finding, when a C++ source under src/ breaks a rule of .clang-tidy (the
# house's names, a few bug and performance checks). Pinned to clang-tidy 14, Debian 12's. The
# compile database comes from configuring the tidy preset (build-tidy, nothing built): every
# .cpp under src/ that the Linux build compiles is checked, with the headers under src/ it
# includes; the *Win32.cpp files and window/win32/ are the Windows build's and are left out.
#   tools/check-tidy.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=clang-tidy-14
command -v "$tidy" >/dev/null || bash tools/deps.sh

cmake --preset tidy >/dev/null
build=build-tidy

# The sources under version control that the database knows how to compile.
mapfile -t files < <(git ls-files -- 'src/*.cpp' | python3 -c '
import json, os, sys
known = {os.path.realpath(e["file"]) for e in json.load(open(sys.argv[1]))}
for name in sys.stdin.read().split():
    if os.path.realpath(name) in known:
        print(name)
' "$build/compile_commands.json")
if ((${#files[@]} == 0)); then
  echo "check-tidy.sh: no source under src/ in $build/compile_commands.json" >&2
  exit 1
fi

# One clang-tidy per file, four at a time; each one's report kept whole, shown when it fails.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
check() { # FILE
  local report
  report=$reports/$(tr / _ <<<"$1")
  "$tidy" -p "$build" --quiet --header-filter="^$PWD/src/" "$1" >"$report" 2>&1 || {
    echo "$1" >>"$report.failed"
    return 1
  }
}
export -f check
export tidy build reports
if ! printf '%s\0' "${files[@]}" | xargs -0 -P 4 -n 1 bash -c 'check "$0"'; then
  # A header's finding shows once for every file that includes it: each said once.
  grep -h -A3 -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$reports"/* | awk '
    /^--$/ {next}
    /^[^ ]+:[0-9]+:[0-9]+: (warning|error):/ {keep = !seen[$0]++}
    keep' >&2
  echo "check-tidy.sh: findings in: $(cat "$reports"/*.failed | tr '\n' ' ')" >&2
  exit 1
fi
echo "check-tidy.sh: ${#files[@]} files follow .clang-tidy"
