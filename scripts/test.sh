#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the normal build, the AddressSanitizer +
# UndefinedBehaviorSanitizer build, the ThreadSanitizer build of the threaded tests, a short
# run of each fuzzer, the Debian package (lintian, then installed on a clean Debian 12) and the
# Windows installer and zip (installed and removed under Wine), and the Windows build under Wine.
# Usage: scripts/test.sh [--no-install] [stage ...]
# Stages: normal asan tsan fuzz package windows (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/environment.sh

install=1
stages=()
for arg in "$@"; do
  case "$arg" in
    --no-install) install=0 ;;
    normal|asan|tsan|fuzz|package|windows) stages+=("$arg") ;;
    *) echo "unknown argument: $arg" >&2; exit 2 ;;
  esac
done
[ ${#stages[@]} -gt 0 ] || stages=(normal asan tsan fuzz package windows)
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

skipped=()
for stage in "${stages[@]}"; do
  echo "=== $stage ==="
  case "$stage" in
    normal)
      configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
      ctest --test-dir build -j "$jobs" --timeout 300 --no-tests=error
      ;;
    asan)
      # The sanitizer builds run the tests; the benchmarks have none and are measured unsanitized.
      configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DORVEL_SANITIZE=address \
        -DORVEL_BENCH=OFF
      # Without the window's suites' second run in English (gui_english): every text reaches
      # the window through the same sized strings in any language (texts::Format measures
      # before it writes), so the memory the cases touch does not depend on it; the normal
      # stage runs them.
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
      UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir build-asan -j "$jobs" --timeout 600 --no-tests=error -LE gui_english
      ;;
    tsan)
      configure_and_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DORVEL_SANITIZE=thread \
        -DORVEL_BENCH=OFF
      if ctest --test-dir build-tsan -N -L threads | grep -q 'Total Tests: [1-9]'; then
        TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp \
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
    package)
      scripts/package.sh
      deb=$(ls build-package/orvel_*.deb)
      echo "--- lintian $deb"
      code=0
      lintian --fail-on error "$deb" >build-package/lintian.txt 2>&1 || code=$?
      grep -v 'running with root privileges' build-package/lintian.txt ||
        echo "lintian: no errors, no warnings"
      [ $code -eq 0 ] || { echo "lintian reports errors" >&2; exit 1; }
      # The clean-system check draws the installed demo's window and compares it with the
      # normal build's reference drawing.
      [ -f build/CMakeCache.txt ] || configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
      cmake --build build -j "$jobs" --target orvel_screenshot_check
      echo "--- the package on a clean Debian 12"
      mkdir -p build-debian
      code=0
      tests/package/clean_debian_test.sh "$deb" build-debian build/bin/orvel_screenshot_check |
        tee build-debian/test.log || code=$?
      case $code in
        0) ;;
        77) skipped+=("the clean Debian 12 check: $(sed -n 's/^SKIP: //p' build-debian/test.log)") ;;
        *) exit 1 ;;
      esac
      # The Windows installer and zip, installed and removed under Wine.
      if ! command -v makensis >/dev/null 2>&1; then
        skipped+=("the Windows installer: no makensis (scripts/install-deps.sh installs nsis)")
      elif ! command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
        skipped+=("the Windows installer: no MinGW-w64 (scripts/install-deps.sh installs it)")
      else
        scripts/package.sh windows
        cmake --build build -j "$jobs" --target orvel-sim
        echo "--- the Windows installer and zip under Wine"
        code=0
        tests/package/windows_installer_test.sh build-package-windows build \
          build-package-windows/screenshots | tee build-package-windows/test.log || code=$?
        case $code in
          0) ;;
          77) skipped+=("the Windows installer: $(sed -n 's/^SKIP: //p' build-package-windows/test.log)") ;;
          *) exit 1 ;;
        esac
      fi
      ;;
    windows)
      # The cross build of the libraries, orvel-params and their tests, run under Wine in a
      # private prefix; the Linux build provides the simulated controller and the tests that
      # hold the other end of the COM port.
      wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
      for need in x86_64-w64-mingw32-g++-posix "$wine64" /usr/src/googletest/googletest/CMakeLists.txt; do
        if ! command -v "$need" >/dev/null 2>&1 && [ ! -e "$need" ]; then
          echo "the windows stage needs $need (scripts/install-deps.sh installs it)" >&2
          exit 1
        fi
      done
      [ -f build/CMakeCache.txt ] || configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
      cmake --build build -j "$jobs" --target orvel-sim params_tool_test windows_link_test \
        windows_window_test
      configure_and_build build-windows -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DORVEL_HOST_BUILD="$root/build"
      tests/windows/wine-prefix.sh build-windows/wine-prefix
      export WINEPREFIX=$root/build-windows/wine-prefix WINEDEBUG=-all
      # The windows of the Win32 tests on an X server of their own, on a free display.
      . tests/windows/own-display.sh
      start_own_display 1280x1024x24
      xvfb=$own_display_pid
      # The prefix's server and its services start here, away from the tests' output: started
      # by the first test they would hold its output pipe open, and CTest would wait for them.
      wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
      "$wineserver" -p </dev/null >/dev/null 2>&1
      "$wine64" cmd /c exit </dev/null >build-windows/wine-start.log 2>&1
      # One Windows program at a time: of programs started side by side in one prefix, Wine 8
      # now and then ends one with its output lost (1 start in 60 with four at once; none in 90
      # one after the other).
      code=0
      ctest --test-dir build-windows -j 1 --timeout 900 --no-tests=error || code=$?
      # The prefix's server goes with the run, and the X server; nothing outlives the stage.
      "$wineserver" -k 2>/dev/null || true
      kill "$xvfb" 2>/dev/null || true
      unset WINEPREFIX DISPLAY
      [ $code -eq 0 ] || exit 1
      ;;
  esac
done
if [ ${#skipped[@]} -gt 0 ]; then
  printf 'skipped: %s\n' "${skipped[@]}"
fi
echo "all stages passed: ${stages[*]}"
