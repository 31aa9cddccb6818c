#!/usr/bin/env bash
# Redraws the launcher icons in packaging/icons from the game's characters.
# Usage: tools/icon/make_icons.sh [BUILD_DIR]   (default build/test, built with the tools)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/test}"
cmake --build "$build" --target throng_icon
"$build/tools/throng_icon" "$root/assets" "$root/packaging/icons"
