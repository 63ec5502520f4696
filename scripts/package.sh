#!/usr/bin/env bash
# Builds both Windows programs and makes the release files a Windows user
# downloads: build/dist/Zentaro-VERSION-win32.zip and -win64.zip, each holding
# Zentaro.exe and README.txt, and build/dist/SHA256SUMS. The zips are
# reproducible: the same commit gives the same bytes.
#   package.sh [--no-build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "${1:-}" != --no-build ]; then
  bash scripts/setup.sh
  bash scripts/build.sh win32 win64
fi

version=$(sed -n 's/^project(Zentaro VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
dist=build/dist
rm -rf "$dist"
mkdir -p "$dist"
for arch in 32 64; do
  zip="Zentaro-$version-win$arch.zip"
  python3 scripts/package.py "$dist/$zip" \
    "Zentaro.exe=build/win$arch/Zentaro.exe" "README.txt=dist/README.txt"
done
(cd "$dist" && sha256sum -- *.zip >SHA256SUMS)
echo "package: $(cd "$dist" && ls -- *.zip SHA256SUMS | tr '\n' ' ')in $dist"
