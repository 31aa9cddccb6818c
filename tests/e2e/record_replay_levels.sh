#!/usr/bin/env bash
# For every shipped level: the bot's play is recorded, then replayed twice;
# each replay must print the recorded run's result lines and state lines (one
# every second, so a mismatch names the first frame where the runs part) and
# leave the same prefs.json and analytics. The second replay runs in another
# process set-up: another working folder and assets path, another heap layout
# and a longer environment, so nothing may hang on addresses or paths. Levels
# run side by side.
set -euo pipefail
throng="$(realpath "$1")"
assets="$(realpath "$2")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
levels="$(ls "$assets"/levels/*.json | wc -l)"
[[ "$levels" -ge 1 ]] || { echo "no levels in $assets/levels"; exit 1; }

check_level() {
  local n="$1" d="$dir/level$1"
  mkdir -p "$d"
  "$throng" --assets "$assets" --headless --autoplay --level "$n" --levels 1 --record "$d/play.txt" \
    --state-every 60 --data-dir "$d/recorded" >"$d/recorded.out" 2>"$d/recorded.err" || true
  grep -q "^level $n: " "$d/recorded.out" || { echo "level $n: the recorded run printed no result"; cat "$d/recorded.out" "$d/recorded.err"; return 1; }
  grep -Eq '^state [0-9a-f]{16}$' "$d/recorded.out" || { echo "level $n: no state line"; return 1; }
  "$throng" --assets "$assets" --headless --replay "$d/play.txt" --state-every 60 --data-dir "$d/replay1" \
    >"$d/replay1.out" 2>"$d/replay1.err" || true
  mkdir -p "$d/elsewhere"
  (cd "$d/elsewhere" && env GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.mmap_threshold=4096 \
    MALLOC_PERTURB_=165 THRONG_PADDING="$(printf '%*s' 4000 '')" "$throng" --assets "$(realpath --relative-to=. "$assets")" \
    --headless --replay ../play.txt --state-every 60 --data-dir ../replay2 >../replay2.out 2>../replay2.err) || true
  for run in 1 2; do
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
