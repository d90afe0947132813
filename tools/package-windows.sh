#!/usr/bin/env bash
# Cross-builds the Windows programs (Release, no tests) and packs them, stripped, with the
# licence and a README for Windows users (both in CRLF text, as Notepad and the rest expect)
# into dist/snf-unpack-VERSION-windows-x64.zip, and makes the installer
# dist/snf-unpack-VERSION-windows-x64.msi of the same files (data/snf-unpack.wxs, with wixl);
# installs what is missing first, and prints the zip's path and contents.
# tests/package/windows_zip_test.sh checks the zip, tests/package/windows_msi_test.sh the
# installer.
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
rm -f "$zip" "$msi"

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

mkdir -p dist
zip -q -j -X "$zip" "${files[@]}"
echo "$zip"
zip -sf "$zip"

# The installer holds all three programs or none.
((${#files[@]} == ${#programs[@]} + 2)) || exit 0
flat=$build/msi # the files side by side; wixl takes them relative to where it runs
rm -rf "$flat"
mkdir "$flat"
cp "${files[@]}" data/snf-unpack.wxs "$build/src/icons/snf-unpack.ico" "$flat/"
(cd "$flat" && wixl -a x64 -D Version="$version" -D Stage=. -o "$msi" snf-unpack.wxs)
# wixl knows no Environment element: the PATH row of the AddToPath feature goes in afterwards.
# "=-*": set on install, taken out on removal, the system's variable; "[~];" appends.
printf 'Environment\tName\tValue\tComponent_\ns72\tl255\tL255\ts72\nEnvironment\tEnvironment\n%s\n' \
  $'PATH\t=-*PATH\t[~];[INSTALLDIR]\tOnPath' >"$flat/Environment.idt"
msibuild "$msi" -i "$flat/Environment.idt" \
  -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('RemoveEnvironmentStrings', 3300)" \
  -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('WriteEnvironmentStrings', 5200)"
echo "$msi"
