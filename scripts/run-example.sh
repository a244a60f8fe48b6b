#!/usr/bin/env bash
# Builds the tool and solves the example plant in product-flow mode, printing
# its Gantt table. Extra arguments go to `pprsolve solve` (e.g. --format json).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
echo "run-example.sh: building pprsolve (about a minute the first time)..." >&2
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target pprsolve >/dev/null
build/bin/pprsolve solve examples/assembly-line.json --mode product-flow "$@"
