#!/usr/bin/env bash
# The per-character work of a frame is shared out among threads: the bot's play
# of a crowded level must print the same result and state lines (every 20
# frames, so a difference names where the runs part) with one thread and with
# eight. Level 1 with a crowd of 600 added, and the arena of level 13, where a
# thousand members fight and the enemies fall as ragdolls.
set -euo pipefail
throng="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

play() {
  local name="$1" threads="$2"; shift 2
  "$throng" --assets "$assets" --headless --autoplay --levels 1 --state-every 20 --threads "$threads" "$@" \
    >"$dir/$name.$threads.out" 2>"$dir/$name.$threads.err" || true
}
compare() {
  local name="$1"; shift
  play "$name" 1 "$@" &
  play "$name" 8 "$@" &
  wait
  grep -Eq '^state [0-9a-f]{16}$' "$dir/$name.1.out" || { echo "$name: no state line"; cat "$dir/$name.1.err"; return 1; }
  if ! diff "$dir/$name.1.out" "$dir/$name.8.out" >"$dir/$name.diff"; then
    echo "$name: 8 threads played otherwise than 1:"; head -20 "$dir/$name.diff"; return 1
  fi
  echo "$name: alike with 1 and 8 threads: $(grep '^level ' "$dir/$name.1.out"), $(grep '^state ' "$dir/$name.1.out")"
}
compare crowd --level 1 --crowd 600
compare arena --level 13
