#!/usr/bin/env bash
# In-process benchmarks: builds Release, generates the plants as
# run-pipeline.sh does (plus a configuration-heavy one), and times the
# library's calls on each loaded plant beside the flat limit
# (bench/inprocess/InProcessBench.cpp), then 1,000 classic re-solves of
# plain-m for memory and live objects.
#
#   bash bench/run-inprocess.sh              # medians of 11
#   REPEAT=21 bash bench/run-inprocess.sh
#   PLANTS="plain-m flow-m" bash bench/run-inprocess.sh
#   CORE=3 bash bench/run-inprocess.sh       # pinned to one core
set -euo pipefail
cd "$(dirname "$0")/.."
repeat=${REPEAT:-11}
resolves=${RESOLVES:-1000}
names=${PLANTS:-"plain-s plain-m plain-l flow-s flow-m flow-l flow-5000 configs-10000 configs-100000"}
pin=()
[[ -n ${CORE:-} ]] && pin=(taskset -c "$CORE")
build=build-rel
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPPR_BENCHMARKS=ON -DPPR_TESTS=OFF >/dev/null
cmake --build "$build" -j 8 --target pprgen inprocess_bench >/dev/null
bin=$build/bin
plants=$build/plants
mkdir -p "$plants"
declare -A sizes=([s]=25 [m]=250 [l]=2500)
files=()
for name in $names; do
  file=$plants/$name.json
  if [[ ! -s $file ]]; then
    case $name in
      plain-?) "$bin/pprgen" plain --systems 40 --operations "${sizes[${name#plain-}]}" --links 10 --out "$file" ;;
      flow-5000) "$bin/pprgen" flow --lines 1 --stations 5000 --out "$file" ;;
      flow-?) "$bin/pprgen" flow --lines 2 --stations "${sizes[${name#flow-}]}" --out "$file" ;;
      configs-*) "$bin/pprgen" configs --configurations "${name#configs-}" --out "$file" ;;
      *) echo "run-inprocess.sh: unknown plant $name" >&2; exit 2 ;;
    esac
  fi
  files+=("$file")
done
echo "Load before: $(uptime)"
echo
"${pin[@]}" "$bin/inprocess_bench" --repeat "$repeat" "${files[@]}"
if ((resolves > 0)); then
  [[ -s $plants/plain-m.json ]] ||
    "$bin/pprgen" plain --systems 40 --operations 250 --links 10 --out "$plants/plain-m.json"
  "${pin[@]}" "$bin/inprocess_bench" --repeat 1 --only classic --resolves "$resolves" "$plants/plain-m.json" | tail -n 1
fi
echo
echo "Load after: $(uptime)"
