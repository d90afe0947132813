#!/usr/bin/env bash
# Runs the bash completion of snfsplit and snfjoin on typed lines in a folder of known names
# and checks what each offers.
#   tests/package/completion_test.sh COMPLETIONS_DIR   (e.g. /usr/share/bash-completion/completions)
set -uo pipefail
dir=$1
# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion || exit 1
source "$dir/snfsplit" && source "$dir/snfjoin" || exit 1
export LC_ALL=C

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir sub && touch a.snf B.SNF c.wav notes.txt -- -x.snf sub/1.wav

# Prints what completing LINE (typed up to its end) offers, sorted, on one line.
offers() {
    local line=$1
    COMP_LINE=$line COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "_${COMP_WORDS[0]}" 2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

failed=0
# line typed | what it must offer
while IFS='|' read -r line want; do
    got=$(offers "$line")
    if [ "$got" != "$want" ]; then
        echo "FAIL: '$line' offers '$got', not '$want'" >&2
        failed=1
    fi
done <<'EOF_CASES'
snfsplit --to|--to-stdout
snfsplit --te|--test
snfsplit --j|--jobs= --json
snfsplit --js|--json
snfsplit -j |1 2 4 8
snfsplit --sa|--salvage
snfsplit --k|--keep-old-files
snfsplit -C |sub
snfsplit --directory |sub
snfsplit -e |
snfsplit -q |-x.snf B.SNF a.snf sub
snfsplit n|notes.txt
snfsplit -- -|-x.snf
snfjoin --f|--force
snfjoin -v |-x.snf B.SNF a.snf sub
snfjoin -f new.snf |c.wav sub
snfjoin new.snf sub/|sub/1.wav
snfjoin new.snf n|notes.txt
snfjoin -- -|-x.snf
EOF_CASES
[ "$failed" = 0 ] && echo "completion_test: all lines complete as expected"
exit "$failed"
