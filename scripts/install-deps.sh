#!/usr/bin/env bash
# Installs everything Orvel needs to build, run and test on Debian 12, then the npm packages of
# the interoperability tests. Run as root, or as a user who may use sudo.
# Usage: scripts/install-deps.sh [--demo]
#   --demo  only what building and running Orvel, orvel-sim and orvel-demo needs (with the
#           demo's Xvfb screenshot): no test or benchmark libraries, no Node.js or npm packages
set -euo pipefail
cd "$(dirname "$0")/.."

demo=0
case "${1:-}" in
  "") ;;
  --demo) demo=1 ;;
  *) echo "usage: scripts/install-deps.sh [--demo]" >&2; exit 2 ;;
esac

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev libgl-dev
  xvfb xauth x11-utils imagemagick
  fonts-wqy-microhei fonts-noto-cjk
  # Every build draws the images' SVG sources in each language (Python, app/res/make_art.py),
  # renders them to the PNG the programs carry and stores those small (optipng, ImageMagick to
  # check the pixels), and makes the manual page from --help.
  python3 librsvg2-bin optipng help2man
)
if [ $demo = 0 ]; then
  packages+=(git libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-dev)
  # The package's checks: dpkg-buildflags and dpkg-shlibdeps, the desktop entry and AppStream
  # validators, lintian, and a clean Debian 12 root to install the package into.
  packages+=(dpkg-dev desktop-file-utils appstream lintian debootstrap)
  # The locales the Windows installer's test runs it in (below).
  packages+=(locales)
  # The Windows build and its tests: MinGW-w64 with POSIX threads, Wine to run the programs,
  # GoogleTest's sources for the cross-built tests, NSIS for the installer, xdotool to go
  # through its pages with the keyboard, unzip for the zip.
  packages+=(g++-mingw-w64-x86-64-posix wine wine64 googletest nsis xdotool unzip)
  # Node.js and npm: keep a newer Node.js that is already installed, else take Debian's.
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    packages+=(nodejs npm)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The Windows installer's test runs it in Chinese and in English: Wine takes the user's language
# from the locale, which glibc knows only once it is generated.
if [ $demo = 0 ]; then
  want=()
  for l in zh_CN en_US; do
    locale -a 2>/dev/null | grep -qx "$l.utf8" || want+=("$l")
  done
  if [ ${#want[@]} -gt 0 ]; then
    for l in "${want[@]}"; do
      grep -qx "$l.UTF-8 UTF-8" /etc/locale.gen ||
        as_root sed -i "s/^# *\($l\.UTF-8 UTF-8\)$/\1/" /etc/locale.gen
      grep -qx "$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    done
    as_root locale-gen
  fi
fi

# The independent MAVLink implementation the wire format is checked against.
if [ $demo = 0 ] && [ -f tests/interop/package-lock.json ]; then
  (cd tests/interop && npm ci --no-audit --no-fund --loglevel=error)
fi
