#!/usr/bin/env bash
# Remakes every sound of the game from its sox recipe: mono, 16-bit, 22050 Hz.
# Usage: tools/sounds/make_sounds.sh [OUTPUT_DIR]   (default: assets/sounds)
# Effects peak at -5 dB, music at -17 dB, so the mix has headroom for a crowd.
set -euo pipefail
out="${1:-$(dirname "$0")/../../assets/sounds}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fmt=(-r 22050 -c 1 -b 16)

# -R: noise from a fixed seed, so every run writes the same files.
fx() {  # fx NAME SOX_EFFECTS... : synthesise from silence, normalise to the effect level
  local name="$1"; shift
  sox -R -n "${fmt[@]}" "$out/$name.wav" "$@" gain -n -5
}
note() {  # note FILE SECONDS WAVE PITCH : one note that fades in and out
  sox -R -n "${fmt[@]}" "$1" synth "$2" "$3" "$4" fade q 0.005 "$2" "$(awk "BEGIN { print $2 * 0.6 }")"
}
tune() {  # tune NAME WAVE SECONDS:SEMITONES_FROM_A440... : notes one after another, normalised as an effect
  local name="$1" wave="$2"; shift 2
  local parts=() i=0
  for n in "$@"; do
    note "$work/t$i.wav" "${n%%:*}" "$wave" "%${n##*:}"
    parts+=("$work/t$i.wav"); i=$((i + 1))
  done
  sox -R "${parts[@]}" "${fmt[@]}" "$out/$name.wav" gain -n -5
}

# Button tap: a short bright blip.
fx tap synth 0.06 sine 1400 fade q 0.002 0.06 0.05
# Push button underfoot: a low click with a wooden knock.
fx push_button synth 0.12 square 220 synth 0.12 sine amod 30 gain -6 lowpass 1200 fade q 0.002 0.12 0.1
# A free character joins the team: a quick rising chirp.
fx join synth 0.18 sine 500-1100 fade q 0.005 0.18 0.08
# A team member falls: a dull drop in pitch over a soft thud.
fx death synth 0.4 sine 300-70 synth 0.4 brownnoise mix gain -6 lowpass 900 fade q 0.005 0.4 0.3
# An enemy falls: the same drop, lower and rougher.
fx enemy_death synth 0.45 sawtooth 200-50 gain -6 lowpass 700 fade q 0.005 0.45 0.35
# Power-up card: a sparkle up the scale.
tune pick_up sine 0.09:24 0.09:28 0.16:31
# Coin: two quick high notes.
tune coin triangle 0.06:26 0.16:31
# Weapon picked up: a metallic ring sliding up.
fx weapon synth 0.3 sine 900-1800 synth 0.3 sine amod 45 gain -6 highpass 500 fade q 0.003 0.3 0.25
# Key: a double jingle.
tune key sine 0.07:36 0.07:40 0.07:36 0.14:40
# A door swings open: a low creak and a whoosh.
fx door synth 0.6 sawtooth 90-60 synth 0.6 pinknoise mix gain -6 lowpass 600 tremolo 14 60 fade q 0.02 0.6 0.4
# Bank door: a heavy low gong.
fx bank_door synth 1.0 sine 110 synth 1.0 sine amod 3 synth 1.0 sine mix 165 fade q 0.005 1.0 0.9
# Result buttons appear: a soft pop.
fx buttons_appear synth 0.12 sine 400-900 fade q 0.003 0.12 0.09
# A spike or cage trap strikes: a metal clang.
fx trap_hit synth 0.25 square 330 synth 0.25 whitenoise mix gain -6 bandpass 2500 1.5q fade q 0.001 0.25 0.22
# Voltage: a buzzing zap.
fx voltage synth 0.5 sawtooth 120 synth 0.5 square amod 35 synth 0.5 whitenoise mix gain -6 highpass 300 fade q 0.01 0.5 0.2
# Mine: a long low explosion.
fx mine synth 0.9 brownnoise synth 0.9 sine mix 70-30 gain -6 lowpass 500 fade q 0.002 0.9 0.85
# Cannon shot: a short boom.
fx cannon synth 0.45 sine 120-40 synth 0.45 brownnoise mix gain -6 lowpass 800 fade q 0.001 0.45 0.4
# A punch lands: a quick thump.
fx punch synth 0.12 sine 160-60 synth 0.12 pinknoise mix gain -6 lowpass 1500 fade q 0.001 0.12 0.1
# Win: a rising major arpeggio.
tune win pluck 0.15:3 0.15:7 0.15:10 0.6:15
# Failure: a falling minor line.
tune fail triangle 0.3:0 0.3:-2 0.3:-5 0.7:-9

# Music loops: eight bars of notes that each fade in and out, so the loop joins without a click.
loop() {  # loop NAME WAVE SECONDS_PER_NOTE PITCH... : a softened melody over a bass line two octaves down
  local name="$1" wave="$2" length="$3"; shift 3
  local i=0 melody=() bass=()
  for pitch in "$@"; do
    note "$work/m$i.wav" "$length" "$wave" "%$pitch"
    note "$work/b$i.wav" "$length" sine "%$((pitch - 24))"
    melody+=("$work/m$i.wav"); bass+=("$work/b$i.wav"); i=$((i + 1))
  done
  sox -R "${melody[@]}" "$work/melody.wav" lowpass 2500
  sox -R "${bass[@]}" "$work/bass.wav"
  sox -R -m "$work/melody.wav" "$work/bass.wav" "${fmt[@]}" "$out/$name.wav" gain -n -17
}
# Menu: calm, slow notes around C major.
loop music_menu triangle 0.5 3 7 10 7 5 8 12 8 3 7 10 14 12 10 7 5
# Level: quicker, brighter line around A minor.
loop music_level square 0.25 0 3 7 3 0 3 7 12 -2 2 5 2 -2 2 5 10 -4 0 3 0 -4 0 3 8 -5 -1 2 -1 -5 -1 2 7
echo "sounds written to $out"
