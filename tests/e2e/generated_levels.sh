#!/usr/bin/env bash
# Generated levels through the real executable: one number and seed give the
# same bytes, the file passes the validator, the first generated levels (after
# Throng, level 13) and levels near 100 are proven, a careless player wins fewer
# of the later ones, and the floor holds. The whole table for the generated
# levels up to 200 comes from: throng --prove 14 --levels 187
# With a third argument "quick" (the sanitizer builds) the careless player's
# comparison is left out: the levels' difficulty is the same in every build.
set -euo pipefail
throng="$1"
assets="$2"
mode="${3:-full}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$throng" --assets "$assets" --generate 57 --out "$dir/a.json" 2>/dev/null
"$throng" --assets "$assets" --generate 57 --out "$dir/b.json" 2>/dev/null
cmp "$dir/a.json" "$dir/b.json"
"$throng" --assets "$assets" --validate "$dir/a.json" 2>/dev/null

careless_percent() {  # levels from $1, three of them, four careless runs each
  local out
  out="$("$throng" --assets "$assets" --prove "$1" --levels 3 --seeds 4 2>/dev/null)"
  echo "$out" >&2
  grep -qx "proven 3/3" <<<"$out"
  grep -Eq '^\| [0-9]+-[0-9]+ \|.*\| [1-9][0-9]*/[1-9][0-9]* \| [0-9]+/[0-9]+ \(' <<<"$out"  # the bot's team kept
  awk '/^level [0-9]+: seed/ { split($NF, r, "/"); won += r[1]; runs += r[2] } END { print int(100 * won / runs) }' <<<"$out"
}
if [[ "$mode" != quick ]]; then
  early="$(careless_percent 14)"
  late="$(careless_percent 100)"
  echo "careless won ${early} % of levels 14-16 and ${late} % of levels 100-102"
  [[ "$late" -lt "$early" ]]
fi

# The floor under a long chain is closed: restless drags drop nobody off it.
"$throng" --assets "$assets" --probe leak --level 150 --levels 1 --seeds 4 2>/dev/null | tail -1 | grep -qx "leak: 0 falls in 1 levels"
# Nor round the two dog-legs of level 38, where the lane jogs sideways and back.
"$throng" --assets "$assets" --probe leak --level 38 --levels 1 --seeds 4 2>/dev/null | tail -1 | grep -qx "leak: 0 falls in 1 levels"

# In play, the game proves a generated level before it shows it.
out="$("$throng" --assets "$assets" --headless --autoplay --level 14 --levels 1 --data-dir "$dir/play" 2>&1)"
echo "$out"
grep -q "generated level 14: seed [0-9]*, [0-9]* regenerations, bot won" <<<"$out"
grep -qx "won 1/1" <<<"$out"
