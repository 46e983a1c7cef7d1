#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the normal build, the AddressSanitizer +
# UndefinedBehaviorSanitizer build, the ThreadSanitizer build of the threaded tests, and a short
# run of each fuzzer. Usage: scripts/test.sh [--no-install] [stage ...]
# Stages: normal asan tsan fuzz (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

install=1
stages=()
for arg in "$@"; do
  case "$arg" in
    --no-install) install=0 ;;
    normal|asan|tsan|fuzz) stages+=("$arg") ;;
    *) echo "unknown argument: $arg" >&2; exit 2 ;;
  esac
done
[ ${#stages[@]} -gt 0 ] || stages=(normal asan tsan fuzz)
[ $install = 0 ] || scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

configure_and_build() {  # dir, cmake args...
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j "$jobs"
}

for stage in "${stages[@]}"; do
  echo "=== $stage ==="
  case "$stage" in
    normal)
      configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
      ctest --test-dir build -j "$jobs" --timeout 300 --no-tests=error
      ;;
    asan)
      configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DORVEL_SANITIZE=address
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
      UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir build-asan -j "$jobs" --timeout 600 --no-tests=error
      ;;
    tsan)
      configure_and_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DORVEL_SANITIZE=thread
      if ctest --test-dir build-tsan -N -L threads | grep -q 'Total Tests: [1-9]'; then
        TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
          ctest --test-dir build-tsan -j "$jobs" -L threads --timeout 600
      else
        echo "no threaded tests yet"
      fi
      ;;
    fuzz)
      CC=clang CXX=clang++ configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DORVEL_FUZZ=ON -DORVEL_GUI=OFF
      seconds=${FUZZ_SECONDS:-60}
      fuzzed=0
      for target in build-fuzz/bin/fuzz_*; do
        [ -x "$target" ] || continue
        fuzzed=$((fuzzed + 1))
        name=$(basename "$target")
        seeds=tests/fuzz/corpus/${name#fuzz_}   # kept in the repository, read only
        work=build-fuzz/corpus/${name#fuzz_}    # what this run finds
        mkdir -p "$work"
        echo "--- $name for ${seconds}s"
        "$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
          -artifact_prefix=build-fuzz/ "$work" "$seeds" 2>&1 | tail -n 12
        # libFuzzer exits non-zero on a crash or a sanitizer report; set -e stops here then.
      done
      [ $fuzzed -gt 0 ] || { echo "no fuzz target was built" >&2; exit 1; }
      ;;
  esac
done
echo "all stages passed: ${stages[*]}"
