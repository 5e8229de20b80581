#!/usr/bin/env bash
# The test suite under the sanitizers, each build in a folder of its own:
#   scripts/sanitize.sh asan   AddressSanitizer with UndefinedBehaviorSanitizer
#                              (halting at the first error): every test;
#   scripts/sanitize.sh tsan   ThreadSanitizer: the tests that run threads of
#                              ours (the rotate timer, the embedded engine,
#                              the update fetch).
# Suppressions for libraries we do not build are in tests/sanitizers/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?asan or tsan}
supp=$root/tests/sanitizers

# The threaded tests; tsan builds and runs only these. The engine's test
# runs with deadlock detection off: the embedded engine takes its own locks
# in orders ThreadSanitizer reports, inside a library we do not build.
tsan_tests=(tst_decor_rotation tst_decor_shapedbutton tst_webupdate)
tsan_engine_tests=(tst_firebird)

case $kind in
asan)
  build=${ASAN_BUILD_DIR:-$root/build-asan}
  flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  targets=(all)
  ;;
tsan)
  build=${TSAN_BUILD_DIR:-$root/build-tsan}
  # Qt's headers annotate its mutexes for ThreadSanitizer only when Qt is
  # built with it, and Debian's is not: the locks taken inline would be
  # annotated and the releases inside the library not, which reads as
  # double locks. Without the macro the inline paths are plain atomics,
  # which ThreadSanitizer follows.
  flags="-fsanitize=thread -U__SANITIZE_THREAD__ -fno-omit-frame-pointer"
  targets=("${tsan_tests[@]}" "${tsan_engine_tests[@]}")
  ;;
*)
  echo "usage: $0 asan|tsan" >&2
  exit 2
  ;;
esac

if [ ! -f "$build/CMakeCache.txt" ]; then
  # Benchmarks are left out: they measure speed, which a sanitizer changes.
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    "-DSCOL_SUBDIRS=platform;controls/quickfind;controls/decor;controls/lookup;controls/colgrid;ui;app;tests" \
    >/dev/null
fi

# The options hold for the build too: it runs the data file generator.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The update test starts a local TLS server after threads exist.
export TSAN_OPTIONS="halt_on_error=1:suppressions=$supp/tsan.supp:second_deadlock_stack=1:die_after_fork=0"
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

cd "$build"
if [ "$kind" = asan ]; then
  ctest --output-on-failure -j "$(nproc)" --timeout 1800
else
  regex=$(IFS='|'; echo "^(${tsan_tests[*]})\$")
  ctest --output-on-failure -j "$(nproc)" --timeout 1800 -R "$regex"
  regex=$(IFS='|'; echo "^(${tsan_engine_tests[*]})\$")
  TSAN_OPTIONS="$TSAN_OPTIONS:detect_deadlocks=0" ctest --output-on-failure --timeout 1800 -R "$regex"
fi
