#!/usr/bin/env bash
# Start to window shown on Linux, for docs/performance/start.md ("Start"): from the spawn of each
# program to the X server's mapping of its 850 x 600 window, on an Xvfb of its own, the programs
# taking turns run after run so that the machine's drift reaches all alike; medians (min to max)
# and each program's ratio to the first. No controller is plugged in (the named port does not
# exist), so every Orvel makes its connection attempt and fails it as on a PC without one.
# Usage: bench/start_window.sh RUNS NAME=PROGRAM...   (the first is the yardstick, for example
#   bench/start_window.sh 21 bare=build/bin/bare_qt_window orvel=build/bin/Orvel)
set -euo pipefail
runs=${1:?usage: start_window.sh RUNS NAME=PROGRAM...}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tests/windows/own-display.sh"
start_own_display 1024x768x24
xvfb=$own_display_pid
trap 'kill "$xvfb" 2>/dev/null || true' EXIT

now_us() { echo $(( $(date +%s%N) / 1000 )); }

# Microseconds from the spawn of the program to a window of 850 x 600 mapped.
shown_after() {  # program
  local start; start=$(now_us)
  "$1" --port /dev/orvel-no-such-port >/dev/null 2>&1 &
  local pid=$!
  until xwininfo -root -tree 2>/dev/null | grep -q ": (.*850x600"; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 ended before its window was shown" >&2; return 1; }
  done
  echo $(( $(now_us) - start ))
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

declare -A times
names=()
for program in "$@"; do names+=("${program%%=*}"); times[${program%%=*}]=""; done
for _ in $(seq "$runs"); do
  for program in "$@"; do
    times[${program%%=*}]="${times[${program%%=*}]} $(shown_after "${program#*=}")"
  done
done
echo "start to window shown, median of $runs runs (min to max), ms, the programs in turn:"
base=
for name in "${names[@]}"; do
  sorted=$(printf '%s\n' ${times[$name]} | sort -n)
  m=$(echo "$sorted" | median)
  [ -z "$base" ] && base=$m
  awk -v n="$name" -v m="$m" -v lo="$(echo "$sorted" | head -1)" -v hi="$(echo "$sorted" | tail -1)" \
      -v b="$base" 'BEGIN {printf "  %s: %.1f (%.1f to %.1f), %.2f x the first\n", n, m / 1000,
                           lo / 1000, hi / 1000, m / b}'
done
