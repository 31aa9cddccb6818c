#!/usr/bin/env bash
# Installs what is missing, builds with tests and runs them with ctest, then
# builds and runs them again with the address and undefined-behaviour
# sanitizers. Extra arguments go to both ctest runs (e.g. -R Lifecycle);
# THRONG_SANITIZE_TESTS=0 skips the sanitizer pass.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

"$root/tools/setup.sh" "$root/build/test" RelWithDebInfo -DTHRONG_TESTS=ON
(cd "$root/build/test" && ctest --output-on-failure -j "$jobs" "$@")

if [[ "${THRONG_SANITIZE_TESTS:-1}" != 0 ]]; then
  echo "test.sh: the same tests with address and undefined-behaviour sanitizers"
  "$root/tools/setup.sh" "$root/build/sanitize" RelWithDebInfo -DTHRONG_TESTS=ON -DTHRONG_SANITIZE=address,undefined
  # Software GL renders on the calling thread here: the leak checker's scan at
  # exit can crash on the renderer's worker threads.
  (cd "$root/build/sanitize" && LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j "$jobs" "$@")
fi
