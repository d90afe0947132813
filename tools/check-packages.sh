#!/usr/bin/env bash
# The release gates, as CI runs them: builds the two .debs (tools/package-deb.sh) and checks
# them with lintian, desktop-file-validate and appstreamcli, compares them together with what
# `cmake --install` puts in place, installs, runs and purges each on its own
# (tests/package/deb_install_test.sh); then builds
# the Windows zip, installers and package-manager manifests and checks them
# (tests/package/windows_zip_test.sh, windows_msi_test.sh, windows_manifest_test.sh;
# SNF_TEST_WINDOWS=0 leaves those out). Installs the tools it needs
# first. Run as root: it installs the packages.
#   tools/check-packages.sh [BUILD_DIR]   the build `cmake --install` copies from (default
#                                         build, configured and built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=org.snfunpack.SnfUnpack

tools=(lintian desktop-file-utils appstream libxml2-utils shared-mime-info bash-completion unzip
       xdg-utils libglib2.0-bin xvfb xauth x11-utils)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

failed=0
fail() {
  echo "check-packages.sh: $*" >&2
  failed=1
}

echo "== the Debian packages (at ${SECONDS}s)"
bash tools/package-deb.sh
packages=(snf-tools snf-unpack)
declare -A debs
for package in "${packages[@]}"; do
  debs[$package]=$(ls "$PWD"/dist/${package}_*.deb)
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One version everywhere a release names it.
version=$(sed -n 's/^project(.* VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
for package in "${packages[@]}"; do
  [ "$(dpkg-deb -f "${debs[$package]}" Version)" = "$version" ] ||
    fail "debian/changelog's version is not $version, the project's"
done
release=$(xmllint --xpath 'string(//releases/release[1]/@version)' data/$id.metainfo.xml)
[ "$release" = "$version" ] || fail "the metainfo's newest release is $release, not $version"

echo "== lintian (at ${SECONDS}s)"
for package in "${packages[@]}"; do
  lintian --fail-on error,warning --display-info "${debs[$package]}" >"$work/lintian.log" 2>&1 ||
    fail "lintian $package"
  grep -v '^running with root' "$work/lintian.log" || true
  dpkg-deb -x "${debs[$package]}" "$work/deb"
done
desktop=$work/deb/usr/share/applications/$id.desktop
echo "== desktop-file-validate, appstreamcli validate (at ${SECONDS}s)"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/deb/usr/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate"
# File managers offer the window program for archives, and hand it the files chosen.
grep -qx 'MimeType=application/x-snf;' "$desktop" || fail "the desktop entry opens no application/x-snf"
grep -qx 'Exec=snf-unpack %F' "$desktop" || fail "the desktop entry does not pass the files (%F)"

echo "== cmake --install against the package (at ${SECONDS}s)"
[ -f "$build/CMakeCache.txt" ] ||
  cmake --preset install -B "$build" >/dev/null
cmake --build "$build" >/dev/null
DESTDIR=$work/cmake cmake --install "$build" --prefix /usr >/dev/null
# The package compresses man pages and adds Debian's own copyright and changelog.
(cd "$work/cmake" && find . ! -type d | sed 's|^\./|/|; s|\(/man/man[0-9]/.*\)$|\1.gz|') |
  sort >"$work/cmake.list"
(cd "$work/deb" && find . ! -type d | sed 's|^\./|/|' | grep -Ev '^/usr/share/doc/snf-(tools|unpack)/') |
  sort >"$work/deb.list"
diff -u --label "cmake --install" --label "the two packages" "$work/cmake.list" "$work/deb.list" ||
  fail "cmake --install and the packages install different files"

echo "== install, run, purge (at ${SECONDS}s)"
bash tests/package/deb_install_test.sh "${debs[snf-tools]}" "${debs[snf-unpack]}" ||
  fail "deb_install_test.sh"

if [ "${SNF_TEST_WINDOWS:-1}" != 0 ]; then
  echo "== the Windows zip (at ${SECONDS}s)"
  bash tools/package-windows.sh
  bash tests/package/windows_zip_test.sh "dist/snf-unpack-$version-windows-x64.zip" ||
    fail "windows_zip_test.sh"
  echo "== the Windows installers under Wine (at ${SECONDS}s)"
  bash tests/package/windows_msi_test.sh "dist/snf-unpack-$version-windows-x64.msi" \
    "dist/snf-unpack-$version-windows-x64-user.msi" || fail "windows_msi_test.sh"
  echo "== the winget and scoop manifests (at ${SECONDS}s)"
  bash tests/package/windows_manifest_test.sh "dist/snf-unpack-$version.winget.yaml" \
    "dist/snf-unpack-$version.scoop.json" || fail "windows_manifest_test.sh"
fi

[ "$failed" = 0 ] && echo "check-packages.sh: every gate passed in ${SECONDS}s"
exit "$failed"
