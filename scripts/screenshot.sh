#!/usr/bin/env bash
# Takes the README's picture of the main window: builds what is missing and
# starts the real program on a virtual X display (Xvfb), 96 dpi.
#   bash scripts/screenshot.sh [OUT.png] [quick-find text, "college" unless given; "" for none]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:-$root/docs/screenshot.png}
typed=${2-college}
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb" >&2; exit 1; }
"$root/scripts/build.sh" --target scol_screenshot
args=("$out")
[ -n "$typed" ] && args+=(--quickfind "$typed")
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1280x1024x24 -dpi 96' \
    "$build/ui/scol_screenshot" "${args[@]}"
