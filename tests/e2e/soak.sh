#!/usr/bin/env bash
# Forty reloads of the game scene with random drags: nothing stays subscribed,
# no object survives its scene and resident memory stays within 2 % (not
# judged under the address sanitizer, whose quarantine holds freed memory).
set -euo pipefail
throng="$1"
assets="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
status=0
out="$("$throng" --assets "$assets" --headless --soak 40 --data-dir "$dir" 2>&1)" || status=$?
echo "$out"
[[ "$status" -eq 0 ]] || { echo "soak exited with $status"; exit 1; }
last="$(tail -n 1 <<<"$out")"
[[ "$last" =~ ^rss\ start\ [0-9.]+\ MiB,\ end\ [0-9.]+\ MiB,\ growth\ (-?[0-9.]+)\ %$ ]] || { echo "no growth line"; exit 1; }
grep -q "memory growth not judged" <<<"$out" && exit 0
awk -v growth="${BASH_REMATCH[1]}" 'BEGIN { exit !(growth < 2) }' || { echo "memory grew ${BASH_REMATCH[1]} %"; exit 1; }
