#!/usr/bin/env bash
# Builds the Debian package from a clean Release tree in build-package/ and prints its path
# (build-package/orvel_<version>_<arch>.deb) as the last line. Needs what scripts/install-deps.sh
# installs. Compiles with Debian's hardening flags (dpkg-buildflags), as Debian's own packages do.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-package

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads CXXFLAGS and LDFLAGS from the environment when it first configures; the
# preprocessor's flags (the fortified functions) go with the compiler's.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS

rm -rf "$dir"
mkdir "$dir"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DORVEL_TESTS=OFF -DORVEL_BENCH=OFF >"$dir/configure.log" 2>&1 ||
  { cat "$dir/configure.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)"
(cd "$dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log"; exit 1; }
deb=$(ls "$dir"/orvel_*.deb)
echo "$deb"
