#!/usr/bin/env bash
# Builds the Debian package: its dependencies are the ones dpkg-shlibdeps
# computes from the linked libraries, and the game unpacked into a scratch root
# runs from there on its own assets.
set -euo pipefail
build="$1"
command -v dpkg-shlibdeps >/dev/null || { echo "dpkg-shlibdeps is missing (packages.txt installs dpkg-dev)"; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && cpack -G DEB -B "$tmp/out" >/dev/null)
debs=("$tmp"/out/throng_*.deb)
[[ -f "${debs[0]}" ]] || { echo "no package written"; exit 1; }
info="$(dpkg-deb --info "${debs[0]}")"
echo "$info"
depends="$(grep '^ Depends:' <<<"$info")"
# Versioned library packages only appear when shlibdeps has looked at the binary.
for library in 'libsdl2-2\.0-0 \(>= ' 'libbullet[a-z0-9.-]* \(>= ' 'libc6 \(>= ' 'libstdc\+\+6 \(>= '; do
  grep -qE "$library" <<<"$depends" || { echo "Depends lacks $library"; exit 1; }
done

dpkg -x "${debs[0]}" "$tmp/root"
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
"$tmp/root/usr/bin/throng" --version | grep -qE '^throng [0-9]+\.[0-9]+\.[0-9]+'
out="$("$tmp/root/usr/bin/throng" --headless --autoplay --levels 1 2>/dev/null)"
echo "$out"
grep -qx "won 1/1" <<<"$out"
