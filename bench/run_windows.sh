#!/usr/bin/env bash
# The Windows figures of docs/performance/windows.md ("Windows under Wine"): builds the Linux
# and the Windows programs, makes a private Wine prefix, and runs side by side in one run
#   - parser_speed, Linux and Windows: the parser and decoder, as a ratio;
#   - params_bench, Linux and Windows: orvel-params against the line-rate floor;
#   - wine_reader_cpu: the Windows reader thread's CPU at line rate.
# Not a test; CI does not run it. Usage: bench/run_windows.sh [runs]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-5}
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target parser_speed params_bench wine_reader_cpu orvel-params
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DORVEL_HOST_BUILD="$root/build" >/dev/null
cmake --build build-windows -j "$jobs" --target parser_speed orvel-params serial_probe

tests/windows/wine-prefix.sh build-windows/bench-prefix
export WINEPREFIX=$root/build-windows/bench-prefix WINEDEBUG=-all
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine64" cmd /c exit </dev/null >/dev/null 2>&1
trap '"$wineserver" -k 2>/dev/null || true' EXIT

echo "=== parser_speed, Linux"
build/bin/parser_speed
echo "=== parser_speed, Windows under Wine"
"$wine64" build-windows/bin/parser_speed.exe
echo "=== params_bench, Linux"
build/bin/params_bench "$runs"
echo "=== params_bench, Windows under Wine"
ORVEL_WINE=$wine64 ORVEL_PARAMS_EXE=$root/build-windows/bin/orvel-params.exe build/bin/params_bench "$runs"
echo "=== wine_reader_cpu"
ORVEL_WINE=$wine64 ORVEL_SERIAL_PROBE=$root/build-windows/bin/serial_probe.exe build/bin/wine_reader_cpu
