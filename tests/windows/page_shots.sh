#!/usr/bin/env bash
# Screenshots of the Win32 build's pages, for docs/screenshots/windows: orvel-sim of the Linux
# build on a pseudo-terminal linked into a private Wine prefix as COM7, its sticks off centre and
# a pre-arm fault forced, and win32_page_shots.exe connected to it on an X server of its own.
# Then the system's message boxes of two tasks, as they open (win32_window_scenario.exe with its
# real boxes): the stick calibration's, the sticks swept by orvel-sim (rc-calibration-box-N.png),
# and the return page's refusal of an altitude that is not a number (return-refused-box-1.png).
# Usage: tests/windows/page_shots.sh WINDOWS_BUILD LINUX_BUILD OUTPUT_DIRECTORY [zh|en]
# (the window's language: zh, Chinese, unless told)
set -euo pipefail
windows=$(cd "${1:?usage}" && pwd) linux=$(cd "${2:?usage}" && pwd)
mkdir -p "${3:?usage}"
out=$(cd "$3" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$(mktemp -d /tmp/orvel-shots-prefix.XXXXXX)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
"$root/tests/windows/wine-prefix.sh" "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
# The prefix's server started here, away from this script's output (it reports on its end).
"$wineserver" -p >/dev/null 2>&1
. "$root/tests/windows/own-display.sh"
start_own_display 1024x768x24
xvfb=$own_display_pid
"$linux/bin/orvel-sim" --link "$prefix/dosdevices/com7" --calibrated --rc-calibrated \
  --prearm compass-offsets-too-high \
  --rc-script "set 1 1750; set 2 1300; set 3 1150; set 4 1620; set 5 1450; set 7 1800; set 8 1400; hold 600000" \
  >/dev/null 2>&1 &
sim=$!
cleanup() {
  kill "$sim" 2>/dev/null || true
  "$wineserver" -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
wait_port() { for _ in $(seq 50); do [ -e "$prefix/dosdevices/com7" ] && break; sleep 0.1; done; }
wait_port
cd "$out"
language=${4:-zh}
case "$language" in
  zh) glyphs=Chinese ;;
  en) glyphs=English ;;
  *) echo "page_shots: the language is zh or en, not $language" >&2; exit 2 ;;
esac
"$wine" "$windows/bin/win32_page_shots.exe" COM7 . "$language"
kill "$sim"; wait "$sim" 2>/dev/null || true
rm -f "$prefix/dosdevices/com7"
# The sticks swept again and again, each sweep followed by a rest long enough for the boxes.
"$linux/bin/orvel-sim" --link "$prefix/dosdevices/com7" --calibrated --rc-calibrated \
  --rc-script "sweep 2000; hold 6000; repeat" >/dev/null 2>&1 &
sim=$!
wait_port
boxes() {  # task, name of its PNGs: each box drawn in the language's glyphs and closed by a click
  local said
  said=$("$wine" "$windows/bin/win32_window_scenario.exe" COM7 "$1" --real-boxes --shots "$2" \
           --lang "$language" | tr -d '\r') ||
    { echo "$said" >&2; echo "page_shots: the $1 task failed" >&2; return 1; }
  if echo "$said" | grep '^real box: ' |
       grep -v -q "^real box: $glyphs glyphs, closed by a click\$"; then
    echo "$said" >&2
    return 1
  fi
  ls "$2"-*.png
}
boxes sticks rc-calibration-box
boxes refuse return-refused-box
