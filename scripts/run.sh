#!/usr/bin/env bash
# Installs what is missing, builds, and starts WV Scolindex.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target VIRevovir
exec "${BUILD_DIR:-$root/build}/app/VIRevovir" "$@"
