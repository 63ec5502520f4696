#!/usr/bin/env bash
# Builds Google Benchmark optimised into build/third-party/benchmark, from
# Debian's own source package of the version libbenchmark-dev installs.
# Debian builds that library without NDEBUG, so it warns that timings may be
# affected; the native benchmarks link this one instead when it is there (see
# build.sh). A second run returns at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/debian-sources.sh

# Debian 12's version: apt finds it only while the machine's sources list it,
# so a new revision in a point release means a new pin here.
version=1.7.1-1
upstream=${version%-*}
# The .dsc is pinned here as well as checked by apt against the signed index,
# and dpkg-source checks the tarballs against the checksums it lists. Its
# warning that it cannot check the .dsc's own signature (no developers'
# keyring here) is shown only when the unpacking fails, since the pin stands
# for it.
dsc=benchmark_$version.dsc
dsc_sha256=14113b4e003a69ed226525bdcb283c57082497dd1d581af72d84f50f1c1e59d5

third_party=build/third-party
prefix=$third_party/benchmark
if [ "$(cat "$prefix/debian-version" 2>/dev/null)" = "$version" ]; then
  exit 0
fi

# Debian's own client fetches the source package, through a private apt state
# made from the machine's sources: the machine's configuration and lists stay
# as they are, and apt checks what it fetches against the archive's signed
# index. The download folder is _apt's, so apt keeps its download sandbox.
fetch_source() {
  local work=$1
  zentaro_private_apt "$work/apt"
  apt-get "${zentaro_apt_options[@]}" -qq update
  install -d -o _apt "$work/download"
  (cd "$work/download" && apt-get "${zentaro_apt_options[@]}" -qq --only-source --download-only \
    source "benchmark=$version")
}

work=$third_party/benchmark-work
rm -rf "$work" "$prefix" "$prefix.new"
mkdir -p "$work"
fetch_source "$work"
(
  cd "$work/download"
  echo "$dsc_sha256  $dsc" | sha256sum --check --quiet
  # Unpacks with Debian's patches applied, as its own build does.
  dpkg-source --no-copy -x "$dsc" ../src >../unpack.log 2>&1 || { cat ../unpack.log >&2; exit 1; }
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
