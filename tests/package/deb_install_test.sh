#!/usr/bin/env bash
# Installs each .deb on this machine as a user would (apt-get install ./FILE), on its own:
# snf-tools must work without Qt and snf-unpack must start; then purges it and checks that none
# of its files, nor what the system made from them, is left. Run as root. A package of the same
# name installed before is replaced and purged too.
#   tests/package/deb_install_test.sh SNF_TOOLS_DEB SNF_UNPACK_DEB
set -uo pipefail
tools_deb=$(realpath "$1")
window_deb=$(realpath "$2")
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'apt-get purge -y -qq snf-tools snf-unpack >/dev/null 2>&1; rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
export LC_ALL=C.UTF-8

# install DEB: apt-get install, or the test ends here.
install() {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$1" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; echo "FAIL: apt-get install $1" >&2; exit 1; }
}

# purge PACKAGE: apt-get purge, then nothing of the package may be left.
purge() {
    dpkg -L "$1" >"$work/files"
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$1" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; fail "apt-get purge $1"; }
    # A directory may stay when other packages' files are in it; a file or link of ours may not.
    while IFS= read -r path; do
        if [ -L "$path" ] || [ -f "$path" ]; then
            fail "left after purging $1: $path"
        elif [ -d "$path" ] && [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
            fail "left after purging $1, empty and nobody's: $path"
        fi
    done <"$work/files"
}

apt-get purge -y -qq snf-tools snf-unpack >/dev/null 2>&1

# snf-tools: nothing it needs, however far down, is Qt; and the programs work.
deps=$(dpkg-deb -f "$tools_deb" Depends | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | grep .)
# shellcheck disable=SC2086 # one package name per word
qt=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $deps | grep -io '[a-z0-9.+-]*qt[a-z0-9.+-]*' | sort -u)
[ -z "$qt" ] || fail "snf-tools needs Qt by way of its dependencies:" $qt
install "$tools_deb"
for program in snfsplit snfjoin; do
    ! ldd "/usr/bin/$program" | grep -qi qt || fail "/usr/bin/$program links Qt"
done
[ ! -e /usr/bin/snf-unpack ] || fail "snf-tools installed the window program"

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
bash "$top/tests/package/completion_test.sh" /usr/share/bash-completion/completions ||
    fail "the installed bash completion"
purge snf-tools

# snf-unpack, on its own: the window program starts with what the package depends on, and is
# still running when told to stop (status 124 from timeout); the system knows the type, the
# program is its default, and opening an archive as a file manager does unpacks it.
install "$window_deb"
[ ! -e /usr/bin/snfsplit ] || fail "snf-unpack installed snfsplit"
QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/snf-unpack >"$work/window.log" 2>&1
status=$?
[ "$status" = 124 ] || fail "snf-unpack ended with status $status before it was stopped: $(cat "$work/window.log")"
grep -q ':application/x-snf:\*\.snf$' /usr/share/mime/globs2 || fail "no *.snf in the MIME database"
grep -q '<comment>SNF sound archive</comment>' /usr/share/mime/application/x-snf.xml ||
    fail "the MIME database does not name application/x-snf \"SNF sound archive\""
gio mime application/x-snf >"$work/gio.log" 2>&1
grep -q 'Default application for .application/x-snf.: org.snfunpack.SnfUnpack.desktop' "$work/gio.log" ||
    fail "gio mime application/x-snf: $(cat "$work/gio.log")"
source "$top/tests/support/e2e.sh"
xvfb_pid=
if start_xvfb 800x600; then
    mkdir "$work/opened" && cp a.snf "$work/opened/x.snf"
    # As in a GNOME session: xdg-open hands the file to gio, which knows the type by its name
    # from the MIME database, as file managers do. (With no desktop named, xdg-open asks
    # file(1), which cannot know a format without a magic number.)
    XDG_CURRENT_DESKTOP=GNOME xdg-open "$work/opened/x.snf" >"$work/open.log" 2>&1 &
    unpacked() { [ "$(cat "$work/opened/x.snf__/2.wav" 2>/dev/null)" = de ]; }
    wait_for 30 unpacked || fail "xdg-open x.snf did not unpack it: $(cat "$work/open.log")"
    pkill -f '^/usr/bin/snf-unpack' || true
    kill "$xvfb_pid" 2>/dev/null
else
    fail "no X server of our own would start"
fi
purge snf-unpack
! grep -q 'application/x-snf' /usr/share/mime/globs2 || fail "*.snf still in the MIME database"
[ ! -e /usr/share/mime/application/x-snf.xml ] || fail "application/x-snf.xml left after purge"

[ "$failed" = 0 ] && echo "deb_install_test: each package installs, runs and purges cleanly"
exit "$failed"
