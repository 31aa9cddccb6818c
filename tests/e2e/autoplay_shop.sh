#!/usr/bin/env bash
# The bot plays every shipped level spending its money in the shop between
# levels, and wins them all; the upgrades it bought are stored. Then it plays
# them all again with every upgrade at its cap (stored far above it, which
# reads as the cap).
set -euo pipefail
throng="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
levels="$(ls "$assets"/levels/*.json | wc -l)"
out="$("$throng" --assets "$assets" --headless --autoplay --shop --data-dir "$dir/spend" 2>/dev/null)"
echo "$out"
grep -qx "won $levels/$levels" <<<"$out"
money="$(awk '/^level [0-9]+: won/ { sub(",", "", $7); total += $7 } END { print total + 0 }' <<<"$out")"
left="$(sed -n 's/^shop: .* money left \([0-9]*\)$/\1/p' <<<"$out")"
[[ -n "$left" && "$left" -lt "$money" ]] || { echo "nothing spent: $left of $money left"; exit 1; }
grep -q '"Upgrade\.' "$dir/spend/prefs.json"
echo "progress: $(tr -d ' \n' <"$dir/spend/prefs.json")"

mkdir -p "$dir/capped"
echo '{"Level": 1, "Money": 0, "Upgrade.BiggerStart": 1000, "Upgrade.Income": 1000, "Upgrade.Sturdy": 1000}' \
  >"$dir/capped/prefs.json"
out="$("$throng" --assets "$assets" --headless --autoplay --data-dir "$dir/capped" 2>/dev/null)"
echo "$out"
grep -qx "won $levels/$levels" <<<"$out"
