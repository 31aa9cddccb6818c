#!/usr/bin/env bash
# Instructions per frame of render_bench's benchmarks under callgrind, with the
# software GL and the drawing on the calling thread (callgrind counts only the
# thread that enters the measured frame): steadier than wall time on a shared machine.
#   bench/render_bench_callgrind.sh [build dir] [benchmark filter]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
filter="${2:-/1000}"
bench="$build/bench/render_bench"
[[ -x "$bench" ]] || { echo "no $bench: build it first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

names="$("$bench" --benchmark_list_tests --benchmark_filter="$filter" | grep '^BM_')"
for name in $names; do
  case "$name" in
    BM_Bare*) function="*MeasuredBareFrame*" ;;
    *) function="*MeasuredCrowdFrame*" ;;
  esac
  THRONG_DRAW_IN_ORDER=1 LP_NUM_THREADS=0 valgrind --tool=callgrind --smc-check=all --callgrind-out-file="$dir/out" --collect-atstart=no \
    --toggle-collect="$function" "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.001 \
    >"$dir/report" 2>"$dir/log" || { cat "$dir/log" >&2; exit 1; }
  iterations="$(sed 's/\x1b\[[0-9;]*m//g' "$dir/report" | awk -v name="$name" '$1 == name { print $6 }')"
  total="$(callgrind_annotate "$dir/out" 2>/dev/null | awk '/PROGRAM TOTALS/ && !done { gsub(",", "", $1); print $1; done = 1 }')"
  awk -v total="$total" -v n="$iterations" -v name="$name" \
    'BEGIN { printf "%-44s %14.0f instructions per frame\n", name, total / n }'
done
