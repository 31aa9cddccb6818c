#!/usr/bin/env bash
# Installs into a scratch prefix: the installed game finds its own assets from
# another working directory and wins the first level (also as the headless
# bot run that a plain start without a display is), --assets wins over them,
# the launcher and the metainfo validate, and without its assets it names the
# folders it tried.
set -euo pipefail
build="$1"
source_assets="$2"
id=invalid.throng.Throng
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (packages.txt installs it)"; exit 1; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/throng share/throng/scenes/build.json share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/man/man6/throng.6 share/icons/hicolor/{64x64,128x128,256x256,512x512}/apps/$id.png \
            share/icons/hicolor/scalable/apps/$id.svg; do
  [[ -f "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
out="$("$prefix/bin/throng" --headless --autoplay --levels 1 2>"$tmp/err")"
echo "$out"
grep -qx "won 1/1" <<<"$out"
grep -qF "assets from $prefix/share/throng" "$tmp/err"
# With no display and no flags the bot plays, in a scratch folder: the player's data stays untouched.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$tmp/xdg" "$prefix/bin/throng" --levels 1 2>/dev/null)"
grep -qx "won 1/1" <<<"$out"
[[ ! -e "$tmp/xdg/throng" ]] || { echo "the headless bot wrote into the player's data folder"; exit 1; }

# A data folder of its own: the player's may be in use by a game that holds its lock.
export XDG_DATA_HOME="$tmp/xdg-frames"
"$prefix/bin/throng" --assets "$source_assets" --headless --frames 1 >/dev/null 2>"$tmp/err"
grep -qF "assets from $source_assets" "$tmp/err"
status=0
"$prefix/bin/throng" --assets "$tmp" --headless --frames 1 >/dev/null 2>"$tmp/err" || status=$?
cat "$tmp/err"
[[ "$status" -eq 2 ]]
grep -qF -- "--assets $tmp is not an assets folder: no scenes/build.json in it" "$tmp/err"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

rm -rf "$prefix/share/throng"
status=0
"$prefix/bin/throng" --headless --autoplay --levels 1 >/dev/null 2>"$tmp/err" || status=$?
cat "$tmp/err"
[[ "$status" -eq 2 ]]
grep -qF "$prefix/share/throng (no such folder)" "$tmp/err"
grep -qF "$tmp/elsewhere/assets (no such folder)" "$tmp/err"
