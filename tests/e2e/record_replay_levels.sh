#!/usr/bin/env bash
# For every shipped level: the bot's play is recorded, then replayed twice;
# each replay must print the recorded run's result lines and state line and
# leave the same prefs.json and analytics. Levels run side by side.
set -euo pipefail
throng="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
levels="$(ls "$assets"/levels/*.json | wc -l)"
[[ "$levels" -ge 1 ]] || { echo "no levels in $assets/levels"; exit 1; }

check_level() {
  local n="$1" d="$dir/level$1"
  mkdir -p "$d"
  "$throng" --assets "$assets" --headless --autoplay --level "$n" --levels 1 --record "$d/play.txt" \
    --data-dir "$d/recorded" >"$d/recorded.out" 2>"$d/recorded.err" || true
  grep -q "^level $n: " "$d/recorded.out" || { echo "level $n: the recorded run printed no result"; cat "$d/recorded.out" "$d/recorded.err"; return 1; }
  grep -Eq '^state [0-9a-f]{16}$' "$d/recorded.out" || { echo "level $n: no state line"; return 1; }
  for run in 1 2; do
    "$throng" --assets "$assets" --headless --replay "$d/play.txt" --data-dir "$d/replay$run" \
      >"$d/replay$run.out" 2>"$d/replay$run.err" || true
    if ! diff "$d/recorded.out" "$d/replay$run.out" >"$d/diff" 2>&1; then
      echo "level $n: replay $run printed other lines than the recorded run:"; cat "$d/diff" "$d/replay$run.err"; return 1
    fi
    for file in prefs.json analytics/social_events.jsonl analytics/mobile_events.jsonl; do
      cmp -s "$d/recorded/$file" "$d/replay$run/$file" || { echo "level $n: replay $run left another $file"; return 1; }
    done
  done
  echo "level $n: replayed twice alike: $(grep "^level $n: " "$d/recorded.out"), $(grep '^state ' "$d/recorded.out")"
}
export -f check_level
export throng assets dir
seq 1 "$levels" | xargs -P 4 -I{} bash -c 'check_level {}'
