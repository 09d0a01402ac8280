#!/usr/bin/env bash
# KELMAR's engine against bgolly (Debian package golly) on the same random starts, each run to
# generation 99 999 on KELMAR's four grids: 78 x 21 and 78 x 46, torus (B3/S23:T78,N) and bounded
# plane (B3/S23:P78,N), bgolly with both its algorithms, QuickLife and HashLife.
# KELMAR's figure is the Google Benchmark BM_AdvanceTo99999 (CPU time of one call of
# AdvanceGenerations, which skips the turns of a cycle once the field has settled), beside
# BM_StepEveryGenerationTo99999 (every generation stepped); the benchmark also writes the starts as RLE. bgolly's figure is the median
# CPU time (user + system) of RUNS runs of the whole process, less the median of a run of one
# generation (start-up and reading the file), so only its generations are counted. The final
# populations are compared, so both are known to have run the same field.
# Usage: bench/core_vs_bgolly.sh [build directory]   (RUNS=5 by default)
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${RUNS:-5}
command -v bgolly >/dev/null || { echo "bgolly not found: apt-get install golly" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One CSV per benchmark: the reporter wants the same counters in every row.
for name in AdvanceTo99999 StepEveryGenerationTo99999; do
  KELMAR_BENCH_STARTS="$work" "$build/bench/kelmar_bench" --benchmark_filter="BM_$name" \
    --benchmark_min_time=0.5 --benchmark_format=csv 2>/dev/null >"$work/$name.csv"
done

# Median CPU milliseconds of `runs` runs of bgolly, and the population it ends with.
bgolly_run() {  # algorithm generations file
  python3 - "$runs" "$@" <<'PY'
import os, resource, statistics, subprocess, sys
runs, algorithm, generations, start = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
out = start + "." + algorithm + ".out.rle"
times = []
for _ in range(runs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(["bgolly", "-q", "-q", "-a", algorithm, "-m", generations, "-o", out, start],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    times.append((after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000)
population, count = 0, ""
for line in open(out):
    if line.startswith("#") or line.startswith("x"):
        continue
    for ch in line.strip():
        if ch.isdigit():
            count += ch
        else:
            if ch == "o":
                population += int(count or 1)
            count = ""
print(f"{statistics.median(times):.3f} {population}")
PY
}

printf '%-7s %10s %10s %12s %12s %10s %10s %10s %s\n' grid "KELMAR ms" "no skip ms" \
  "QuickLife ms" "HashLife ms" "best/KEL" "best/noskip" population check
for grid in T21 T46 P21 P46; do
  rows=${grid:1}
  wrap=$([ "${grid:0:1}" = T ] && echo 1 || echo 0)
  line=$(grep "rows:$rows/wrap:$wrap\"" "$work/AdvanceTo99999.csv")
  every_ms=$(grep "rows:$rows/wrap:$wrap\"" "$work/StepEveryGenerationTo99999.csv" | cut -d, -f4)
  kelmar_ms=$(echo "$line" | cut -d, -f4)
  kelmar_pop=$(echo "$line" | awk -F, '{print $(NF-1)}')
  start="$work/start_$grid.rle"
  read -r quick quick_pop < <(bgolly_run QuickLife 99999 "$start")
  read -r hash hash_pop < <(bgolly_run HashLife 99999 "$start")
  read -r quick0 _ < <(bgolly_run QuickLife 1 "$start")
  read -r hash0 _ < <(bgolly_run HashLife 1 "$start")
  check=$([ "$quick_pop" = "$kelmar_pop" ] && [ "$hash_pop" = "$kelmar_pop" ] && echo same ||
    echo "DIFFERENT ($quick_pop, $hash_pop)")
  awk -v g="$grid" -v k="$kelmar_ms" -v e="$every_ms" -v q="$quick" -v q0="$quick0" -v h="$hash" \
    -v h0="$hash0" \
    -v p="$kelmar_pop" -v c="$check" 'BEGIN {
      q -= q0; h -= h0; if (q < 0) q = 0; if (h < 0) h = 0
      best = q < h ? q : h
      printf "%-7s %10.3f %10.1f %12.1f %12.1f %9.0fx %10.1fx %10d %s\n", g, k, e, q, h, best / k,
        best / e, p, c }'
done
