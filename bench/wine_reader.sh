#!/usr/bin/env bash
# The serial reader's CPU under Wine, for docs/performance/windows.md ("Windows reader under Wine"):
# win32_reader_peer.exe connected to orvel-sim on COM7, its plain Win32 reader against the
# library's (CSerialEx2), with the link idle (no streams asked for) and with the connection's
# streams, the RC channels at 10 and at 50 Hz. Each figure: the reader's process and Wine's
# server, % of one core over SECONDS, the median of RUNS, the programs taking turns run after run.
# A fresh controller for every measurement: the streams one asked for would outlive it.
#
# Usage: bench/wine_reader.sh WINDOWS_BUILD LINUX_BUILD [SECONDS [RUNS [LABEL=DLL_FOLDER...]]]
#   LABEL=DLL_FOLDER: the library's reader once more with the Dastrel.dll of that folder (an
#   earlier build, for before and after).
set -euo pipefail
windows=$(cd "${1:?usage}" && pwd) linux=$(cd "${2:?usage}" && pwd)
seconds=${3:-20}
runs=${4:-3}
shift $(( $# < 4 ? $# : 4 ))
root=$(cd "$(dirname "$0")/.." && pwd)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
prefix=$(mktemp -d /tmp/orvel-reader-prefix.XXXXXX)
work=$(mktemp -d /tmp/orvel-reader-work.XXXXXX)
"$root/tests/windows/wine-prefix.sh" "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
sim=
cleanup() {
  [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$prefix" "$work"
}
trap cleanup EXIT

# The variants: plain and the library from the build, then each LABEL=DLL_FOLDER.
declare -A folder=([plain]="$windows/bin" [dastrel]="$windows/bin")
variants=(plain dastrel)
for extra in "$@"; do
  label=${extra%%=*}
  mkdir -p "$work/$label"
  cp "$windows/bin/win32_reader_peer.exe" "$windows"/bin/*.dll "$work/$label/"
  cp "${extra#*=}"/Dastrel.dll "$work/$label/"
  folder[$label]=$work/$label
  variants+=("$label")
done

start_controller() {
  rm -f "$prefix/dosdevices/com7"
  "$linux/bin/orvel-sim" --link "$prefix/dosdevices/com7" --calibrated --rc-calibrated \
    --rc-script "sweep 4000; repeat" >/dev/null 2>&1 &
  sim=$!
  for _ in $(seq 50); do [ -e "$prefix/dosdevices/com7" ] && break; sleep 0.1; done
}

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# This prefix's Wine server, not another user's or run's: the one whose working folder is the
# prefix's server folder (server-DEVICE-INODE of the prefix, in hex, under Wine's temporary
# folder).
prefix_server() {
  local name pid
  name=$(printf 'server-%x-%x' "$(stat -c %d "$prefix")" "$(stat -c %i "$prefix")")
  for pid in $(pgrep -u "$(id -u)" wineserver); do
    [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$name" ] && { echo "$pid"; return; }
  done
  echo "no Wine server for $prefix" >&2
  return 1
}
hz=$(getconf CLK_TCK)
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# One measurement: prints "process server bytes".
measure() {  # variant, rc rate
  local variant=$1 rate=$2 mode=dastrel out pid server p0 s0 t0 p1 s1 t1
  [ "$variant" = plain ] && mode=plain
  start_controller
  out=$(mktemp -p "$work")
  "$wine" "${folder[$variant]}/win32_reader_peer.exe" "$mode" COM7 $((seconds + 4)) "$rate" \
    >"$out" 2>&1 &
  local run=$!
  until grep -q ready "$out"; do
    kill -0 "$run" 2>/dev/null || { cat "$out" >&2; return 1; }
    sleep 0.05
  done
  sleep 2
  pid=$(pgrep -u "$(id -u)" -n -f "${folder[$variant]}/win32_reader_peer.exe $mode")
  server=$(prefix_server)
  p0=$(ticks "$pid") s0=$(ticks "$server") t0=$(now_ms)
  sleep "$seconds"
  p1=$(ticks "$pid") s1=$(ticks "$server") t1=$(now_ms)
  wait "$run"
  kill "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
  sim=
  awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v hz="$hz" -v ms=$((t1 - t0)) \
      -v bytes="$(sed -n 's/^bytes \([0-9]*\).*/\1/p' "$out")" \
      'BEGIN {printf "%.2f %.2f %s\n", 100 * p / hz / (ms / 1000), 100 * s / hz / (ms / 1000), bytes}'
}

"$wineserver" -p >/dev/null 2>&1 || true
"$wine" cmd /c exit >/dev/null 2>&1 || true
echo "reader CPU under Wine, % of one core over $seconds s, median of $runs runs" \
     "(process + Wine server = total; bytes received in the run):"
for rate in 0 10 50; do
  declare -A results=()
  for _ in $(seq "$runs"); do
    for variant in "${variants[@]}"; do
      results[$variant]="${results[$variant]:-}$(measure "$variant" "$rate")"$'\n'
    done
  done
  for variant in "${variants[@]}"; do
    lines=$(printf '%s' "${results[$variant]}" | sed '/^$/d')
    p=$(echo "$lines" | awk '{print $1}' | median)
    s=$(echo "$lines" | awk '{print $2}' | median)
    t=$(echo "$lines" | awk '{print $1 + $2}' | median)
    b=$(echo "$lines" | awk '{print $3}' | median)
    label="RC $rate Hz"; [ "$rate" = 0 ] && label="idle"
    printf '  %-8s %-10s process %5.2f %%  server %5.2f %%  total %5.2f %%  (%s bytes)\n' \
      "$label" "$variant" "$p" "$s" "$t" "$b"
  done
  unset results
done
