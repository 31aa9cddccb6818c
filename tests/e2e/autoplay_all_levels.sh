#!/usr/bin/env bash
# The bot plays every shipped level from a fresh data directory and wins them
# all; the progress and both analytics files are then on disk.
set -euo pipefail
throng="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
out="$("$throng" --assets "$assets" --headless --autoplay --data-dir "$dir" 2>/dev/null)"
echo "$out"
levels="$(grep -c '^level [0-9]*: ' <<<"$out")"
[[ "$levels" -ge 12 ]] || { echo "only $levels levels played"; exit 1; }
grep -qx "won $levels/$levels" <<<"$out"
grep -q "\"Level\": $((levels + 1))" "$dir/prefs.json"
money="$(awk '/^level [0-9]+: won/ { sub(",", "", $7); total += $7 } END { print total + 0 }' <<<"$out")"
grep -q "\"Money\": $money" "$dir/prefs.json"
for file in social_events mobile_events; do
  [[ "$(grep -c '"level_start"' "$dir/analytics/$file.jsonl")" -eq "$levels" ]]
  [[ "$(grep -c '"level_complete"' "$dir/analytics/$file.jsonl")" -eq "$levels" ]]
done
echo "progress: $(tr -d ' \n' <"$dir/prefs.json")"
