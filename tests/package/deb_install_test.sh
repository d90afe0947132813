#!/usr/bin/env bash
# Installs the .deb on this machine as a user would (apt-get install ./FILE), checks that the
# installed programs work and the system took in their data, then purges it and checks that
# none of its files, nor what the system made from them, is left. Run as root. A snf-unpack
# package installed before is replaced and purged too.
#   tests/package/deb_install_test.sh DEB
set -uo pipefail
deb=$(realpath "$1")
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'apt-get purge -y -qq snf-unpack >/dev/null 2>&1; rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
export LC_ALL=C.UTF-8

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; echo "FAIL: apt-get install $deb" >&2; exit 1; }

# Two entries, "abc" at 10 and "de" at 13: unpacked, then joined back byte for byte.
cd "$work" || exit 1
printf '\x02\x00\x0a\x00\x00\x00\x0d\x00\x00\x00abcde' >a.snf
if /usr/bin/snfsplit a.snf; then
    [ "$(cat a.snf__/1.wav)" = abc ] && [ "$(cat a.snf__/2.wav)" = de ] &&
        [ "$(ls a.snf__)" = $'1.wav\n2.wav' ] || fail "snfsplit wrote $(ls a.snf__ | paste -sd ' ')"
    /usr/bin/snfjoin b.snf a.snf__ && cmp -s a.snf b.snf || fail "snfjoin did not give a.snf back"
else
    fail "the installed snfsplit failed"
fi

# The window program starts with what the package depends on, and is still running when told
# to stop (status 124 from timeout).
QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/snf-unpack >"$work/window.log" 2>&1
status=$?
[ "$status" = 124 ] || fail "snf-unpack ended with status $status before it was stopped: $(cat "$work/window.log")"

grep -q ':application/x-snf:\*\.snf$' /usr/share/mime/globs2 || fail "no *.snf in the MIME database"
grep -q '<comment>SNF sound archive</comment>' /usr/share/mime/application/x-snf.xml ||
    fail "the MIME database does not name application/x-snf \"SNF sound archive\""

bash "$top/tests/package/completion_test.sh" /usr/share/bash-completion/completions ||
    fail "the installed bash completion"

dpkg -L snf-unpack >"$work/files"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq snf-unpack >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get purge snf-unpack"; }
# A directory may stay when other packages' files are in it; a file or link of ours may not.
while IFS= read -r path; do
    if [ -L "$path" ] || [ -f "$path" ]; then
        fail "left after purge: $path"
    elif [ -d "$path" ] && [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
        fail "left after purge, empty and nobody's: $path"
    fi
done <"$work/files"
! grep -q 'application/x-snf' /usr/share/mime/globs2 || fail "*.snf still in the MIME database"
[ ! -e /usr/share/mime/application/x-snf.xml ] || fail "application/x-snf.xml left after purge"

[ "$failed" = 0 ] && echo "deb_install_test: installs, runs and purges cleanly"
exit "$failed"
