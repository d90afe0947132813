#!/usr/bin/env bash
# Installs the Windows installer under Wine in a fresh prefix, as `msiexec /i FILE /qn` with
# every feature, and checks what a user gets: the programs in Program Files\snf-unpack, the
# Start-menu shortcut, the .snf association (opening an archive starts the window program, which
# unpacks it), the folder on the PATH; then that a newer version replaces it, and that removing
# it leaves nothing of ours in the prefix's files or registry.
#   tests/package/windows_msi_test.sh MSI
set -uo pipefail
msi=$(realpath "$1")
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/tests/support/e2e.sh"
work=$(mktemp -d)
xvfb_pid=
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# Wine would copy the shortcut into this machine's own menus: kept inside the prefix.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
cleanup() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# The display first: Wine's session (started by wineboot) keeps the one it was started with,
# and the window program opened through the association needs one.
start_xvfb 800x600 || { echo "FAIL: no X server of our own would start" >&2; exit 1; }
wineboot --init >/dev/null 2>&1 || { echo "FAIL: no Wine prefix" >&2; exit 1; }
folder="$WINEPREFIX/drive_c/Program Files/snf-unpack"
query() { wine reg query "$@" 2>/dev/null | tr -d '\r'; }
path_entries() { # the system PATH's entries, one a line, empty ones left out
    query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v PATH |
        sed -n 's/^ *PATH *REG_[A-Z_]* *//p' | tr ';' '\n' | grep .
}
shortcuts() { find "$WINEPREFIX/drive_c" -iname 'snf-unpack.lnk'; }
path_before=$(path_entries)

# Every feature: the PATH is asked for.
wine msiexec /i "$msi" /qn ADDLOCAL=ALL || { echo "FAIL: msiexec /i $msi" >&2; exit 1; }

want=$(printf '%s\n' LICENSE.txt README.txt snf-unpack.exe snfjoin.exe snfsplit.exe)
[ "$(ls "$folder" 2>/dev/null)" = "$want" ] || fail "Program Files\\snf-unpack holds: $(ls "$folder" 2>&1)"
[ -n "$(shortcuts)" ] || fail "no Start-menu shortcut"
query 'HKLM\Software\Classes\.snf' | grep -q 'REG_SZ *snf-unpack.archive$' ||
    fail ".snf is not associated with snf-unpack.archive"
command='"C:\Program Files\snf-unpack\snf-unpack.exe" "%1"'
query 'HKLM\Software\Classes\snf-unpack.archive\shell\open\command' | grep -qF "$command" ||
    fail "the Open verb does not run $command"
query 'HKLM\Software\Classes\snf-unpack.archive\DefaultIcon' | grep -q 'snf-unpack.exe",0$' ||
    fail "the archive type has not the program's icon"
path_entries | grep -qx 'C:\\Program Files\\snf-unpack\\' || fail "the folder is not on the PATH"
version=$(wine cmd /c 'snfsplit --version' 2>/dev/null | tr -d '\r' | head -n1)
[[ $version == snfsplit\ * ]] || fail "snfsplit is not found on the PATH: '$version'"

# Opening an archive through the shell starts the window program on it: the archive is unpacked.
printf '\x01\x00\x06\x00\x00\x00x' >"$work/speech.snf"
wine start /unix "$work/speech.snf" >/dev/null 2>&1 &
unpacked() { [ "$(cat "$work/speech.snf__/1.wav" 2>/dev/null)" = x ]; }
wait_for 60 unpacked || fail "opening speech.snf did not unpack it"
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null

# A newer version (same upgrade code, new product code, and the range of older versions it
# replaces moved up with it, as the build of a newer version makes them) replaces this one.
newer=$work/newer.msi
cp "$msi" "$newer"
upgrade=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p')
code=$(python3 -c 'import uuid; print("{%s}" % str(uuid.uuid4()).upper())')
msibuild "$newer" -q "UPDATE Property SET Value='99.0.0' WHERE Property='ProductVersion'" \
    -q "UPDATE Property SET Value='$code' WHERE Property='ProductCode'" \
    -q "DELETE FROM Upgrade" \
    -q "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('$upgrade', '99.0.0', 1, 'WIX_UPGRADE_DETECTED')" \
    -q "INSERT INTO Upgrade (UpgradeCode, VersionMin, Attributes, ActionProperty) VALUES ('$upgrade', '99.0.0', 2, 'WIX_DOWNGRADE_DETECTED')" ||
    fail "could not make a newer installer"
wine msiexec /i "$newer" /qn || fail "msiexec /i of a newer version"
products=$(query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | grep -c 'DisplayName *REG_SZ *snf-unpack$')
[ "$products" = 1 ] || fail "$products snf-unpack products installed after the upgrade, not 1"
[ -f "$folder/snf-unpack.exe" ] || fail "the upgrade left no snf-unpack.exe"

wine msiexec /x "$newer" /qn || fail "msiexec /x"
wineserver -w 2>/dev/null
[ ! -e "$folder" ] || fail "left after removal: $(find "$folder")"
[ -z "$(shortcuts)" ] || fail "left after removal: $(shortcuts)"
# Wine's msi leaves the separator before the entry it took out; the entries are the same.
[ "$(path_entries)" = "$path_before" ] || fail "the PATH is not what it was: $(path_entries | paste -sd ';')"
left=$(grep -il 'snf' "$WINEPREFIX"/*.reg)
[ -z "$left" ] || fail "left in the registry: $(grep -i 'snf' "$WINEPREFIX"/*.reg | head -n 5)"

[ "$failed" = 0 ] && echo "windows_msi_test: installs, opens archives, upgrades and removes cleanly"
exit "$failed"
