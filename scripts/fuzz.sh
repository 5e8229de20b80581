#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a given time.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# SECONDS per target (default 20); -runs=N instead of a time when
# FUZZ_RUNS=N is set. Each target starts from its committed seeds in
# tests/fuzz/corpus/TARGET and keeps what it finds in build-fuzz/corpus/TARGET.
# A crash, a sanitizer report, a leak, a timeout or running out of memory
# stops the script with the failing input left in build-fuzz/findings/.
#
# FUZZ_SANITIZERS (default address,undefined) picks the sanitizers the
# libraries are built with; a campaign for run counts may use "undefined"
# alone, which runs several times faster, in its own build folder
# (build-fuzz-undefined), and then replay what it learned under the default
# build with FUZZ_RUNS=0 (every input once). FUZZ_CORPUS_DIR (default
# BUILD/corpus) lets both builds share one corpus. FUZZ_EXTRA_FLAGS adds
# compiler flags (with FUZZ_BUILD_DIR naming a folder for them), such as
# -fno-sanitize-coverage=trace-cmp, which drops the comparison hooks that
# cost most of the time in tight geometry loops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitizers=${FUZZ_SANITIZERS:-address,undefined}
if [ "$sanitizers" = "address,undefined" ]; then
  build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
else
  build=${FUZZ_BUILD_DIR:-$root/build-fuzz-${sanitizers//,/-}}
fi
corpora=${FUZZ_CORPUS_DIR:-$build/corpus}
seconds=${1:-20}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(fuzz_filter fuzz_quickfind fuzz_decor_geometry fuzz_update_control fuzz_cellfile)
fi

flags="-fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize-recover=undefined -fno-omit-frame-pointer ${FUZZ_EXTRA_FLAGS:-}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" \
    "-DSCOL_SUBDIRS=platform;controls/quickfind;controls/decor;controls/colgrid;tests/fuzz" >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
mkdir -p "$build/findings"
for t in "${targets[@]}"; do
  seeds="$root/tests/fuzz/corpus/$t"
  work="$corpora/$t"
  mkdir -p "$work"
  if [ -n "${FUZZ_RUNS:-}" ]; then limit=(-runs="$FUZZ_RUNS"); else limit=(-max_total_time="$seconds"); fi
  echo "== $t (${limit[*]})"
  log="$build/findings/$t.log"
  rc=0
  "$build/tests/fuzz/$t" "${limit[@]}" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t-" "$work" "$seeds" >"$log" 2>&1 || rc=$?
  # The progress lines are many; the summary and any report are kept.
  grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' "$log" | tail -n 40
  if [ "$rc" -ne 0 ]; then
    echo "$t: finding (status $rc), see $build/findings/" >&2
    exit 1
  fi
done
