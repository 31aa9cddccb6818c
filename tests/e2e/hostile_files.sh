#!/usr/bin/env bash
# Hostile files, special files and a busy data folder, each run as the command
# a player would type: every case must end within seconds, without a crash,
# with the exit code and the message it names, and with the stored progress
# (prefs.json in the case's data folder) as it was unless the case says.
# Prints one line per case: the command, its exit code, its time and the
# message line it was checked for.
# Usage: hostile_files.sh THRONG ASSETS
set -uo pipefail
throng="$(realpath "$1")"
assets="$(realpath "$2")"
dir="$(mktemp -d)"
chmod 755 "$dir"
trap 'chmod -R u+rwX "$dir" 2>/dev/null; rm -rf "$dir"' EXIT
failures=0
progress='{"Level": 3, "Money": 120}'

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# check NAME CODE PATTERN DATA -- COMMAND...: runs COMMAND (at most 30 s), then checks its exit code, that
# its output (stdout and stderr) has a line matching PATTERN, and that DATA/prefs.json (if DATA is not -)
# is unchanged.
check() {
  local name="$1" code="$2" pattern="$3" data="$4"
  shift 5
  local before=""
  [[ "$data" != - && -f "$data/prefs.json" ]] && before="$(cat "$data/prefs.json" 2>/dev/null || echo unreadable)"
  local start end rc
  start=$(date +%s%N)
  timeout 30 "$@" >"$dir/$name.out" 2>&1
  rc=$?
  end=$(date +%s%N)
  local seconds
  seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }')
  local line
  line="$(grep -aE -m1 -- "$pattern" "$dir/$name.out")"
  echo "$name: \$ ${*/#$throng/throng}"
  echo "    exit $rc in ${seconds} s: ${line:-(no line matching '$pattern')}"
  [[ "$rc" == 124 ]] && fail "$name did not end within 30 s"
  [[ "$rc" == "$code" ]] || fail "$name exited $rc, not $code"
  [[ -n "$line" ]] || { fail "$name printed no line matching '$pattern'"; cat "$dir/$name.out"; }
  if [[ "$data" != - && -n "$before" ]]; then
    local after
    after="$(cat "$data/prefs.json" 2>/dev/null || echo unreadable)"
    [[ "$after" == "$before" ]] || fail "$name changed $data/prefs.json: $before -> $after"
  fi
}

# Starting SDL's video leaks a little in the system's libraries (D-Bus, X11) at exit: under the
# sanitizers the leak check is off for the cases that do, as for no other.
video_env=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")

# A data folder holding some progress.
data_with_progress() {
  rm -rf "$dir/$1"
  mkdir -p "$dir/$1"
  echo "$progress" >"$dir/$1/prefs.json"
  echo "$dir/$1"
}

# A copy of the assets to spoil.
assets_copy() {
  rm -rf "$dir/$1"
  cp -r "$assets" "$dir/$1"
  echo "$dir/$1"
}

# A 16-bit PCM WAV header claiming RATE and DATA bytes, followed by DATA zero bytes.
wav() {
  python3 - "$@" <<'EOF'
import struct, sys
path, rate, data = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(path, "wb") as out:
    out.write(b"RIFF" + struct.pack("<I", 36 + data) + b"WAVEfmt " +
              struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", data) +
              bytes(data))
EOF
}

recording() {  # recording FILE [extra header lines]
  local file="$1"
  shift
  { echo "version by hand"; echo "seed 1"; printf '%b\n' "$@"; echo "end 60"; } >"$file"
}

# 1. Sound clips level 1 plays: a 1 Hz header, an empty data chunk and a FIFO each stay silent, the rest play.
sounds="$(assets_copy sounds)"
wav "$sounds/sounds/coin.wav" 1 32768
wav "$sounds/sounds/join.wav" 22050 0
rm "$sounds/sounds/punch.wav" && mkfifo "$sounds/sounds/punch.wav"
check wav_1hz 0 'coin.*sample rate 1 Hz' - -- "$throng" --assets "$sounds" --headless --autoplay --levels 1
check wav_empty_data 0 'join.*no samples' - -- "$throng" --assets "$sounds" --headless --autoplay --levels 1
check wav_fifo 0 'punch.*not a regular file \(a FIFO\)' - -- "$throng" --assets "$sounds" --headless --autoplay --levels 1
check wav_1hz_mix 0 'sound mix of' - -- "$throng" --assets "$sounds" --headless --autoplay --levels 1 \
  --audio-out "$dir/mix.wav"

# 2. A recording naming a scene outside the build list: refused by line, progress untouched.
data="$(data_with_progress scene)"
recording "$dir/scene.txt" "level 1" "scene Nowhere"
check replay_unknown_scene 2 "scene.txt:4: field scene: 'Nowhere' is not a scene" "$data" -- \
  "$throng" --assets "$assets" --headless --replay "$dir/scene.txt" --data-dir "$data"

# 3. Unbounded reads: an endless device, an oversized recording, a huge image (window settings: below).
check replay_dev_zero 2 '/dev/zero: not a regular file \(a character device\)' - -- \
  "$throng" --assets "$assets" --headless --replay /dev/zero
truncate -s 70M "$dir/huge.txt"
check replay_oversized 2 'huge.txt: file larger than 64 MiB' - -- \
  "$throng" --assets "$assets" --headless --replay "$dir/huge.txt"
images="$(assets_copy images)"
python3 - "$images/textures" <<'EOF'
import os, struct, sys, zlib
folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + bytes(16384 * 4) for _ in range(16))  # only the first rows: the header says 16384
with open(os.path.join(folder, "huge.png"), "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16384, 16384, 8, 6, 0, 0, 0)) +
              chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
EOF
sed -i 's|"texture": "[^"]*"|"texture": "textures/huge.png"|' "$images"/materials/*.json
check image_huge 1 'huge.png.*more than 16777216 pixels' - -- \
  "$throng" --assets "$images" --screenshot "$dir/shot.png" --frames 2 --data-dir "$dir/image_data"

# 4. Special files in place of prefs.json and window.json: nothing blocks before the first frame.
data="$(data_with_progress fifo_prefs)"
rm "$data/prefs.json" && mkfifo "$data/prefs.json"
check prefs_fifo 0 'prefs.json not a regular file \(a FIFO\)' - -- \
  "$throng" --assets "$assets" --headless --frames 30 --data-dir "$data"
data="$(data_with_progress fifo_window)"
mkfifo "$data/window.json"
check window_fifo 0 'window.json not a regular file \(a FIFO\)' "$data" -- \
  "${video_env[@]}" xvfb-run -a "$throng" --assets "$assets" --window --frames 30 --data-dir "$data"
head -c 70000 /dev/zero | tr '\0' ' ' >"$data/big.json" && rm -f "$data/window.json" && mv "$data/big.json" "$data/window.json"
check window_oversized 0 'window.json are unusable \(file larger than 64 KiB\)' "$data" -- \
  "${video_env[@]}" xvfb-run -a "$throng" --assets "$assets" --window --frames 30 --data-dir "$data"

# 5. Two games on one data folder: the second is refused while the first plays.
data="$(data_with_progress busy)"
"$throng" --assets "$assets" --headless --frames 2000000 --data-dir "$data" >/dev/null 2>&1 &
first=$!
for _ in $(seq 50); do [[ -s "$data/throng.lock" ]] && break; sleep 0.1; done
check second_instance 2 "data folder .* is in use by another throng \(process $first\)" "$data" -- \
  "$throng" --assets "$assets" --headless --frames 30 --data-dir "$data"
kill "$first"
wait "$first" 2>/dev/null

# 6 and 7. As another user: an unreadable prefs.json is left alone; a read-only folder plays on.
if [[ "$(id -u)" == 0 ]] && command -v setpriv >/dev/null; then
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  # The repository may sit in a folder other users cannot enter: they play from a copy.
  open_assets="$(assets_copy open_assets)"
  data="$(data_with_progress unreadable)"
  chmod 000 "$data/prefs.json"
  check prefs_unreadable 0 'prefs.json cannot be read \(Permission denied\); left as it is' "$data" -- \
    "${as_nobody[@]}" "$throng" --assets "$open_assets" --headless --frames 30 --data-dir "$data"
  [[ -z "$(ls "$data" | grep corrupt)" ]] || fail "prefs_unreadable set the file aside"
  data="$(data_with_progress readonly)"
  echo '{"Level": 1, "Money": 120}' >"$data/prefs.json"
  chmod 555 "$data"
  check readonly_moves_on 0 '^level 2: ' "$data" -- \
    "${as_nobody[@]}" "$throng" --assets "$open_assets" --headless --autoplay --levels 2 --data-dir "$data"
  [[ "$(grep -c 'progress cannot be saved' "$dir/readonly_moves_on.out")" == 1 ]] ||
    fail "readonly_moves_on did not tell the player exactly once"
else
  echo "(the unreadable and read-only cases need root and setpriv to play as another user)"
fi

# 8. Recorded values the flags refuse.
recording "$dir/level.txt" "level 2147483647" "scene GameScene"
check replay_level_max 2 "level.txt:3: field level: '2147483647' is not a whole number from 1 to 100000" - -- \
  "$throng" --assets "$assets" --headless --replay "$dir/level.txt"
recording "$dir/screen.txt" "level 1" "scene GameScene" "screen 3e38 3e38"
check replay_screen_huge 2 "screen.txt:5: header field 'screen' needs a width and a height in pixels, each from 1" - \
  -- "$throng" --assets "$assets" --headless --replay "$dir/screen.txt"
recording "$dir/nul.txt" "level 1" "scene GameScene\0junk"
check replay_nul 2 "nul.txt:4: a control character '\\\\x00' at column 16" - -- \
  "$throng" --assets "$assets" --headless --replay "$dir/nul.txt"
printf 'version by hand\nseed 1\nlevel 1\nscene GameScene\nend 2000000000\n' >"$dir/end.txt"
check replay_end_huge 2 'end.txt:5: end frame needs a whole number up to 2160000' - -- \
  "$throng" --assets "$assets" --headless --replay "$dir/end.txt"

# 9. Messages quote hostile input short and escaped.
{ printf -- '-'; head -c 10000000 /dev/zero | tr '\0' x; printf '\nend 1\n'; } >"$dir/long.txt"
check replay_long_line 2 "long.txt:1: unknown line '-x{39}\.\.\. \(10000001 bytes\)'" - -- \
  "$throng" --assets "$assets" --headless --replay "$dir/long.txt"
[[ "$(wc -c <"$dir/replay_long_line.out")" -lt 400 ]] || fail "replay_long_line printed the line whole"
printf '\xef\xbb\xbfversion by hand\nend 1\n' >"$dir/bom.txt"
check replay_bom 2 "bom.txt:1: unknown line '\\\\xef\\\\xbb\\\\xbfversion by hand'" - -- \
  "$throng" --assets "$assets" --headless --replay "$dir/bom.txt"
printf 'version by hand\n\x1b]0;owned\x07\nend 1\n' >"$dir/escape.txt"
check replay_escape 2 "escape.txt:2: a control character '\\\\x1b' at column 1" - -- \
  "$throng" --assets "$assets" --headless --replay "$dir/escape.txt"
if grep -q $'\x1b' "$dir/replay_escape.out"; then fail "replay_escape echoed the escape sequence"; fi

# 10. Hostile levels: templates nested seven deep, and 50,000 walls at one spot.
nested="$(assets_copy nested)"
python3 - "$nested" <<'EOF'
import json, sys
root = sys.argv[1]
json.dump({"name": "Leaf"}, open(f"{root}/prefabs/t1.json", "w"))
for level in range(2, 8):
    json.dump({"children": [{"template": f"prefabs/t{level - 1}.json"}] * 10}, open(f"{root}/prefabs/t{level}.json", "w"))
level = json.load(open(f"{root}/levels/level01.json"))
level["children"].append({"template": "prefabs/t7.json"})
json.dump(level, open(f"{root}/levels/level01.json", "w"))
EOF
walls="$(assets_copy walls)"
python3 - "$walls" <<'EOF'
import json, sys
path = f"{sys.argv[1]}/levels/level01.json"
level = json.load(open(path))
level["children"] += [{"template": "prefabs/wall.json", "position": [20, 0.8, 0]}] * 50000
json.dump(level, open(path, "w"))
EOF
check level_nested_templates 1 't7.json: /children/1/template: the load makes more than 200000 objects' - -- \
  "$throng" --assets "$nested" --validate "$nested/levels/level01.json"
check level_walls_at_one_spot 0 '^state ' - -- "$throng" --assets "$walls" --headless --frames 2 --data-dir "$dir/walls_data"

# 11. Output destinations are checked before the first frame.
check record_missing_folder 2 'no/such/folder/play.txt: the folder no/such/folder does not exist \(--record\)' - -- \
  "$throng" --assets "$assets" --headless --autoplay --record no/such/folder/play.txt
check record_into_folder 2 ": is a folder \(--record needs a file name\)" - -- \
  "$throng" --assets "$assets" --headless --autoplay --record "$dir"
check audio_out_missing_folder 2 'the folder /no/such does not exist \(--audio-out\)' - -- \
  "$throng" --assets "$assets" --headless --autoplay --audio-out /no/such/mix.wav

# 12. Scratch folders go with their run; those of dead runs go at the next start; other users' stay.
temporary="$dir/tmp"
mkdir -p "$temporary/throng-run-999999-dead" "$temporary/throng-run-999998"
chown 65534 "$temporary/throng-run-999998" 2>/dev/null
check scratch_folders 0 '^won 1/1' - -- env TMPDIR="$temporary" "$throng" --assets "$assets" --headless --autoplay \
  --levels 1
left="$(ls "$temporary")"
[[ "$left" == "throng-run-999998" ]] || fail "scratch_folders left: ${left:-nothing}"

# 13. Out-of-range shop values are repaired in the file; a Sound that is no number is warned about.
data="$(data_with_progress shop)"
echo '{"Level": 1, "Money": 5, "Upgrade.Sturdy": 99, "Sound": "yes"}' >"$data/prefs.json"
check shop_repaired 0 '"Upgrade.Sturdy" 99 is out of range; read and stored as 3' - -- \
  "$throng" --assets "$assets" --headless --frames 30 --data-dir "$data"
grep -q '"Upgrade.Sturdy": 3' "$data/prefs.json" || fail "shop_repaired left $(cat "$data/prefs.json")"
grep -q '"Sound" is not an integer' "$dir/shop_repaired.out" || fail "shop_repaired took \"yes\" without a warning"

# 14. A DISPLAY nobody answers: the headless bot plays instead of an invisible window.
check stale_display 0 'no display: nothing answers at DISPLAY=:99' - -- \
  "${video_env[@]}" DISPLAY=:99 "$throng" --assets "$assets" --autoplay --levels 1

if [[ "$failures" -gt 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "every hostile case ended as it should"
