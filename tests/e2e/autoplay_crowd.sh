#!/usr/bin/env bash
# With --crowd the bot leads a crowd of hundreds through level 1 and wins it
# with the whole crowd counted in the team.
set -euo pipefail
throng="$1"
assets="$2"
added=400
out="$("$throng" --assets "$assets" --headless --autoplay --levels 1 --crowd "$added" 2>/dev/null)"
echo "$out"
grep -qx "won 1/1" <<<"$out"
team="$(sed -n 's|^level 1: won, team \([0-9]*\)/\([0-9]*\),.*|\2|p' <<<"$out")"
[[ -n "$team" && "$team" -gt "$added" ]] || { echo "a team of ${team:-none} for $added added members"; exit 1; }
