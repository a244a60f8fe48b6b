#!/usr/bin/env bash
# Draws the charts that docs/modes.md, docs/tool.md and docs/explain.md show,
# from the example plants, as PNG files in docs/images/.
# Usage: scripts/docs-charts.sh [PATH/TO/pprsolve]   (needs rsvg-convert)
set -euo pipefail
cd "$(dirname "$0")/.."
tool="${1:-build/bin/pprsolve}"
out=docs/images
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"

draw() {  # NAME COMMAND ARGS...: runs the tool with --svg, converts the chart
  local name="$1"
  shift
  "$tool" "$@" --quiet --svg "$scratch/$name.svg" >/dev/null
  rsvg-convert "$scratch/$name.svg" -o "$out/$name.png"
}

two=examples/two-stations.json
car=examples/assembly-line.json
draw chart-classic-links solve "$two" --mode classic --links
draw chart-system-zero-wrap solve "$two" --mode system-zero-wrap
draw chart-product-flow solve "$car" --mode product-flow
draw chart-happy-path happy-path "$two"
draw chart-configs configs "$car"
draw chart-balance balance "$car"
