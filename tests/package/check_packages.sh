#!/usr/bin/env bash
# The release zips hold exactly the exes of the build and the user README,
# and are reproducible: relinking both programs and packaging again gives the
# same bytes. Run by test.sh after the builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
version=$(sed -n 's/^project(Zentaro VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_packages: $*" >&2; exit 1; }

bash scripts/package.sh --no-build >/dev/null
cp -r build/dist "$work/first"

for arch in 32 64; do
  zip="build/dist/Zentaro-$version-win$arch.zip"
  [ -f "$zip" ] || fail "$zip missing"
  mkdir "$work/unpacked$arch"
  python3 -m zipfile -e "$zip" "$work/unpacked$arch"
  listing=$(cd "$work/unpacked$arch" && ls | tr '\n' ' ')
  [ "$listing" = "README.txt Zentaro.exe " ] || fail "$zip holds '$listing'"
  cmp "$work/unpacked$arch/Zentaro.exe" "build/win$arch/Zentaro.exe" || fail "$zip: Zentaro.exe differs from the build's"
  grep -q "Halvane-Zentaro" "$work/unpacked$arch/README.txt" || fail "$zip: README.txt lacks the autostart value"
done
(cd build/dist && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the zips"

# Relink both programs from the same objects and package again.
rm -f build/win32/Zentaro.exe build/win64/Zentaro.exe
cmake --build build/win32 --target Zentaro >/dev/null
cmake --build build/win64 --target Zentaro >/dev/null
bash scripts/package.sh --no-build >/dev/null
for file in "$work"/first/*; do
  cmp "$file" "build/dist/$(basename "$file")" || fail "$(basename "$file") differs between two builds"
done
echo "check_packages: both zips hold the build's exe, and two builds give the same bytes"
