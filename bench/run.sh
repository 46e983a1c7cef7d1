#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and runs them; the figures, with the summary
# table that docs/performance/protocol.md quotes, go to the terminal and to
# build-bench/bench-figures.txt.
# Usage: bench/run.sh [Google Benchmark flags] [--no_node] [--node_seconds=S]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -d tests/interop/node_modules/node-mavlink ]; then
  (cd tests/interop && npm ci --no-audit --no-fund --loglevel=error)
fi
mkdir -p build-bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEL_GUI=OFF \
  >build-bench/configure.log 2>&1 || { cat build-bench/configure.log; exit 1; }
cmake --build build-bench -j "${JOBS:-6}" --target orvel_bench
build-bench/bin/orvel_bench --benchmark_color=false --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  "$@" | tee build-bench/bench-figures.txt
