#!/usr/bin/env bash
# One game, two targets: for every shipped level the native game records the
# bot's play; the WebAssembly build replays it under Node and must print the
# same result line and the same state lines (one every second, so a mismatch
# names the first frame where the two part). Prints the table
# level | native state | web state.
set -euo pipefail
throng="$(realpath "$1")"
node_throng="$(realpath "$2")"
assets="$(realpath "$3")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
levels="$(ls "$assets"/levels/*.json | wc -l)"
[[ "$levels" -ge 1 ]] || { echo "no levels in $assets/levels"; exit 1; }

check_level() {
  local n="$1" d="$dir/level$1"
  mkdir -p "$d"
  "$throng" --assets "$assets" --headless --autoplay --level "$n" --levels 1 --record "$d/play.txt" \
    --state-every 60 --data-dir "$d/native" >"$d/native.out" 2>"$d/native.err" || true
  grep -q "^level $n: " "$d/native.out" || { echo "level $n: the native run printed no result"; cat "$d/native.err"; return 1; }
  node "$node_throng" --assets "$assets" --headless --replay "$d/play.txt" --state-every 60 --data-dir "$d/web" \
    >"$d/web.out" 2>"$d/web.err" || true
  grep -q "^level $n: " "$d/web.out" || { echo "level $n: the web replay printed no result"; cat "$d/web.err"; return 1; }
  if ! diff "$d/native.out" "$d/web.out" >"$d/diff" 2>&1; then
    echo "level $n: the web replay parts from the native run:"; head -20 "$d/diff"; return 1
  fi
  cmp -s "$d/native/prefs.json" "$d/web/prefs.json" || { echo "level $n: the web replay left another prefs.json"; return 1; }
  printf '| %d | %s | %s |\n' "$n" "$(grep '^state ' "$d/native.out" | cut -d' ' -f2)" "$(grep '^state ' "$d/web.out" | cut -d' ' -f2)" \
    >"$d/row"
}
export -f check_level
export throng node_throng assets dir
status=0
seq 1 "$levels" | xargs -P 4 -I{} bash -c 'check_level {}' || status=1
echo "| level | native state | web state |"
echo "|---|---|---|"
for n in $(seq 1 "$levels"); do cat "$dir/level$n/row" 2>/dev/null || echo "| $n | (failed) | (failed) |"; done
exit "$status"
