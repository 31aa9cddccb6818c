#!/usr/bin/env bash
# Holding one drag straight forward from Start must lose every level from the
# third on: the lane's hazards, not the player's patience, decide a level.
set -euo pipefail
throng="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
levels="$(ls "$assets"/levels/*.json | wc -l)"
out="$("$throng" --assets "$assets" --headless --probe straight --data-dir "$dir" 2>/dev/null)"
echo "$out"
[[ "$(grep -c '^straight level [0-9]*: ' <<<"$out")" -eq "$levels" ]] || { echo "not every level played"; exit 1; }
won_late="$(grep -E '^straight level ([3-9]|[1-9][0-9]+): won' <<<"$out" || true)"
[[ -z "$won_late" ]] || { echo "holding forward wins: $won_late"; exit 1; }
