#!/usr/bin/env bash
# Runs a command with WINEPREFIX naming a new private prefix of its own, made by wine-prefix.sh
# (with its options), on the caller's X server (DISPLAY); the prefix's server is ended and the
# prefix removed afterwards. Exits with the command's status.
# Usage: tests/windows/in-new-prefix.sh [--managed] COMMAND [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
options=()
if [ "${1:-}" = --managed ]; then options+=(--managed); shift; fi
[ $# -gt 0 ] || { echo "usage: in-new-prefix.sh [--managed] COMMAND [ARGUMENT...]" >&2; exit 2; }
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
prefix=$(mktemp -d /tmp/orvel-prefix.XXXXXX)
cleanup() {
  WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
  rm -rf "$prefix" "$prefix.log"
}
trap cleanup EXIT
"$here/wine-prefix.sh" "${options[@]}" "$prefix"
export WINEPREFIX=$prefix
# The prefix's server and services started here, away from the command's output, which they
# would otherwise hold open.
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine" cmd /c exit </dev/null >/dev/null 2>&1
code=0
"$@" || code=$?
exit $code
