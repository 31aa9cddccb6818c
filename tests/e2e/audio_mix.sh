#!/usr/bin/env bash
# The bot's first level mixed offline: not silent, no clipped sample, the same
# samples on every run, and a sound within 50 ms of every pick-up and death.
# Levels are measured with sox.
set -euo pipefail
throng="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() { "$throng" --assets "$assets" --headless --autoplay --levels 1 --data-dir "$dir/data$1" --audio-out "$dir/mix$1.wav" >/dev/null 2>&1; }
run 1
run 2
cmp -s "$dir/mix1.wav" "$dir/mix2.wav" || { echo "two runs gave different mixes"; exit 1; }

level() {  # level FILE [trim START LENGTH]: the largest magnitude of a sample, and the RMS
  sox "$1" -n "${@:2}" stat 2>&1 | awk '/Maximum amplitude/ { max = $3 } /Minimum amplitude/ { min = -$3 }
    /RMS +amplitude/ { rms = $3 } END { print (max > min ? max : min), rms }'
}
read -r peak rms < <(level "$dir/mix1.wav")
echo "mix: peak $peak, rms $rms"
awk -v p="$peak" -v r="$rms" 'BEGIN { exit !(p < 0.99 && r > 0.01) }' || { echo "silent or clipped"; exit 1; }

# A sound must stand above the music bed: half as loud again as the loudest loop.
read -r menu _ < <(level "$assets/sounds/music_menu.wav")
read -r tune _ < <(level "$assets/sounds/music_level.wav")
floor=$(awk -v a="$menu" -v b="$tune" 'BEGIN { print 1.5 * (a > b ? a : b) }')
moments=0
while IFS=$'\t' read -r time clip outcome; do
  [[ "$time" == \#* ]] && continue
  case "$clip" in coin|weapon|key|pick_up|death|enemy_death) ;; *) continue ;; esac
  [[ "$outcome" == silent || "$outcome" == missing ]] && { echo "$clip at $time was not heard ($outcome)"; exit 1; }
  read -r near _ < <(level "$dir/mix1.wav" trim "$time" 0.05)
  awk -v n="$near" -v f="$floor" 'BEGIN { exit !(n >= f) }' || { echo "no sound within 50 ms of $clip at $time s (peak $near, music bed below $floor)"; exit 1; }
  moments=$((moments + 1))
done <"$dir/mix1.cues.txt"
grep -Pq '\t(coin|weapon|key|pick_up)\t' "$dir/mix1.cues.txt" || { echo "no pick-up in the level"; exit 1; }
grep -Pq '\t(death|enemy_death)\t' "$dir/mix1.cues.txt" || { echo "no death in the level"; exit 1; }
echo "$moments pick-ups and deaths, each heard within 50 ms"
