#!/usr/bin/env bash
# Unpacks the Windows zip and checks what a user gets: exactly the programs, the licence and
# the README; the two texts in CRLF and equal to their sources; and in each program one
# manifest, the one the loader reads (RT_MANIFEST 1), valid XML, asking for long paths in the
# namespace Windows reads them from and for no elevation.
#   tests/package/windows_zip_test.sh ZIP
set -uo pipefail
zip=$(realpath "$1")
top=$(cd "$(dirname "$0")/../.." && pwd)
windres=x86_64-w64-mingw32-windres
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

cd "$work" && unzip -q "$zip" || exit 1

want=$(printf '%s\n' LICENSE.txt README.txt snf-unpack.exe snfjoin.exe snfsplit.exe)
got=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$got" = "$want" ] || fail "the zip holds" $'\n'"$got"$'\n'"instead of"$'\n'"$want"

# text in the zip | its source
while read -r text source; do
    [ -f "$text" ] || continue
    # A line whose last character is not CR (an empty one too) ends in a bare LF.
    if LC_ALL=C grep -qa -e $'[^\r]$' -e '^$' "$text"; then
        fail "$text: not every line ends in CRLF"
    fi
    [ "$(tail -c 2 "$text" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "$text: no CRLF at its end"
    tr -d '\r' <"$text" | cmp -s - "$top/$source" || fail "$text differs from $source"
done <<'EOF_TEXTS'
LICENSE.txt LICENSE
README.txt data/README-windows.txt
EOF_TEXTS

# Prints the text of the resource "1 24" (RT_MANIFEST 1) from windres' listing of a program.
manifest_of() {
    "$windres" -i "$1" -O rc | perl -ne '
        if (/^(\S+) 24 /) { $in = ($1 eq "1"); next }
        if ($in && /^END/) { $in = 0; next }
        next unless $in && /^\s*"(.*)"\s*$/;
        my $s = $1;
        $s =~ s/""/"/g;
        $s =~ s/\\(n|r|t|\\|")/$1 eq "n" ? "\n" : $1 eq "r" ? "\r" : $1 eq "t" ? "\t" : $1/ge;
        print $s;'
}

settings='http://schemas.microsoft.com/SMI/2016/WindowsSettings'
for exe in snf-unpack.exe snfsplit.exe snfjoin.exe; do
    [ -f "$exe" ] || continue
    count=$("$windres" -i "$exe" -O rc | grep -c '^[^ ]* 24 ')
    [ "$count" = 1 ] || fail "$exe: $count manifests, not one"
    manifest_of "$exe" >"$exe.manifest"
    if ! xmllint --noout "$exe.manifest" 2>/dev/null; then
        fail "$exe: no manifest 1, or not well-formed XML"
        continue
    fi
    long=$(xmllint --xpath "string(//*[local-name()='windowsSettings']/*[local-name()='longPathAware' and namespace-uri()='$settings'])" "$exe.manifest")
    [ "$long" = true ] || fail "$exe: longPathAware is '$long' in $settings, not true"
    level=$(xmllint --xpath "string(//*[local-name()='requestedExecutionLevel']/@level)" "$exe.manifest")
    [ "$level" = asInvoker ] || fail "$exe: execution level '$level', not asInvoker"
done

[ "$failed" = 0 ] && echo "windows_zip_test: $(basename "$zip") holds what it should"
exit "$failed"
