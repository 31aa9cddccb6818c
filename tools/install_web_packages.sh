#!/usr/bin/env bash
# Installs what the web build and its browser test need on a fresh Debian 12
# machine: the packages of packages.txt (the game's headers) and of
# web/packages.txt (Emscripten, Node, npm, Chromium), then puppeteer-core from
# npm into tests/web/node_modules, as pinned by tests/web/package-lock.json.
# Chromium comes from Debian: puppeteer downloads no browser of its own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install_packages.sh"

# A Node installed some other way (with its own npm) is kept: Debian's npm would conflict with it.
list="$(mktemp)"
trap 'rm -f "$list"' EXIT
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  [[ "$pkg" == nodejs ]] && command -v node > /dev/null && continue
  [[ "$pkg" == npm ]] && command -v npm > /dev/null && continue
  echo "$pkg"
done < "$root/web/packages.txt" > "$list"
"$root/tools/install_packages.sh" "$list"

web_tests="$root/tests/web"
if [[ ! -d "$web_tests/node_modules/puppeteer-core" ]]; then
  echo "setup: installing puppeteer-core from npm into tests/web"
  (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
