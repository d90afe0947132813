#!/usr/bin/env bash
# Unpacks the Windows zip and checks what a user gets: exactly the programs, the licence, the
# README and the three manuals; the texts in CRLF, the licence and README equal to their
# sources, the manuals plain ASCII and each its own program's; in each program one manifest,
# the one the loader reads (RT_MANIFEST 1), valid XML, asking for long paths in the namespace
# Windows reads them from and for no elevation, and a version resource naming the maker and
# the licence's copyright; in the window program the program's and the archives' icons, each
# in every size the shell asks for; and, run under Wine, no program writes to the registry.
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

want=$(printf '%s\n' LICENSE.txt README.txt snf-unpack.exe snf-unpack.txt snfjoin.exe snfjoin.txt \
    snfsplit.exe snfsplit.txt)
got=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$got" = "$want" ] || fail "the zip holds" $'\n'"$got"$'\n'"instead of"$'\n'"$want"

# text in the zip | its source, or the manual page it is rendered from
while read -r text source; do
    [ -f "$text" ] || continue
    # A line whose last character is not CR (an empty one too) ends in a bare LF.
    if LC_ALL=C grep -qa -e $'[^\r]$' -e '^$' "$text"; then
        fail "$text: not every line ends in CRLF"
    fi
    [ "$(tail -c 2 "$text" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "$text: no CRLF at its end"
    if [[ $source == man/* ]]; then
        # Read in Notepad and copied from into a Command Prompt: no Unicode dashes, no
        # overstruck bold; its own program's page, whole.
        page=$(basename "$source" .1)
        LC_ALL=C grep -qaP '[^\x00-\x7f]|\x08' "$text" && fail "$text: not plain ASCII text"
        tr -d '\r' <"$text" | grep -E "^       $page +- " >/dev/null || fail "$text: no NAME line for $page"
        tr -d '\r' <"$text" | grep -x 'SEE ALSO' >/dev/null || fail "$text: cut short (no SEE ALSO)"
    else
        tr -d '\r' <"$text" | cmp -s - "$top/$source" || fail "$text differs from $source"
    fi
done <<'EOF_TEXTS'
LICENSE.txt LICENSE
README.txt data/README-windows.txt
snf-unpack.txt man/snf-unpack.1
snfsplit.txt man/snfsplit.1
snfjoin.txt man/snfjoin.1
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

# Explorer's Properties and Add/Remove Programs show these.
copyright=$(grep -m1 '^Copyright' "$top/LICENSE")
for exe in snf-unpack.exe snfsplit.exe snfjoin.exe; do
    [ -f "$exe" ] || continue
    values=$("$windres" -i "$exe" -O rc | sed -n 's/^ *VALUE "\([A-Za-z]*\)", "\(.*\)"$/\1=\2/p')
    grep -qx 'CompanyName=The snf-unpack maintainers' <<<"$values" || fail "$exe: no CompanyName"
    grep -qxF "LegalCopyright=$copyright" <<<"$values" ||
        fail "$exe: LegalCopyright is not LICENSE's '$copyright': $(grep LegalCopyright <<<"$values")"
done

# Group icon 1, the program's; 2, the archives' document icon: every size, and not the same.
sizes=$(printf '%s\n' 16 24 32 48 256)
for group in 1 2; do
    wrestool -x -t 14 -n "$group" -o "icon$group.ico" snf-unpack.exe 2>/dev/null
    got=$(icotool -l "icon$group.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*/\1/p')
    [ "$got" = "$sizes" ] || fail "snf-unpack.exe: icon $group has the sizes '$(echo $got)', not '$(echo $sizes)'"
done
cmp -s icon1.ico icon2.ico && fail "snf-unpack.exe: the archives' icon is the program's"

# Portable: each program run from the unpacked zip under Wine (snfsplit unpacking, snfjoin
# joining, the window program unpacking an archive given it and closed as its close box would)
# adds or changes nothing in the registry. A program on the display runs first, so that Wine
# has set up its devices before; the timestamps Wine puts on keys, and on its display adapter
# at each start, are left out, and so are the lines Wine's own start-up takes out (a device
# class's name, an empty key): only what is new afterwards counts.
source "$top/tests/support/e2e.sh"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
xvfb_pid=
trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid"; rm -rf "$work"' EXIT
registry() {
    wineserver -w 2>/dev/null # the registry is written out when the server ends
    cat "$WINEPREFIX"/*.reg | sed -e 's/^\(\[.*\]\) [0-9]*$/\1/' -e '/^#time=/d' -e '/^"DriverDateData"=/d'
}
if ! start_xvfb 800x600 || ! wineboot --init >/dev/null 2>&1; then
    fail "no X server or no Wine prefix for the portable run"
else
    wine rundll32 user32.dll,MessageBeep
    registry >"$work/before.reg"
    printf '\x01\x00\x06\x00\x00\x00x' >"$work/speech.snf"
    cp "$work/speech.snf" "$work/window.snf"
    wine ./snfsplit.exe -q "$(winepath -w "$work/speech.snf")" >/dev/null 2>&1 || fail "snfsplit.exe failed"
    wine ./snfjoin.exe -q "$(winepath -w "$work/joined.snf")" "$(winepath -w "$work/speech.snf__")" \
        >/dev/null 2>&1 || fail "snfjoin.exe failed"
    cmp -s "$work/joined.snf" "$work/speech.snf" || fail "snfjoin.exe did not rebuild the archive"
    wine ./snf-unpack.exe "$(winepath -w "$work/window.snf")" >/dev/null 2>&1 &
    window_pid=$!
    window_unpacked() { [ -f "$work/window.snf__/1.wav" ]; }
    wait_for 60 window_unpacked || fail "snf-unpack.exe did not unpack the archive given it"
    # Asked to close until it has: the archive may be unpacked before the window is up to be
    # asked. Only this run's program counts (wine's process is the program's own): another
    # snf-unpack.exe on the machine is none of this test's business.
    closed() {
        wine taskkill /im snf-unpack.exe >/dev/null 2>&1
        sleep 0.5
        ! kill -0 "$window_pid" 2>/dev/null
    }
    wait_for 30 closed || fail "snf-unpack.exe did not close"
    registry >"$work/after.reg"
    diff --unchanged-line-format= --old-line-format= --new-line-format='%L' \
        "$work/before.reg" "$work/after.reg" >"$work/written"
    grep -q . "$work/written" &&
        fail "the programs wrote to the registry:"$'\n'"$(head -n 30 "$work/written")"
fi

[ "$failed" = 0 ] && echo "windows_zip_test: $(basename "$zip") holds what it should, and runs leaving no trace"
exit "$failed"
