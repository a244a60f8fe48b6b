#!/usr/bin/env bash
# Growth for 10x the plant, measured closely: for each command, runs on the
# medium and the large plant alternate (REPEAT times each), so that both
# see the same load, and the ratio of their median wall times is printed.
# Uses the plants and the Release build of run-pipeline.sh.
#
#   bash bench/run-growth.sh             # plain and flow, 5 pairs each
#   KINDS=flow REPEAT=9 bash bench/run-growth.sh
set -euo pipefail
cd "$(dirname "$0")/.."
repeat=${REPEAT:-5}
kinds=${KINDS:-"plain flow"}
bin=build-rel/bin
plants=build-rel/plants
source bench/pipeline-commands.sh

# Wall seconds of one run, to the millisecond.
run_once() {
  local began=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  awk -v a="$began" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }'
}

median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

echo "Load before: $(uptime)"
echo
echo "| Plant | Command | -m (s) | -l (s) | l/m |"
echo "|---|---|---:|---:|---:|"
for kind in $kinds; do
  for command in "${commands[@]}"; do
    small=() large=()
    for size in m l; do
      model=$plants/$kind-$size.json
      [[ -s $model ]] || { echo "missing $model: run bench/run-pipeline.sh first" >&2; exit 2; }
    done
    for ((run = 0; run < repeat; ++run)); do
      for size in m l; do
        model=$plants/$kind-$size.json
        last=$(grep -o '"id": "[^"]*"' "$model" | tail -n 1 | cut -d'"' -f4)
        read -r -a words <<<"${command/LAST/$last}"
        seconds=$(run_once "$bin/pprsolve" "${words[0]}" "$model" "${words[@]:1}")
        if [[ $size == m ]]; then small+=("$seconds"); else large+=("$seconds"); fi
      done
    done
    m=$(median "${small[@]}")
    l=$(median "${large[@]}")
    echo "| $kind | \`${command/ LAST/}\` | $m | $l | $(awk -v a="$l" -v b="$m" 'BEGIN { printf "%.1f", a / b }') |"
  done
done
echo
echo "Load after: $(uptime)"
