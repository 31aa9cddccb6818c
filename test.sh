#!/usr/bin/env bash
# Installs what is missing, builds with tests and runs them with ctest, then
# builds and runs them again with the address and undefined-behaviour
# sanitizers, then builds the web build and runs its tests (the bot's plays
# replayed under Node to the native state lines, the page in headless Chromium).
# Extra arguments go to every ctest run (e.g. -R Lifecycle);
# THRONG_SANITIZE_TESTS=0 skips the sanitizer pass, THRONG_WEB_TESTS=0 the web one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

"$root/tools/setup.sh" "$root/build/test" RelWithDebInfo -DTHRONG_TESTS=ON
(cd "$root/build/test" && ctest --output-on-failure -j "$jobs" "$@")

if [[ "${THRONG_SANITIZE_TESTS:-1}" != 0 ]]; then
  echo "test.sh: the same tests with address and undefined-behaviour sanitizers"
  "$root/tools/setup.sh" "$root/build/sanitize" RelWithDebInfo -DTHRONG_TESTS=ON -DTHRONG_SANITIZE=address,undefined
  # Software GL renders on the calling thread and keeps no shader cache here, so
  # no driver thread is still ending when the leak checker scans at exit.
  (cd "$root/build/sanitize" && LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j "$jobs" "$@")
fi

if [[ "${THRONG_WEB_TESTS:-1}" != 0 ]]; then
  echo "test.sh: the web build and its tests"
  "$root/tools/install_web_packages.sh"
  # The native game that records the plays rounds its floats as the web build does.
  "$root/tools/setup.sh" "$root/build/web-native" Release -DTHRONG_TESTS=OFF -DTHRONG_PORTABLE_MATH=ON
  (cd "$root" && cmake --preset web -DTHRONG_NATIVE_THRONG="$root/build/web-native/app/throng" >/dev/null)
  cmake --build "$root/build/web" -j "$jobs"
  (cd "$root/build/web" && ctest --output-on-failure "$@")
fi
