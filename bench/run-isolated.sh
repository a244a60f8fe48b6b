#!/bin/sh
# Runs every engine benchmark case in a process of its own, so that no case
# inherits the heap left by the one before it, and prints the median of
# five repetitions per case. Usage: run-isolated.sh path/to/engine_bench [core]
bench=${1:?usage: run-isolated.sh path/to/engine_bench [core]}
core=${2:-0}
for name in BM_EngineFullSolve BM_EngineResolve BM_BoostLongestPath; do
  for shape in 0 1; do
    for size in 10000 100000 1000000; do
      taskset -c "$core" "$bench" --benchmark_filter="^$name/$shape/$size\$" \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
        awk '/_median/ { print $1, $2, $3 }'
    done
  done
done
