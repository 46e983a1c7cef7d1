#!/usr/bin/env bash
# The Win32 window's figures under Wine, for docs/performance/windows.md ("The window on Windows"):
#  - start to window shown: Orvel.exe with and without a controller, against bare_win32_window.exe
#    (an 850 x 600 window and nothing else), started the same way, with Wine's server already
#    running (warm) and with none (cold); the moment is the X server's mapping of the window;
#  - CPU and memory with the RC setup page visible and the sticks moving, over SECONDS (50 unless
#    told; the memory goal is about ten minutes: 600), the resident memory read at the start and
#    ten times after;
#  - the window thread's cost of one RC-channels notification (win32_window_bench.exe);
#  - the size of the installed program folder.
# Usage: bench/wine_window.sh WINDOWS_BUILD LINUX_BUILD [RUNS [SECONDS]]   (RUNS 0: no start
# figures)
set -euo pipefail
windows=$(cd "${1:?usage}" && pwd) linux=$(cd "${2:?usage}" && pwd)
runs=${3:-7}
seconds=${4:-50}
root=$(cd "$(dirname "$0")/.." && pwd)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
prefix=$(mktemp -d /tmp/orvel-bench-prefix.XXXXXX)
"$root/tests/windows/wine-prefix.sh" "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
. "$root/tests/windows/own-display.sh"
start_own_display 1024x768x24
xvfb=$own_display_pid
sim=
cleanup() {
  [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
  "$wineserver" -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Milliseconds from the start of the program to its window (title) mapped at 850 x 600.
shown_after() {  # title, program, args...
  local title=$1; shift
  local start; start=$(now_ms)
  "$wine" "$@" >/dev/null 2>&1 &
  local pid=$!
  until xwininfo -root -tree 2>/dev/null | grep -q "\"$title\": (.*850x600"; do
    sleep 0.005
    kill -0 "$pid" 2>/dev/null || { echo "$title ended before its window was shown" >&2; return 1; }
  done
  echo $(( $(now_ms) - start ))
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$wine" cmd /c exit >/dev/null 2>&1 || true  # the prefix settles before the next run
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

start_controller() {
  rm -f "$prefix/dosdevices/com7"  # the last controller's link
  "$linux/bin/orvel-sim" --link "$prefix/dosdevices/com7" --calibrated --rc-calibrated \
    --rc-script "sweep 4000; repeat" >/dev/null 2>&1 &
  sim=$!
  for _ in $(seq 50); do [ -e "$prefix/dosdevices/com7" ] && break; sleep 0.1; done
}

# The three programs take turns, run after run, so that the machine's drift reaches all alike.
if [ "$runs" -gt 0 ]; then
  echo "start to window shown, median of $runs runs (min to max), ms, the programs in turn:"
  for state in warm cold; do
    declare -A times=([bare]="" [orvel]="" [orvel-controller]="")
    for _ in $(seq "$runs"); do
      for what in bare orvel orvel-controller; do
        [ "$what" = orvel-controller ] && start_controller
        if [ $state = cold ]; then "$wineserver" -k >/dev/null 2>&1 || true; "$wineserver" -w; fi
        if [ $state = warm ]; then "$wineserver" -p >/dev/null 2>&1 || true; fi
        case $what in
          bare) t=$(shown_after Bare "$windows/bin/bare_win32_window.exe") ;;
          orvel) t=$(shown_after Orvel "$windows/bin/Orvel.exe") ;;
          orvel-controller) t=$(shown_after Orvel "$windows/bin/Orvel.exe" --port COM7) ;;
        esac
        times[$what]="${times[$what]} $t"
        if [ "$what" = orvel-controller ]; then
          kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; sim=
        fi
      done
    done
    for what in bare orvel orvel-controller; do
      sorted=$(printf '%s\n' ${times[$what]} | sort -n)
      m=$(echo "$sorted" | median)
      [ "$what" = bare ] && bare_median=$m
      echo "  $state $what: $m ($(echo "$sorted" | head -1) to $(echo "$sorted" | tail -1))" \
        "$(awk -v m="$m" -v b="$bare_median" 'BEGIN {printf "%.2f x bare", m / b}')"
    done
  done
fi

# The RC page with the sticks sweeping: the window's process and Wine's server, over $seconds s.
"$wineserver" -p >/dev/null 2>&1 || true  # already running from the start figures
start_controller
out=$(mktemp)
"$wine" "$windows/bin/win32_window_scenario.exe" COM7 rcpage $((seconds + 15)) >"$out" 2>&1 &
scenario=$!
until grep -q "rc page" "$out"; do
  grep -q "not connected" "$out" && { cat "$out" >&2; exit 1; }
  sleep 0.1
done
sleep 5
# The program is the process started above (Wine's loader becomes it); the server is the one of
# this prefix, not another run's of the same name.
pid=$scenario
server=
for p in $(pgrep -x 'wineserver(64)?' || true); do
  tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$prefix" && server=$p && break
done
[ -n "$server" ] || { echo "no Wine server of $prefix" >&2; exit 1; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)
p0=$(ticks "$pid") s0=$(ticks "$server") t0=$(now_ms)
mb() { awk -v kb="$1" 'BEGIN {printf "%.1f", kb / 1024}'; }
samples="$(mb "$(rss "$pid")")"
for _ in $(seq 10); do
  sleep "$(awk -v s="$seconds" 'BEGIN {print s / 10}')"
  samples="$samples $(mb "$(rss "$pid")")"
done
p1=$(ticks "$pid") s1=$(ticks "$server") t1=$(now_ms)
elapsed=$(( t1 - t0 ))
echo "RC setup page visible, sticks sweeping, $seconds s:"
awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v hz="$hz" -v ms="$elapsed" 'BEGIN {
  printf "  CPU of the window process %.2f %% of one core, Wine server %.2f %%\n",
         100 * p / hz / (ms / 1000), 100 * s / hz / (ms / 1000) }'
echo "  resident memory, MB, from 5 s after the page was shown, every $(awk -v s="$seconds" 'BEGIN {print s / 10}') s: $samples"
kill "$scenario" "$sim" 2>/dev/null || true
wait "$scenario" "$sim" 2>/dev/null || true
sim=

echo "one RC-channels notification on the window thread:"
"$wine" "$windows/bin/win32_window_bench.exe" 5 200 2>/dev/null | sed 's/^/  /'

folder=$(mktemp -d)
cmake --install "$windows" --prefix "$folder" --strip >/dev/null
echo "program folder: $(du -sb "$folder/bin" | cut -f1) bytes ($(ls "$folder/bin" | tr '\n' ' '))"
rm -rf "$folder" "$out"
