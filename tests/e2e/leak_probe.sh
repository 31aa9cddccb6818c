#!/usr/bin/env bash
# No shipped level lets a character leave the floor: the leak probe's random
# and wall-hugging drags over every level find no fall. The probe itself must
# see a leak: with the walls beside the first level's bank door taken out, it
# finds characters falling there.
set -euo pipefail
throng="$(realpath "$1")"
assets="$(realpath "$2")"
seeds=12
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
levels="$(ls "$assets"/levels/*.json | wc -l)"

probe_level() {
  "$throng" --assets "$assets" --headless --probe leak --seeds "$seeds" --level "$1" --levels 1 \
    --data-dir "$dir/data$1" >"$dir/level$1.out" 2>"$dir/level$1.err" || true
  cat "$dir/level$1.out"
  grep -qx "level $1: $seeds drags, 0 falls" "$dir/level$1.out"
}
export -f probe_level
export throng assets seeds dir
seq 1 "$levels" | xargs -P 4 -I{} bash -c 'probe_level {}'

# A copy of the assets with the first level as it once was: the arena's ground
# starting 1 m past the bank door and no walls beside the door.
cp -r "$assets" "$dir/open"
door_z="$(python3 - "$assets/levels/level01.json" "$dir/open/levels/level01.json" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
door = next(c for c in level["children"] if c.get("template") == "prefabs/bank_door.json")["position"][2]
kept = []
for child in level["children"]:
    z = child.get("position", [0, 0, 0])[2]
    if child.get("template") == "prefabs/wall.json" and door <= z < door + 1:
        continue  # a wall beside the door
    if child.get("template") == "prefabs/ground.json" and z - child["scale"][2] / 2 == door:
        child["position"][2] += 0.5  # the arena's ground, 1 m short of the door
        child["scale"][2] -= 1
    kept.append(child)
assert len(kept) == len(level["children"]) - 2, "no pair of walls beside the bank door"
level["children"] = kept
json.dump(level, open(sys.argv[2], "w"))
print(f"{door:g}")
PY
)"
"$throng" --assets "$dir/open" --headless --probe leak --seeds "$seeds" --level 1 --levels 1 \
  --data-dir "$dir/opendata" >"$dir/open.out" 2>/dev/null && { echo "the probe found no leak beside an open door"; exit 1; }
grep -q "fell off the floor at x -\?[4-9].[0-9], z $door_z" "$dir/open.out" ||
  { echo "the probe did not see the falls beside the open bank door at z $door_z:"; cat "$dir/open.out"; exit 1; }
echo "with the first level opened beside its bank door: $(tail -n 1 "$dir/open.out")"
