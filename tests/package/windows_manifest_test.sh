#!/usr/bin/env bash
# Reads the package managers' manifests back and checks them against the files they name,
# found beside them by the names their addresses end in: winget's (the fields its singleton
# schema requires, the project's version, each installer an msi of its scope with its product
# code and SHA-256) and scoop's (the zip's SHA-256, bin and the shortcut naming programs the
# zip holds).
#   tests/package/windows_manifest_test.sh WINGET_YAML SCOOP_JSON
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(.* VERSION \([0-9][0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
codes=$(mktemp)
trap 'rm -f "$codes"' EXIT
# Each msi beside the manifests: its name, product code and whether it is for every user.
for msi in "$(dirname "$1")"/*.msi; do
    properties=$(msiinfo export "$msi" Property | tr -d '\r')
    code=$(sed -n 's/^ProductCode\t//p' <<<"$properties")
    scope=user
    grep -qx $'ALLUSERS\t1' <<<"$properties" && scope=machine
    printf '%s\t%s\t%s\n' "$(basename "$msi")" "$code" "$scope" >>"$codes"
done

python3 - "$1" "$2" "$version" "$codes" <<'EOF_PY'
import hashlib, json, os, sys, zipfile
import yaml

winget_path, scoop_path, version, codes_path = sys.argv[1:]
here = os.path.dirname(os.path.abspath(winget_path))
failures = []
def fail(why):
    failures.append(why)

def sha256(name):
    with open(os.path.join(here, name), "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()

def named_file(url, what):
    # The file an address names, beside the manifest; None when there is none.
    name = url.rsplit("/", 1)[-1]
    if not url.startswith("https://") or not os.path.isfile(os.path.join(here, name)):
        fail(f"{what}: {url} names no file beside the manifest")
        return None
    return name

msis = {}
with open(codes_path) as f:
    for line in f:
        name, code, scope = line.rstrip("\n").split("\t")
        msis[name] = (code, scope)

with open(winget_path) as f:
    winget = yaml.safe_load(f)
for key in ("PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName",
            "License", "ShortDescription", "Installers", "ManifestType", "ManifestVersion"):
    if not winget.get(key):
        fail(f"winget: no {key}")
if winget.get("ManifestType") != "singleton":
    fail(f"winget: ManifestType {winget.get('ManifestType')!r}, not singleton")
if str(winget.get("PackageVersion")) != version:
    fail(f"winget: PackageVersion {winget.get('PackageVersion')!r}, not {version}")
scopes = []
for i, installer in enumerate(winget.get("Installers") or []):
    what = f"winget installer {i + 1}"
    if installer.get("InstallerType") != "msi" or installer.get("Architecture") != "x64":
        fail(f"{what}: not an x64 msi")
    name = named_file(installer.get("InstallerUrl", ""), what)
    if name is None:
        continue
    if str(installer.get("InstallerSha256", "")).lower() != sha256(name):
        fail(f"{what}: InstallerSha256 is not {name}'s")
    code, scope = msis.get(name, (None, None))
    if installer.get("ProductCode") != code:
        fail(f"{what}: ProductCode {installer.get('ProductCode')!r}, not {name}'s {code!r}")
    if installer.get("Scope") != scope:
        fail(f"{what}: Scope {installer.get('Scope')!r}, but {name} is for the {scope} scope")
    scopes.append(installer.get("Scope"))
if sorted(scopes) != ["machine", "user"]:
    fail(f"winget: the installers' scopes are {scopes}, not machine and user")

with open(scoop_path) as f:
    scoop = json.load(f)
if scoop.get("version") != version:
    fail(f"scoop: version {scoop.get('version')!r}, not {version}")
for key in ("description", "homepage", "license"):
    if not scoop.get(key):
        fail(f"scoop: no {key}")
x64 = scoop.get("architecture", {}).get("64bit", {})
name = named_file(x64.get("url", ""), "scoop")
if name is not None:
    if x64.get("hash") != sha256(name):
        fail(f"scoop: hash is not {name}'s")
    held = set(zipfile.ZipFile(os.path.join(here, name)).namelist())
    bins = scoop.get("bin") or []
    shortcuts = scoop.get("shortcuts") or []
    if sorted(bins) != ["snfjoin.exe", "snfsplit.exe"]:
        fail(f"scoop: bin is {bins}, not the two command-line programs")
    if [s[0] for s in shortcuts] != ["snf-unpack.exe"]:
        fail(f"scoop: the shortcuts are {shortcuts}, not one to the window program")
    for program in bins + [s[0] for s in shortcuts]:
        if program not in held:
            fail(f"scoop: {program} is not in {name}")

for why in failures:
    print("FAIL:", why, file=sys.stderr)
sys.exit(1 if failures else 0)
EOF_PY
status=$?
[ "$status" = 0 ] && echo "windows_manifest_test: the winget and scoop manifests match the files"
exit "$status"
