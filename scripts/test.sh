#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Qt's offscreen
# platform. Without arguments it then runs the reliability checks: the whole
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, the threaded
# tests under ThreadSanitizer, and every fuzz target for a short while
# (SCOL_FUZZ_SECONDS each, 20 by default). SCOL_RELIABILITY=0 leaves them
# out; arguments go to ctest and run only the normal build's tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)" "$@")

if (($# == 0)) && [ "${SCOL_RELIABILITY:-1}" != 0 ]; then
  step() {
    local start=$SECONDS
    echo "== $*"
    "$@"
    echo "== $1 took $((SECONDS - start)) s"
  }
  step "$root/scripts/sanitize.sh" asan
  step "$root/scripts/sanitize.sh" tsan
  step "$root/scripts/fuzz.sh" "${SCOL_FUZZ_SECONDS:-20}"
fi
