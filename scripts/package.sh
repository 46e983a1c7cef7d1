#!/usr/bin/env bash
# Builds the Debian package from a clean Release tree in build-package/ and prints its path
# (build-package/orvel_<version>_<arch>.deb) as the last line. Needs what scripts/install-deps.sh
# installs. Compiles with Debian's hardening flags (dpkg-buildflags), as Debian's own packages do.
# With "windows": a clean Release cross build in build-package-windows/ instead, and from it the
# installer and the portable zip, whose paths are the last two lines
# (orvel-<version>-win64-setup.exe, orvel-<version>-win64.zip).
# Usage: scripts/package.sh [windows]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/environment.sh

if [ "${1:-}" = windows ]; then
  dir=build-package-windows
  rm -rf "$dir"
  mkdir "$dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DORVEL_TESTS=OFF -DORVEL_BENCH=OFF \
    >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
  cmake --build "$dir" -j "$(nproc)"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
  (cd "$dir" && cpack -G NSIS -D CPACK_PACKAGE_FILE_NAME="orvel-$version-win64-setup" \
     >cpack-nsis.log 2>&1) || { cat "$dir/cpack-nsis.log"; exit 1; }
  (cd "$dir" && cpack -G ZIP >cpack-zip.log 2>&1) || { cat "$dir/cpack-zip.log"; exit 1; }
  echo "$dir/orvel-$version-win64-setup.exe"
  echo "$dir/orvel-$version-win64.zip"
  exit 0
fi
[ $# -eq 0 ] || { sed -n 's/^# \{0,1\}//; 8p' "$0" >&2; exit 2; }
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
