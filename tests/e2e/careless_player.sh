#!/usr/bin/env bash
# A careless player (a sloppy aim along the route, late looks, no waiting for
# fights) over 20 seeds wins the first levels often and the last ones rarely,
# and no level is out of its reach altogether. Levels run side by side.
set -euo pipefail
throng="$(realpath "$1")"
assets="$(realpath "$2")"
seeds=20
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
levels="$(ls "$assets"/levels/*.json | wc -l)"
[[ "$levels" -ge 8 ]] || { echo "only $levels levels"; exit 1; }

probe_level() {
  "$throng" --assets "$assets" --headless --probe careless --seeds "$seeds" --level "$1" --levels 1 \
    --data-dir "$dir/data$1" >"$dir/level$1.out" 2>"$dir/level$1.err"
}
export -f probe_level
export throng assets seeds dir
seq 1 "$levels" | xargs -P 4 -I{} bash -c 'probe_level {}'

wins() { grep -o "^careless level $1: won [0-9]*" "$dir/level$1.out" | awk '{ print $5 }'; }
failed=0
for level in $(seq 1 "$levels"); do
  cat "$dir/level$level.out"
  won="$(wins "$level")"
  [[ -n "$won" ]] || { echo "level $level: no result line"; failed=1; continue; }
  [[ "$won" -ge 1 ]] || { echo "level $level: the careless player never wins it"; failed=1; }
  if [[ "$level" -le 3 && "$won" -lt 15 ]]; then echo "level $level: an early level won only $won/$seeds"; failed=1; fi
  if [[ "$level" -gt $((levels - 3)) && "$won" -gt 12 ]]; then echo "level $level: a late level won $won/$seeds"; failed=1; fi
done
# The last third is won at most half as often as the first.
first="$(for l in $(seq 1 $((levels / 3))); do wins "$l"; done | awk '{ s += $1 } END { print s }')"
last="$(for l in $(seq $((levels - levels / 3 + 1)) "$levels"); do wins "$l"; done | awk '{ s += $1 } END { print s }')"
echo "careless wins: first third $first, last third $last"
[[ $((last * 2)) -le "$first" ]] || { echo "the last levels are not harder than the first"; failed=1; }
exit "$failed"
