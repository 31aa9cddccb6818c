#!/usr/bin/env bash
# Shared set-up for run.sh, test.sh and CI: installs missing Debian packages
# (tools/install_packages.sh), then configures and builds into the given directory.
# Usage: tools/setup.sh BUILD_DIR BUILD_TYPE [extra cmake args...]
# THRONG_WERROR=ON in the environment fails the build on any warning (CI sets it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"; build_type="$2"; shift 2

"$root/tools/install_packages.sh"

werror="${THRONG_WERROR:-OFF}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$build_type" -DTHRONG_WERROR="$werror" "$@"
else
  cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" -DTHRONG_WERROR="$werror" "$@" >/dev/null
fi
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --build "$build_dir" -j "$jobs"
