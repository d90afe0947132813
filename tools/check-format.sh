#!/usr/bin/env bash
# Fails, naming the files, when a C++ source under version control drifts from .clang-format.
# Pinned to clang-format 14, Debian 12's, since other versions lay some constructs out
# differently. Installs it first when missing; rewrites nothing.
#   tools/check-format.sh          check
#   tools/check-format.sh --fix    rewrite the drifting files in place
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
if ! command -v "$format" >/dev/null; then
  sudo=
  [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$format"
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if ((${#files[@]} == 0)); then
  echo "check-format.sh: no C++ sources under version control here" >&2
  exit 1
fi
if [ "${1:-}" = --fix ]; then
  "$format" -i -- "${files[@]}"
  exit 0
fi
if ! report=$("$format" --dry-run --Werror -- "${files[@]}" 2>&1); then
  echo "check-format.sh: these files drift from .clang-format (tools/check-format.sh --fix):" >&2
  grep -o "^[^ :]*:[0-9]*:[0-9]*: error" <<<"$report" | cut -d: -f1 | sort -u | sed "s/^/  /" >&2
  exit 1
fi
echo "check-format.sh: ${#files[@]} files follow .clang-format"
