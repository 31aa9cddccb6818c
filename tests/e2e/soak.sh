#!/usr/bin/env bash
# Forty reloads of the game scene with random drags. The soak run itself fails
# when something stays subscribed, an object survives its scene or resident
# memory grows 2 % or more; this checks its verdict and its closing line.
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
[[ "$last" =~ ^rss\ start\ [0-9.]+\ MiB,\ end\ [0-9.]+\ MiB,\ growth\ -?[0-9.]+\ %$ ]] || { echo "no growth line"; exit 1; }
