#!/usr/bin/env bash
# Orvel against the programs a user could run instead, doing the same work, side by side in one
# run (the programs take turns, round after round; medians), for docs/performance/peers.md ("Against
# its peers"):
#  - under Wine: Orvel's window (win32_window_scenario.exe, Orvel's own loop, the RC setup page
#    visible) against win32_peer_window.exe, each with orvel-sim on COM7 of a private prefix:
#    the sticks sweeping at the RC rate Orvel asks for (10 Hz), the sticks at rest (connected,
#    nothing changing), and the sticks sweeping at 50 Hz (orvel-sim --rc-rate): the CPU of the
#    program's process, of its window thread (the process's first) and of Wine's server;
#  - on Linux: Orvel (app_bench's child, the application as the Orvel program runs it, the RC
#    setup page visible) against qt_peer_viewer, the sticks sweeping: CPU (the threads' run time
#    from schedstat), window thread, the other threads (Orvel: the link's reader and delivery
#    thread, and for both Qt's X event thread), resident memory at the end.
# Usage: bench/peer_figures.sh WINDOWS_BUILD LINUX_BUILD [SECONDS [ROUNDS]]   (30 s, 3 rounds)
set -euo pipefail
windows=$(cd "${1:?usage}" && pwd) linux=$(cd "${2:?usage}" && pwd)
seconds=${3:-30}
rounds=${4:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
prefix=$(mktemp -d /tmp/orvel-peers-prefix.XXXXXX)
work=$(mktemp -d /tmp/orvel-peers.XXXXXX)
"$root/tests/windows/wine-prefix.sh" "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
. "$root/tests/windows/own-display.sh"
start_own_display 1024x768x24
xvfb=$own_display_pid
sim= program=
cleanup() {
  for p in $program $sim; do kill "$p" 2>/dev/null || true; done
  "$wineserver" -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$prefix" "$work"
}
trap cleanup EXIT
hz=$(getconf CLK_TCK)
settle=5

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN {printf "%.2f", 100 * t / hz / s}'; }

# orvel-sim on link, the transmitter as told (sweep or rest), extra options after.
start_controller() {  # link, sweep|rest, options...
  local link=$1 sticks=$2; shift 2
  rm -f "$link"
  local script=()
  [ "$sticks" = sweep ] && script=(--rc-script "sweep 4000; repeat")
  "$linux/bin/orvel-sim" --link "$link" --calibrated --rc-calibrated "${script[@]}" "$@" \
    >/dev/null 2>&1 &
  sim=$!
  for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
}
stop_all() {
  for p in $program $sim; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  program= sim=
}
wait_for_line() {  # file, text
  for _ in $(seq 300); do grep -q "$2" "$1" && return 0; sleep 0.1; done
  echo "no \"$2\" from the program:" >&2; cat "$1" >&2; return 1
}

# CPU of pid (and of the Wine server when one runs) over $seconds: "process window server" in %.
measure() {  # pid [server pid]
  local pid=$1 server=${2:-}
  local p0 w0 s0=0 p1 w1 s1=0 t0 t1
  p0=$(ticks "$pid"); w0=$(ticks "$pid/task/$pid"); [ -n "$server" ] && s0=$(ticks "$server")
  t0=$(date +%s%N)
  sleep "$seconds"
  p1=$(ticks "$pid"); w1=$(ticks "$pid/task/$pid"); [ -n "$server" ] && s1=$(ticks "$server")
  t1=$(date +%s%N)
  local wall; wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print (b - a) / 1e9}')
  echo "$(percent $((p1 - p0)) "$wall") $(percent $((w1 - w0)) "$wall") $(percent $((s1 - s0)) "$wall")"
}

# Linux: the run time of every thread of pid and of its window thread over $seconds, from
# /proc/<pid>/task/*/schedstat (nanoseconds: the link's threads and the viewer's whole process
# are a few ticks of the counters above), in %: "process window".
measure_run_time() {  # pid
  local pid=$1 p0 w0 p1 w1 t0 t1
  run_ns() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
  p0=$(run_ns); w0=$(awk '{print $1}' "/proc/$pid/task/$pid/schedstat"); t0=$(date +%s%N)
  sleep "$seconds"
  p1=$(run_ns); w1=$(awk '{print $1}' "/proc/$pid/task/$pid/schedstat"); t1=$(date +%s%N)
  awk -v p=$((p1 - p0)) -v w=$((w1 - w0)) -v t=$((t1 - t0)) \
    'BEGIN {printf "%.3f %.3f\n", 100 * p / t, 100 * w / t}'
}

# The process of this prefix whose command line has name (other prefixes, other people's
# runs, may have processes of the same name and their own Wine server).
own_process() {  # name
  local p
  for p in $(pgrep -f "$1"); do
    tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$prefix" && echo "$p" && return
  done
}

declare -A figures=()
record() {  # a run whose process could not be measured gives no figure
  [[ $2 =~ ^[0-9.]+$ ]] && figures[$1]="${figures[$1]:-} $2" || echo "no figure for $1" >&2
}

wine_run() {  # orvel|peer, sweep|rest, options for the controller...
  local what=$1 sticks=$2; shift 2
  start_controller "$prefix/dosdevices/com7" "$sticks" "$@"
  local out=$work/out
  : >"$out"
  if [ "$what" = orvel ]; then
    "$wine" "$windows/bin/win32_window_scenario.exe" COM7 rcpage $((seconds + settle + 20)) \
      >"$out" 2>&1 &
    program=$!
    wait_for_line "$out" "rc page"
  else
    "$wine" "$windows/bin/win32_peer_window.exe" COM7 >"$out" 2>&1 &
    program=$!
    wait_for_line "$out" connected
  fi
  sleep "$settle"
  local exe=win32_window_scenario.exe
  [ "$what" = peer ] && exe=win32_peer_window.exe
  local pid server
  pid=$(own_process "$exe")
  server=$(own_process wineserver)
  if [ -n "$pid" ] && [ -n "$server" ]; then measure "$pid" "$server"; else echo "- - -"; fi
  stop_all
}

linux_run() {  # orvel|viewer
  local what=$1 link=$work/ttyORVEL
  start_controller "$link" sweep
  local out=$work/out
  : >"$out"
  if [ "$what" = orvel ]; then
    rm -f "$work/cmd" "$work/rep"
    mkfifo "$work/cmd" "$work/rep"
    "$linux/bin/app_bench" --child 3 4 "$link" 3<"$work/cmd" 4>"$work/rep" >/dev/null 2>&1 &
    program=$!
    exec 7>"$work/cmd" 8<"$work/rep"
    local line
    while read -r -t 30 line <&8; do [[ $line == exposed* ]] && break; done
    sleep 2  # the connection at start-up
    printf r >&7
    while read -r -t 30 line <&8; do [[ $line == page* ]] && break; done
  else
    "$linux/bin/qt_peer_viewer" "$link" >"$out" 2>&1 &
    program=$!
    wait_for_line "$out" connected
  fi
  sleep "$settle"
  local cpu; cpu=$(measure_run_time "$program")
  echo "$cpu $(awk -v kb="$(rss_kb "$program")" 'BEGIN {printf "%.1f", kb / 1024}')"
  if [ "$what" = orvel ]; then exec 7>&- 8<&-; fi
  stop_all
}

"$wineserver" -p >/dev/null 2>&1
"$wine" cmd /c exit >/dev/null 2>&1 || true
for round in $(seq "$rounds"); do
  echo "round $round of $rounds" >&2
  for what in orvel peer; do
    read -r p w s <<<"$(wine_run "$what" sweep)"
    record "wine-live-$what" "$(awk -v p="$p" -v s="$s" 'BEGIN {print p + s}')"
    record "wine-live-$what-process" "$p"; record "wine-live-$what-window" "$w"
    record "wine-live-$what-server" "$s"
    read -r p w s <<<"$(wine_run "$what" rest)"
    record "wine-idle-$what" "$(awk -v p="$p" -v s="$s" 'BEGIN {print p + s}')"
    read -r p w s <<<"$(wine_run "$what" sweep --rc-rate 50)"
    record "wine-50-$what" "$(awk -v p="$p" -v s="$s" 'BEGIN {print p + s}')"
    record "wine-50-$what-window" "$w"
  done
  for what in orvel viewer; do
    read -r p w m <<<"$(linux_run "$what")"
    record "linux-$what" "$p"; record "linux-$what-window" "$w"; record "linux-$what-memory" "$m"
    record "linux-$what-others" "$(awk -v p="$p" -v w="$w" 'BEGIN {printf "%.3f", p - w}')"
  done
done

med() { printf '%s\n' ${figures[$1]} | median; }
range() { printf '%s\n' ${figures[$1]} | sort -n | sed -n '1p;$p' | paste -sd- ; }
row() { printf '  %-34s %7s (%s)\n' "$1" "$(med "$2")" "$(range "$2")"; }
ratio() { awk -v a="$(med "$1")" -v b="$(med "$2")" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
echo "Under Wine, $seconds s each, medians of $rounds rounds (min-max), % of one core:"
for what in orvel peer; do
  row "$what, RC page live, with server" "wine-live-$what"
  row "  its process" "wine-live-$what-process"
  row "  its window thread" "wine-live-$what-window"
  row "  Wine's server" "wine-live-$what-server"
  row "$what, connected, sticks at rest" "wine-idle-$what"
  row "$what, RC at 50 Hz, with server" "wine-50-$what"
  row "  its window thread" "wine-50-$what-window"
done
echo "  live: Orvel / peer $(ratio wine-live-orvel wine-live-peer)"
for what in orvel peer; do
  echo "  $what per extra Hz of RC: $(awk -v a="$(med "wine-50-$what")" -v b="$(med "wine-live-$what")" 'BEGIN {printf "%.3f", (a - b) / 40}') %"
done
echo "On Linux (Xvfb), $seconds s each, medians of $rounds rounds:"
for what in orvel viewer; do
  row "$what, RC page live, CPU %" "linux-$what"
  row "  its window thread" "linux-$what-window"
  row "  its other threads" "linux-$what-others"
  row "  resident memory, MB" "linux-$what-memory"
done
echo "  CPU Orvel / viewer $(ratio linux-orvel linux-viewer), memory $(ratio linux-orvel-memory linux-viewer-memory)"
