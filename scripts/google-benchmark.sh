#!/usr/bin/env bash
# Builds Google Benchmark optimised into build/third-party/benchmark, from
# Debian's own source package of the version libbenchmark-dev installs.
# Debian builds that library without NDEBUG, so it warns that timings may be
# affected; the native benchmarks link this one instead when it is there (see
# build.sh). A second run returns at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

version=1.7.1-1
upstream=${version%-*}
pool=http://deb.debian.org/debian/pool/main/b/benchmark
# The pool is reached over plain HTTP: the .dsc is pinned here, and
# dpkg-source checks the tarballs against the checksums it lists. Its warning
# that it cannot check the .dsc's signature (no developers' keyring here) is
# shown only when the unpacking fails, since the pin stands for it.
dsc=benchmark_$version.dsc
dsc_sha256=14113b4e003a69ed226525bdcb283c57082497dd1d581af72d84f50f1c1e59d5

third_party=build/third-party
prefix=$third_party/benchmark
if [ "$(cat "$prefix/debian-version" 2>/dev/null)" = "$version" ]; then
  exit 0
fi

work=$third_party/benchmark-work
rm -rf "$work" "$prefix" "$prefix.new"
mkdir -p "$work"
(
  cd "$work"
  curl -fsSO "$pool/$dsc"
  echo "$dsc_sha256  $dsc" | sha256sum --check --quiet
  curl -fsSO "$pool/benchmark_$upstream.orig.tar.gz"
  curl -fsSO "$pool/benchmark_$version.debian.tar.xz"
  # Unpacks with Debian's patches applied, as its own build does.
  dpkg-source --no-copy -x "$dsc" src >unpack.log 2>&1 || { cat unpack.log >&2; exit 1; }
)

# As debian/rules does, less the shared library and LTO: Debian's patches take
# the version from GIT_VERSION, not from git.
echo "google-benchmark: building $version optimised into $prefix" >&2
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$root/$prefix.new" -DCMAKE_INSTALL_LIBDIR=lib \
  -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_INSTALL_DOCS=OFF -DGIT_VERSION="$upstream" >/dev/null
cmake --build "$work/build" >/dev/null
cmake --install "$work/build" >/dev/null
echo "$version" >"$prefix.new/debian-version"
# Moved into place whole, so a build cut short is never taken for a finished one.
mv "$prefix.new" "$prefix"
rm -rf "$work"
