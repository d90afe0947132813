#!/usr/bin/env bash
# Installs the Windows installers under Wine in a fresh prefix and checks what a user gets.
# For every user (MSI): an older version with every feature (ADDLOCAL=ALL) puts the programs
# and manuals in Program Files\snf-unpack, the Start-menu shortcut, the .snf type (its own
# icon, opened by the window program on a double-click, "Unpack here" running snfsplit beside
# the archive, listed in "Open with" and Default apps), the facts Add/Remove Programs shows,
# and the folder on the PATH; a plain install of this version, then of a rebuild of it, each
# replace the installed one and keep the PATH; 1.0.0 is refused then; removal leaves nothing
# of ours in the prefix's files or registry and the PATH as it was. For the installing user
# (USER_MSI): the same under %LOCALAPPDATA%\Programs and HKCU, no elevation asked for.
#   tests/package/windows_msi_test.sh MSI USER_MSI
set -uo pipefail
msi=$(realpath "$1")
user_msi=$(realpath "$2")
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

# A verb run as Explorer runs it: ShellExecuteEx with the verb's name, waiting for the program.
cat >"$work/verb.c" <<'EOF_C'
#include <windows.h>
#include <shellapi.h>
int wmain(int argc, wchar_t** argv) {
    SHELLEXECUTEINFOW Info = {sizeof Info};
    Info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    Info.lpVerb = argv[1];
    Info.lpFile = argv[2];
    Info.nShow = SW_SHOWNORMAL;
    if (argc != 3 || !ShellExecuteExW(&Info) || !Info.hProcess)
        return 99;
    DWORD Status = 98;
    WaitForSingleObject(Info.hProcess, 60000);
    GetExitCodeProcess(Info.hProcess, &Status);
    return (int)Status;
}
EOF_C
x86_64-w64-mingw32-gcc -municode -O -o "$work/verb.exe" "$work/verb.c" ||
    { echo "FAIL: could not build the verb runner" >&2; exit 1; }

query() { wine reg query "$@" 2>/dev/null | tr -d '\r'; }
machine_env='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
user_env='HKCU\Environment'
path_value() { query "$1" /v PATH | sed -n 's/^ *PATH *REG_[A-Z_]* *//p'; }
shortcuts() { find "$WINEPREFIX/drive_c" -iname 'snf-unpack.lnk'; }
products() { wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -c '|||snf-unpack$'; }

# variant IN OUT VERSION: IN as the build of VERSION would make it (a new product code, the
# same upgrade code and attributes, the upgrade rows moved to VERSION), for upgrades and
# rebuilds. One row at a time: msibuild's DELETE of several rows takes every other one.
variant() {
    local upgrade attributes code
    cp "$1" "$2"
    read -r upgrade attributes < <(msiinfo export "$1" Upgrade | tr -d '\r' |
        sed -n 's/^\({[^\t]*}\)\t\t[^\t]*\t[^\t]*\t\([0-9]*\)\t.*WIX_UPGRADE_DETECTED$/\1 \2/p')
    code=$(python3 -c 'import uuid; print("{%s}" % str(uuid.uuid4()).upper())')
    msibuild "$2" -q "UPDATE Property SET Value='$3' WHERE Property='ProductVersion'" \
        -q "UPDATE Property SET Value='$code' WHERE Property='ProductCode'" \
        -q "DELETE FROM Upgrade WHERE ActionProperty='WIX_UPGRADE_DETECTED'" \
        -q "DELETE FROM Upgrade WHERE ActionProperty='WIX_DOWNGRADE_DETECTED'" \
        -q "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('$upgrade', '$3', $attributes, 'WIX_UPGRADE_DETECTED')" \
        -q "INSERT INTO Upgrade (UpgradeCode, VersionMin, Attributes, ActionProperty) VALUES ('$upgrade', '$3', 2, 'WIX_DOWNGRADE_DETECTED')" ||
        fail "could not make the $3 variant of $1"
}

# on_path ENV FOLDER STEP: FOLDER is on ENV's PATH exactly once, and the PATH has no empty entry.
on_path() {
    local value
    value=$(path_value "$1")
    [ "$(tr ';' '\n' <<<"$value" | grep -cxF "$2")" = 1 ] || fail "$3: '$2' is not once on the PATH: $value"
    [[ $value != *";;"* && $value != ";"* ]] || fail "$3: an empty entry in the PATH: $value"
}

# The archives an archive opens to: 1.wav holding "x".
archive() { printf '\x01\x00\x06\x00\x00\x00x' >"$work/$1.snf"; }
unpacked() { [ "$(cat "$work/$1.snf__/1.wav" 2>/dev/null)" = x ]; }

# check_installed FOLDER (Windows) DIR (Unix) ROOT SCOPE: what the installed product holds.
check_installed() {
    local folder=$1 dir=$2 root=$3 scope=$4
    local want
    want=$(printf '%s\n' LICENSE.txt README.txt snf-unpack.exe snf-unpack.txt snfjoin.exe \
        snfjoin.txt snfsplit.exe snfsplit.txt)
    [ "$(ls "$dir" 2>/dev/null)" = "$want" ] || fail "$scope: $folder holds: $(ls "$dir" 2>&1)"
    [ -n "$(shortcuts)" ] || fail "$scope: no Start-menu shortcut"
    # key | value (empty: the default) | what its data is
    local key name data
    while IFS='|' read -r key name data; do
        local args=("$key")
        if [ -n "$name" ]; then args+=(/v "$name"); else args+=(/ve); fi
        # grep reads it all (no -q): an early exit would fail the pipe under pipefail.
        query "${args[@]}" | grep -F "REG_SZ    $data" >/dev/null ||
            fail "$scope: $key ${name:-(default)} is not '$data': $(query "${args[@]}" | grep REG_)"
    done <<EOF_KEYS
HKCR\\.snf||snf-unpack.archive
HKCR\\.snf|Content Type|application/x-snf
HKCR\\.snf\\OpenWithProgids|snf-unpack.archive|
HKCR\\snf-unpack.archive\\shell||open
HKCR\\snf-unpack.archive\\shell\\open\\command||"${folder}snf-unpack.exe" "%1"
HKCR\\snf-unpack.archive\\shell\\unpackhere||Unpack here
HKCR\\snf-unpack.archive\\shell\\unpackhere\\command||"${folder}snfsplit.exe" "%1"
HKCR\\snf-unpack.archive\\DefaultIcon||"${folder}snf-unpack.exe",1
HKCR\\Applications\\snf-unpack.exe\\SupportedTypes|.snf|
HKCR\\Applications\\snf-unpack.exe\\shell\\open\\command||"${folder}snf-unpack.exe" "%1"
$root\\Software\\snf-unpack\\Capabilities\\FileAssociations|.snf|snf-unpack.archive
$root\\Software\\RegisteredApplications|snf-unpack|Software\\snf-unpack\\Capabilities
EOF_KEYS
}

# check_opens SCOPE: a double-click on an archive starts the window program, which unpacks it;
# "Unpack here" unpacks another with snfsplit and no window.
check_opens() {
    archive "$1-open"
    wine start /unix "$work/$1-open.snf" >/dev/null 2>&1 &
    wait_for 60 unpacked "$1-open" || fail "$1: opening $1-open.snf did not unpack it"
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    archive "$1-verb"
    wine "$work/verb.exe" unpackhere "$(winepath -w "$work/$1-verb.snf")" >/dev/null 2>&1 ||
        fail "$1: the verb unpackhere failed (status $?)"
    unpacked "$1-verb" || fail "$1: \"Unpack here\" did not unpack $1-verb.snf beside it"
}

# check_removed MSI SCOPE DIR ENV PATH_BEFORE: removal leaves nothing behind.
check_removed() {
    wine msiexec /x "$1" /qn || fail "$2: msiexec /x"
    wineserver -w 2>/dev/null
    [ ! -e "$3" ] || fail "$2: left after removal: $(find "$3")"
    [ -z "$(shortcuts)" ] || fail "$2: left after removal: $(shortcuts)"
    [ "$(path_value "$4")" = "$5" ] || fail "$2: the PATH is not what it was: $(path_value "$4")"
    [ "$(products)" = 0 ] || fail "$2: still installed after removal"
    local left
    left=$(grep -il 'snf' "$WINEPREFIX"/*.reg)
    [ -z "$left" ] || fail "$2: left in the registry: $(grep -i 'snf' "$WINEPREFIX"/*.reg | head -n 5)"
}

version=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')

# --- For every user: 1.0.0 with the PATH, this version over it, a rebuild of it, removal.
scope=perMachine
folder='C:\Program Files\snf-unpack\'
dir="$WINEPREFIX/drive_c/Program Files/snf-unpack"
path_before=$(path_value "$machine_env")
variant "$msi" "$work/old.msi" 1.0.0
variant "$msi" "$work/rebuilt.msi" "$version"

wine msiexec /i "$work/old.msi" /qn ADDLOCAL=ALL || { echo "FAIL: msiexec /i of 1.0.0" >&2; exit 1; }
check_installed "$folder" "$dir" HKLM $scope
on_path "$machine_env" "$folder" "$scope 1.0.0"
arp=$(query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s)
while IFS='|' read -r name data; do
    grep -qxF "    $name    REG_SZ    $data" <<<"$arp" || fail "$scope: Add/Remove Programs has no $name '$data'"
done <<EOF_ARP
InstallLocation|$folder
HelpLink|${folder}README.txt
URLInfoAbout|${folder}README.txt
Size|$(($(du -sbc "$dir"/* | tail -n1 | cut -f1) / 1024))
EOF_ARP
help=$(wine cmd /c 'snfsplit --help' 2>/dev/null | tr -d '\r' | tail -n1)
[[ $help == *"snfsplit.txt, beside snfsplit.exe"* ]] ||
    fail "snfsplit is not found on the PATH, or its help names no manual: '$help'"
check_opens $scope

wine msiexec /i "$msi" /qn || fail "$scope: msiexec /i of $version over 1.0.0"
[ "$(products)" = 1 ] || fail "$scope: $(products) products after the upgrade, not 1"
on_path "$machine_env" "$folder" "$scope: the upgrade to $version"
wine msiexec /i "$work/rebuilt.msi" /qn || fail "$scope: msiexec /i of a rebuild of $version"
[ "$(products)" = 1 ] || fail "$scope: $(products) products after the rebuild, not 1"
on_path "$machine_env" "$folder" "$scope: the rebuild"
[ -f "$dir/snf-unpack.exe" ] || fail "$scope: the rebuild left no snf-unpack.exe"
wine msiexec /i "$work/old.msi" /qn && fail "$scope: 1.0.0 installed over $version"
[ "$(products)" = 1 ] || fail "$scope: $(products) products after a refused downgrade, not 1"
check_removed "$work/rebuilt.msi" $scope "$dir" "$machine_env" "$path_before"

# --- For the installing user: no elevation, the user's own folders, registry and PATH.
scope=perUser
words=$(msiinfo suminfo "$user_msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
((words & 8)) || fail "$scope: the installer asks for elevation (word count $words)"
msiinfo export "$user_msi" Property | grep '^ALLUSERS' >/dev/null && fail "$scope: ALLUSERS is set"
local_app=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
folder="$local_app\\Programs\\snf-unpack\\"
dir=$(winepath -u "$folder" 2>/dev/null)
path_before=$(path_value "$user_env")
variant "$user_msi" "$work/old-user.msi" 1.0.0
wine msiexec /i "$work/old-user.msi" /qn ADDLOCAL=ALL || fail "$scope: msiexec /i of 1.0.0"
check_installed "$folder" "$dir" HKCU $scope
on_path "$user_env" "$folder" "$scope 1.0.0"
check_opens $scope
wine msiexec /i "$user_msi" /qn || fail "$scope: msiexec /i of $version over 1.0.0"
[ "$(products)" = 1 ] || fail "$scope: $(products) products after the upgrade, not 1"
on_path "$user_env" "$folder" "$scope: the upgrade to $version"
check_removed "$user_msi" $scope "$dir" "$user_env" "$path_before"

[ "$failed" = 0 ] && echo "windows_msi_test: both installers install, open archives, upgrade and remove cleanly"
exit "$failed"
