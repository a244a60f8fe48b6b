#!/usr/bin/env bash
# Whole-pipeline benchmarks: builds Release, generates plants at three sizes
# (each 10x the one before), and times pprsolve loading, solving and
# writing each plant per mode and command, with its peak memory, beside
# the minimal comparison program pprref on the plain plants.
#
#   bash bench/run-pipeline.sh                # medians of 3, 120 s per run at most
#   REPEAT=1 TIMEOUT=60 bash bench/run-pipeline.sh
#   SIZES="s m" bash bench/run-pipeline.sh    # the small and medium plants only
#   EXTRA= bash bench/run-pipeline.sh         # without the two wide plants
#   CORE=3 bash bench/run-pipeline.sh         # every run pinned to one core
#
# Beside the three sizes it times two wide plants of the size of the large
# ones: one flow of 5,000 stations in one line (flow-5000) and 40,000
# sibling systems of 3 operations under the root (siblings-40000).
#
# Prints a Markdown table (also written to build-rel/pipeline.md): time is
# the median wall time of REPEAT runs, memory the largest peak resident set
# (/usr/bin/time). A run that passes TIMEOUT is stopped, shown as "> T",
# and not repeated. pprref's objects are checked against pprsolve's classic
# JSON on every plain plant.
set -euo pipefail
cd "$(dirname "$0")/.."
repeat=${REPEAT:-3}
limit=${TIMEOUT:-120}
sizes=${SIZES:-"s m l"}
extra=${EXTRA-"flow-5000 siblings-40000"}
pin=()
[[ -n ${CORE:-} ]] && pin=(taskset -c "$CORE")
build=build-rel
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPPR_BENCHMARKS=ON -DPPR_TESTS=OFF >/dev/null
cmake --build "$build" -j 8 --target pprsolve pprgen pprref >/dev/null
bin=$build/bin
plants=$build/plants
mkdir -p "$plants"

# The plants: 40 plain systems of 25, 250 or 2,500 chained operations with
# up to 10 random links more each (about 6 links per operation), and flow
# plants of 2 lines of 25, 250 or 2,500 stations of 20 operations.
declare -A operations=([s]=25 [m]=250 [l]=2500)
declare -A stations=([s]=25 [m]=250 [l]=2500)
for size in $sizes; do
  [[ -s $plants/plain-$size.json ]] ||
    "$bin/pprgen" plain --systems 40 --operations "${operations[$size]}" --links 10 \
      --out "$plants/plain-$size.json"
  [[ -s $plants/flow-$size.json ]] ||
    "$bin/pprgen" flow --lines 2 --stations "${stations[$size]}" --out "$plants/flow-$size.json"
done
for plant in $extra; do
  [[ -s $plants/$plant.json ]] || case $plant in
    flow-5000) "$bin/pprgen" flow --lines 1 --stations 5000 --out "$plants/$plant.json" ;;
    siblings-40000)
      "$bin/pprgen" plain --systems 40000 --operations 3 --links 2 --out "$plants/$plant.json" ;;
  esac
done

source bench/pipeline-commands.sh

# Runs one command REPEAT times; prints "seconds peak-MiB".
measure() {
  local times=() peak=0 line status
  for ((run = 0; run < repeat; ++run)); do
    set +e
    local began=$EPOCHREALTIME
    timeout "$limit" "${pin[@]}" /usr/bin/time -o "$plants/time.txt" -f "%e %M" "$@" >/dev/null 2>&1
    status=$?
    local ended=$EPOCHREALTIME
    set -e
    line=$(tail -n 1 "$plants/time.txt")
    if [[ $status -eq 124 || "$line" != [0-9]* ]]; then
      echo ">$limit -"
      return
    fi
    # Wall time to the millisecond (time's own %e has 10 ms steps, too
    # coarse for the small plants' growth ratios).
    times+=("$(awk -v a="$began" -v b="$ended" 'BEGIN { printf "%.3f", b - a }')")
    local kib=${line#* }
    ((kib > peak)) && peak=$kib
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((repeat + 1) / 2))p")
  echo "$median $((peak / 1024))"
}

out=$build/pipeline.md
{
  echo "Load before: $(uptime)"
  echo
  echo "| Plant | Objects | Links | Command | Time (s) | Peak (MiB) | x CSV solve |"
  echo "|---|---:|---:|---|---:|---:|---:|"
} >"$out"
names=()
for kind in plain flow; do
  for size in $sizes; do names+=("$kind-$size"); done
done
names+=($extra)
for name in "${names[@]}"; do
    model=$plants/$name.json
    kind=${name%%-*}
    objects=$(grep -o '"id"' "$model" | wc -l)
    links=$(grep -o '"from"' "$model" | wc -l)
    # `why` explains the last object of the file: the end of the last chain.
    last=$(grep -o '"id": "[^"]*"' "$model" | tail -n 1 | cut -d'"' -f4)
    csv=
    for command in "${commands[@]}"; do
      read -r -a words <<<"${command/LAST/$last}"
      read -r seconds mib < <(measure "$bin/pprsolve" "${words[0]}" "$model" "${words[@]:1}")
      [[ -z $csv ]] && csv=$seconds
      ratio=-
      [[ $seconds == [0-9]* && $csv == [0-9]* ]] &&
        ratio=$(awk -v a="$seconds" -v b="$csv" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
      echo "| $name | $objects | $links | \`${command/LAST/$last}\` | $seconds | $mib | $ratio |" >>"$out"
    done
    if [[ $kind == plain && $name != siblings-* ]]; then
      read -r seconds mib < <(measure "$bin/pprref" "$model")
      ratio=$(awk -v a="$seconds" -v b="$csv" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
      echo "| $name | $objects | $links | pprref (nlohmann-json, one topological pass) | $seconds | $mib | $ratio |" >>"$out"
      "$bin/pprsolve" solve "$model" --format json >"$plants/check.json" 2>/dev/null || true
      "$bin/pprref" "$model" --check "$plants/check.json" >&2
    fi
done
{
  echo
  echo "Load after: $(uptime)"
} >>"$out"
cat "$out"
