#!/usr/bin/env bash
# A bot's recording that ends before its level does names that level, not the
# count of levels played before it, and the replay fails.
set -euo pipefail
throng="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf 'version by hand\nseed 1\nlevel 11\nscene GameScene\nlevels 1\nend 120\n' >"$dir/play.txt"
status=0
out="$("$throng" --assets "$assets" --headless --replay "$dir/play.txt" --data-dir "$dir/data" 2>/dev/null)" || status=$?
echo "$out"
[[ "$status" -eq 1 ]] || { echo "exit $status, expected 1"; exit 1; }
grep -qx 'level 11: failed, stuck for 300 s' <<<"$out"
grep -qx 'won 0/1' <<<"$out"
