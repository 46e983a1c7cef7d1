#!/usr/bin/env bash
# Start to window shown under Wine, for docs/performance/start.md ("Start"): from the spawn of each
# Win32 program (wine64) to the X server's mapping of its 850 x 600 window, on an Xvfb of its own
# in a private prefix, with Wine's server already running ("warm", as on a desktop where a Wine
# program ran before) and with none ("cold", Wine's own start included). The programs take turns
# run after run, so that the machine's drift reaches all alike; medians (min to max) and each
# program's ratio to the first. No controller is plugged in (COM7 is not linked), so every Orvel
# makes its connection attempt and fails it as on a PC without one. With --requests, one more
# warm start of each with Wine's server log on, counting the requests up to a second after the
# window is shown (all, windows made, and the kinds that make most); with --warm, the warm starts
# only.
# Usage: bench/wine_start.sh [--requests] [--warm] RUNS NAME=PROGRAM.EXE...   (the first is the yardstick,
#   for example bench/wine_start.sh 11 bare=build-windows/bin/bare_win32_window.exe
#   orvel=build-windows/bin/Orvel.exe)
set -euo pipefail
requests=0
states="warm cold"
[ "${1:-}" = --requests ] && { requests=1; shift; }
[ "${1:-}" = --warm ] && { states=warm; shift; }
runs=${1:?usage: wine_start.sh [--requests] [--warm] RUNS NAME=PROGRAM.EXE...}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
prefix=$(mktemp -d /tmp/orvel-start-prefix.XXXXXX)
"$root/tests/windows/wine-prefix.sh" "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
. "$root/tests/windows/own-display.sh"
start_own_display 1024x768x24
xvfb=$own_display_pid
log=$(mktemp /tmp/orvel-start-server.XXXXXX)
cleanup() {
  "$wineserver" -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$prefix" "$prefix.log" "$log" "$log.counted"
}
trap cleanup EXIT

now_us() { echo $(( $(date +%s%N) / 1000 )); }

# Microseconds from the spawn of the program to a window of 850 x 600 mapped; the program is
# ended after it (after a command, when given, such as a second's wait) and the prefix left to
# settle.
shown_after() {  # program [command...]
  local start; start=$(now_us)
  "$wine" "$1" --port COM7 >/dev/null 2>&1 &
  local pid=$!
  until xwininfo -root -tree 2>/dev/null | grep -q ": (.*850x600"; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 ended before its window was shown" >&2; return 1; }
    # Wine now and then hangs in a process's start (seen on a loaded machine): the run is left
    # out and said.
    [ $(( $(now_us) - start )) -lt 60000000 ] ||
      { echo "$1 showed no window in a minute" >&2; kill "$pid"; return 1; }
  done
  echo $(( $(now_us) - start ))
  shift
  [ $# -eq 0 ] || "$@"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$wine" cmd /c exit >/dev/null 2>&1 || true
}

# The server's log from line mark + 1 to a second from now, into $log.counted.
count_since() {  # mark
  sleep 1
  tail -n +"$(($1 + 1))" "$log" >"$log.counted"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

names=()
for program in "$@"; do names+=("${program%%=*}"); done
for state in $states; do
  declare -A times=()
  for _ in $(seq "$runs"); do
    for program in "$@"; do
      if [ $state = cold ]; then "$wineserver" -k >/dev/null 2>&1 || true; "$wineserver" -w; fi
      if [ $state = warm ]; then "$wineserver" -p >/dev/null 2>&1 || true; fi
      if t=$(shown_after "${program#*=}"); then
        times[${program%%=*}]="${times[${program%%=*}]:-} $t"
      else
        "$wineserver" -k >/dev/null 2>&1 || true
      fi
    done
  done
  echo "$state: start to window shown, median of $runs runs (min to max), ms, in turn:"
  base=
  for name in "${names[@]}"; do
    if [ -z "${times[$name]:-}" ]; then echo "  $name: no run showed its window"; continue; fi
    sorted=$(printf '%s\n' ${times[$name]} | sort -n)
    m=$(echo "$sorted" | median)
    [ -z "$base" ] && base=$m
    awk -v n="$name" -v m="$m" -v lo="$(echo "$sorted" | head -1)" \
        -v hi="$(echo "$sorted" | tail -1)" -v b="$base" 'BEGIN {printf \
        "  %s: %.1f (%.1f to %.1f), %.2f x the first\n", n, m / 1000, lo / 1000, hi / 1000, m / b}'
  done
  unset times
done

if [ $requests = 1 ]; then
  echo "Wine server requests of one warm start, up to a second after the window is shown:"
  for program in "$@"; do
    "$wineserver" -k >/dev/null 2>&1 || true
    "$wineserver" -w
    "$wineserver" -f -d1 -p 2>"$log" &
    server=$!
    "$wine" cmd /c exit >/dev/null 2>&1 || true
    sleep 0.5
    mark=$(wc -l <"$log")
    shown_after "${program#*=}" count_since "$mark" >/dev/null
    awk -v n="${program%%=*}" '
      / [a-z_]+\( / {all++} /create_window\( / {windows++}
      END {printf "  %s: %d requests, %d windows made\n", n, all, windows}' "$log.counted"
    # The kinds that make most of them.
    grep -oE ' [a-z_]+\( ' "$log.counted" | tr -d ' (' | sort | uniq -c | sort -rn | head -16 |
      awk '{printf "%s %s; ", $2, $1} END {print ""}' | sed 's/^/    /'
    "$wineserver" -k >/dev/null 2>&1 || true
    wait "$server" 2>/dev/null || true
  done
fi
