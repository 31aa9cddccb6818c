#!/usr/bin/env bash
# Installs what is missing, builds with tests and runs them with ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/setup.sh" "$root/build/test" RelWithDebInfo -DTHRONG_TESTS=ON
cd "$root/build/test"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
