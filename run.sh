#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the game.
# With no display the bot plays a headless run in a fresh temporary data folder.
# ./run.sh --help lists the flags.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/setup.sh" "$root/build/release" Release -DTHRONG_TESTS=OFF >&2
exec "$root/build/release/app/throng" --assets "$root/assets" "$@"
