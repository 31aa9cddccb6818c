#!/usr/bin/env bash
# In every shipped level with gate choices the choice decides the level: the
# bot's route through the growing gates ends the first stage with 100 to 400
# members (Throng: past 800) and wins; the same route through the other gate of
# every pair grows to a fifth of that at most, and the arena beats it. Levels run side by side.
set -euo pipefail
throng="$(realpath "$1")"
assets="$(realpath "$2")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp -r "$assets" "$dir/poor"

# Moves the route's waypoints at each pair's growing gate to its other gate;
# prints the levels that have gate pairs.
levels="$(python3 - "$assets/levels" "$dir/poor/levels" <<'PY'
import json, os, re, sys
shipped, poor = sys.argv[1], sys.argv[2]
half = 2.3  # a pair's gates stand this far either side of its position
for name in sorted(os.listdir(shipped)):
    if not re.fullmatch(r"level\d+\.json", name):
        continue
    text = open(os.path.join(shipped, name)).read()
    level = json.loads(text)
    pairs = [c for c in level["children"] if c.get("template") == "prefabs/gate_pair.json"]
    if not pairs:
        continue
    route = next(c for c in level["components"] if c["type"] == "AutoplayRoute")["waypoints"]
    for pair in pairs:
        x, z = pair["position"][0], pair["position"][2]
        left_grows = pair["overrides"]["Left"]["Gate"]["kind"] in ("add", "multiply")
        good, other = (x - half, x + half) if left_grows else (x + half, x - half)
        moved = [p for p in route if abs(p[0] - good) < 0.01 and abs(p[2] - z) < 8.5]
        assert moved, f"{name}: no waypoint goes through the growing gate at z {z}"
        for p in moved:
            p[0] = other
    text = re.sub(r'"waypoints": \[.*?\]\]', lambda m: '"waypoints": ' + json.dumps(route), text, count=1)
    open(os.path.join(poor, name), "w").write(text)
    print(int(name[5:-5]))
PY
)"
[[ -n "$levels" ]] || { echo "no shipped level has gate choices"; exit 1; }

play() {
  local kind="$1" level="$2"
  "$throng" --assets "$dir/$kind" --headless --autoplay --level "$level" --levels 1 --data-dir "$dir/data-$kind$level" \
    2>/dev/null | grep "^level $level: " >"$dir/$kind$level.out" || true
}
export -f play
export throng dir
ln -s "$assets" "$dir/good"
for level in $levels; do echo "good $level"; echo "poor $level"; done | xargs -P 4 -L 1 bash -c 'play "$0" "$1"'

largest() { grep -o 'largest team [0-9]*' "$1" | awk '{ print $3 }'; }
failed=0
gate_levels=0
for level in $levels; do
  good="$dir/good$level.out" poor="$dir/poor$level.out"
  echo "good route: $(cat "$good")"
  echo "poor route: $(cat "$poor")"
  grep -q ": won," "$good" || { echo "level $level: the good route loses"; failed=1; continue; }
  grep -q ": failed," "$poor" || { echo "level $level: the poor route wins"; failed=1; }
  low=100 high=400
  [[ "$level" -le 12 ]] || { low=801 high=1000; }
  [[ "$level" -gt 12 ]] || gate_levels=$((gate_levels + 1))
  [[ "$(largest "$good")" -ge "$low" && "$(largest "$good")" -le "$high" ]] ||
    { echo "level $level: the good route's largest team is not $low to $high"; failed=1; }
  [[ $(($(largest "$poor") * 5)) -le "$(largest "$good")" ]] ||
    { echo "level $level: the poor route still grows to $(largest "$poor") members"; failed=1; }
done
[[ "$gate_levels" -ge 4 ]] || { echo "only $gate_levels of the twelve levels have gate choices"; failed=1; }
exit "$failed"
