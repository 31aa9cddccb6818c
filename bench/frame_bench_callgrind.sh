#!/usr/bin/env bash
# Instruction counts per iteration of frame_bench's measured calls, under
# callgrind: steadier than wall time on a shared machine.
#   bench/frame_bench_callgrind.sh [build dir] [iterations]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/test}"
iterations="${2:-20}"
bench="$build/bench/frame_bench"
[[ -x "$bench" ]] || { echo "no $bench: run ./test.sh first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# One run per benchmark, counting only inside its measured call.
count() {
  local filter="$1" function="$2"
  valgrind --tool=callgrind --callgrind-out-file="$dir/out" --collect-atstart=no \
    --toggle-collect="$function" "$bench" --benchmark_filter="^$filter/iterations:" \
    --fixed_iterations="$iterations" >/dev/null 2>"$dir/log" || { cat "$dir/log" >&2; exit 1; }
  local total
  total="$(callgrind_annotate "$dir/out" 2>/dev/null | awk '/PROGRAM TOTALS/ && !done { gsub(",", "", $1); print $1; done = 1 }')"
  awk -v total="$total" -v n="$iterations" -v name="$filter" \
    'BEGIN { printf "%-26s %14.0f instructions per iteration\n", name, total / n }'
}

count "BM_GameFrame/100" "*MeasuredGameFrame*"
count "BM_BarePhysicsFrame/100" "*MeasuredBareStep*"
count "BM_GameFrame/1000" "*MeasuredGameFrame*"
count "BM_BarePhysicsFrame/1000" "*MeasuredBareStep*"
count "BM_SceneReload" "*MeasuredReload*"
