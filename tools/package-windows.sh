#!/usr/bin/env bash
# Cross-builds the Windows programs (Release, no tests) and packs them, stripped, with the
# licence, a README for Windows users and the three manuals as plain text (all in CRLF, as
# Notepad and the rest expect) into dist/snf-unpack-VERSION-windows-x64.zip, and makes two
# installers of the same files from data/snf-unpack.wxs with wixl:
# dist/snf-unpack-VERSION-windows-x64.msi for every user (administrator rights) and
# dist/snf-unpack-VERSION-windows-x64-user.msi for the one installing it (none needed); then
# the winget and scoop manifests of them, dist/snf-unpack-VERSION.winget.yaml and .scoop.json,
# naming the files at SNF_DOWNLOAD_URL (a placeholder unless set).
# Installs what is missing first, and prints the zip's path and contents.
# tests/package/windows_zip_test.sh checks the zip, tests/package/windows_msi_test.sh the
# installers, tests/package/windows_manifest_test.sh the manifests.
#   tools/package-windows.sh [BUILD_DIR [CMAKE_OPTION...]]   (default build-win-release)
# Not build-win by default: the tests turned off in its cache would leave tools/test-windows.sh
# there with nothing to run. A missing program is an error; with SNF_PACKAGE_PARTIAL=1 the zip
# holds whichever of them were built.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win-release}
shift || true
programs=(snf-unpack.exe snfsplit.exe snfjoin.exe)

version=$(sed -n 's/^project(.* VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
  echo "package-windows.sh: no VERSION in the project() line of CMakeLists.txt" >&2
  exit 1
fi
# Gone first, so a failed run leaves no older zip behind, and zip does not add to an old one.
zip=$PWD/dist/snf-unpack-$version-windows-x64.zip
msi=$PWD/dist/snf-unpack-$version-windows-x64.msi
user_msi=$PWD/dist/snf-unpack-$version-windows-x64-user.msi
winget=$PWD/dist/snf-unpack-$version.winget.yaml
scoop=$PWD/dist/snf-unpack-$version.scoop.json
rm -f "$zip" "$msi" "$user_msi" "$winget" "$scoop"
# Where the release puts the files; the manifests name them there. A placeholder (.invalid
# resolves nowhere) until the release sets it.
download=${SNF_DOWNLOAD_URL:-https://release.invalid/snf-unpack/$version}

bash tools/deps.sh windows

cmake --preset windows-release -B "$build" "$@"
cmake --build "$build"

# What the build installs, so the programs are found wherever their targets are made.
stage=$build/package
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null

files=()
for p in "${programs[@]}"; do
  if [ -f "$stage/bin/$p" ]; then
    x86_64-w64-mingw32-strip "$stage/bin/$p"
    files+=("$stage/bin/$p")
  elif [ "${SNF_PACKAGE_PARTIAL:-0}" = 1 ]; then
    echo "package-windows.sh: $p was not built; packing without it (SNF_PACKAGE_PARTIAL=1)" >&2
  else
    echo "package-windows.sh: $p was not built in $build (SNF_PACKAGE_PARTIAL=1 packs without it)" >&2
    exit 1
  fi
done
if ((${#files[@]} == 0)); then
  echo "package-windows.sh: neither program was built in $build" >&2
  exit 1
fi

sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
sed 's/$/\r/' data/README-windows.txt >"$stage/README.txt"
files+=("$stage/LICENSE.txt" "$stage/README.txt")
# Windows has no man: each manual as the text it shows on a terminal, ASCII so that an option
# copied from it is typed as written (no Unicode hyphens), without bold or underlining.
for page in snf-unpack snfsplit snfjoin; do
  LC_ALL=C groff -t -man -Tascii -P-cbou -ww "man/$page.1" | sed 's/$/\r/' >"$stage/$page.txt"
  files+=("$stage/$page.txt")
done
texts=5

mkdir -p dist
zip -q -j -X "$zip" "${files[@]}"
echo "$zip"
zip -sf "$zip"

# The installers hold all three programs or none.
((${#files[@]} == ${#programs[@]} + texts)) || exit 0
flat=$build/msi # the files side by side; wixl takes them relative to where it runs
rm -rf "$flat"
mkdir "$flat"
cp "${files[@]}" data/snf-unpack.wxs "$build/src/icons/snf-unpack.ico" "$flat/"

# What Add/Remove Programs shows as the size, in KiB (Windows works it out too; Wine does not).
size=$(($(cat "${files[@]}" | wc -c) / 1024))

# msi_of SCOPE OUT: the installer of one scope (perMachine or perUser), with what wixl cannot
# write put in afterwards with msibuild.
msi_of() {
  local scope=$1 out=$2 system=
  [ "$scope" = perMachine ] && system='*'
  (cd "$flat" && wixl -a x64 -D Version="$version" -D Stage=. -D Scope="$scope" -D Size="$size" \
    -o "$out" snf-unpack.wxs)
  # The PATH row of the AddToPath feature: "=-": set on install, taken out on removal; "*" the
  # system's variable rather than the user's; "[INSTALLDIR];[~]" puts the folder first. Not
  # last: Wine's msi takes out an appended entry but not the separator before it, and a PATH
  # would gather ";;" over installs and removals; the entry in front goes with its separator.
  printf 'Environment\tName\tValue\tComponent_\ns72\tl255\tL255\ts72\nEnvironment\tEnvironment\n%s\n' \
    "PATH"$'\t'"=-${system}PATH"$'\t''[INSTALLDIR];[~]'$'\t'OnPath >"$flat/Environment.idt"
  # An upgrade keeps the PATH if the installed version had it (its OnPath value, found by
  # AppSearch before the old version goes), whether or not the installer migrates features.
  printf 'Feature_\tLevel\tCondition\ns38\ti2\tS255\nCondition\tFeature_\tLevel\n%s\n' \
    $'AddToPath\t1\tONPATH_BEFORE' >"$flat/Condition.idt"
  # Upgrade (a key column, hence a new row): attributes 1 (migrate features) + 0x200 (the
  # maximum, this version, included), so a rebuild of the same version replaces the
  # installed one rather than going beside it. RemoveExistingProducts before anything is
  # installed, so the old version's removal takes nothing of the new one (wixl moves it after
  # InstallFinalize once the sequence has actions of our own).
  local upgrade
  upgrade=$(msiinfo export "$out" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p' | tr a-f A-F)
  msibuild "$out" -i "$flat/Environment.idt" -i "$flat/Condition.idt" \
    -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('RemoveEnvironmentStrings', 3300)" \
    -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('WriteEnvironmentStrings', 5200)" \
    -q "UPDATE InstallExecuteSequence SET Sequence = 1401 WHERE Action = 'RemoveExistingProducts'" \
    -q "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_UPGRADE_DETECTED'" \
    -q "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('$upgrade', '$version', 513, 'WIX_UPGRADE_DETECTED')" \
    -q "UPDATE Property SET Value = 'ONPATH_BEFORE;WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED' WHERE Property = 'SecureCustomProperties'"
  echo "$out"
}
msi_of perMachine "$msi"
msi_of perUser "$user_msi"

# The package managers' manifests: winget's (one file, both installers with their product
# codes) and scoop's (the zip, the command-line programs on its PATH, a shortcut to the
# window program). tests/package/windows_manifest_test.sh checks them against the files.
sha() { sha256sum "$1" | cut -d' ' -f1; }
code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
summary=$(sed -n 's/^project(.* DESCRIPTION "\([^"]*\)".*/\1/p' CMakeLists.txt)
cat >"$winget" <<EOF_WINGET
# winget singleton manifest; InstallerUrl is where the release puts the files.
PackageIdentifier: SnfUnpack.SnfUnpack
PackageVersion: $version
PackageLocale: en-US
Publisher: The snf-unpack maintainers
PackageName: snf-unpack
License: MIT
ShortDescription: $summary
Commands:
  - snfsplit
  - snfjoin
FileExtensions:
  - snf
Installers:
  - Architecture: x64
    InstallerType: msi
    Scope: machine
    InstallerUrl: $download/$(basename "$msi")
    InstallerSha256: $(sha "$msi" | tr a-f A-F)
    ProductCode: '$(code "$msi")'
  - Architecture: x64
    InstallerType: msi
    Scope: user
    InstallerUrl: $download/$(basename "$user_msi")
    InstallerSha256: $(sha "$user_msi" | tr a-f A-F)
    ProductCode: '$(code "$user_msi")'
ManifestType: singleton
ManifestVersion: 1.6.0
EOF_WINGET
cat >"$scoop" <<EOF_SCOOP
{
    "version": "$version",
    "description": "$summary",
    "homepage": "$download",
    "license": "MIT",
    "architecture": {
        "64bit": {
            "url": "$download/$(basename "$zip")",
            "hash": "$(sha "$zip")"
        }
    },
    "bin": ["snfsplit.exe", "snfjoin.exe"],
    "shortcuts": [["snf-unpack.exe", "snf-unpack"]]
}
EOF_SCOOP
echo "$winget"
echo "$scoop"
