#!/usr/bin/env bash
# Instruction counts of load_bench's measured loads, under callgrind: steadier
# than wall time on a shared machine.
#   bench/load_bench_callgrind.sh [build dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/test}"
bench="$build/bench/load_bench"
repetitions=3  # load_bench's own
[[ -x "$bench" ]] || { echo "no $bench: run ./test.sh first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

count() {
  local name="$1"
  valgrind --tool=callgrind --callgrind-out-file="$dir/out" --collect-atstart=no --toggle-collect="*MeasuredLoad*" \
    "$bench" --benchmark_filter="^$name/" >/dev/null 2>"$dir/log" || { cat "$dir/log" >&2; exit 1; }
  callgrind_annotate "$dir/out" 2>/dev/null | awk -v n="$repetitions" -v name="$name" \
    '/PROGRAM TOTALS/ && !done { gsub(",", "", $1); printf "%-36s %14.0f instructions per load\n", name, $1 / n; done = 1 }'
}

for name in walls/10000 walls/40000 members/250 members/1000; do count "BM_LoadLevelGrown/$name"; done
