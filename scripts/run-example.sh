#!/usr/bin/env bash
# Builds the tool and solves the example plant, printing its Gantt table.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
if [ -x build/bin/pprsolve ]; then
  build/bin/pprsolve solve examples/assembly-line.json --mode product-flow
else
  echo "build complete; the pprsolve tool is not built yet"
fi
