#!/usr/bin/env bash
# Runs the line-balancing library on every SALBP-1 (269) and SALBP-2 (302)
# instance of Scholl's data sets with a time limit per instance (default
# 1 s), checks every assignment and prints the summary table of
# docs/balancing.md. Builds salbp_bench in Release, in build-release/.
#
#   bash bench/salbp/run.sh DATA_DIR [--limit S] [--details FILE]
#
# DATA_DIR is the folder of salbp1.csv and IN2/ (../shared/salbp/scholl1993)
# or its parent.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if (($# < 1)); then
  echo "usage: bench/salbp/run.sh DATA_DIR [--limit S] [--details FILE]" >&2
  exit 2
fi
data=$1
shift
if [ ! -f "$data/salbp1.csv" ] && [ -f "$data/scholl1993/salbp1.csv" ]; then
  data=$data/scholl1993
fi
if [ ! -f "$data/salbp1.csv" ]; then
  echo "bench/salbp/run.sh: no salbp1.csv in $data (nor in $data/scholl1993)" >&2
  exit 2
fi
build=$root/build-release
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPPR_TESTS=OFF -DPPR_EXAMPLES=OFF \
  -DPPR_DOCS=OFF >/dev/null
cmake --build "$build" -j 4 --target salbp_bench >/dev/null
"$build/bin/salbp_bench" "$data" "$@"
