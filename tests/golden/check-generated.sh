#!/usr/bin/env bash
# Checks that pprgen still writes the generated plants of tests/golden/models/
# byte for byte: each file's "comment" holds the command that made it. A
# generator that changed would make the golden cases and the benchmark
# figures incomparable with earlier ones.
#
#   bash tests/golden/check-generated.sh build/bin/pprgen
set -u
if [[ $# -ne 1 || ! -x "$1" ]]; then
  echo "usage: check-generated.sh PPRGEN" >&2
  exit 2
fi
generator=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
failures=0
for model in "$here"/models/*.json; do
  command=$(sed -n 's/.*"comment": "Generated: pprgen \([^"]*\)".*/\1/p' "$model" | head -n 1)
  if [[ -z "$command" ]]; then
    echo "FAIL $(basename "$model"): no generating command in its comment"
    failures=$((failures + 1))
    continue
  fi
  read -r -a words <<< "$command"
  if ! "$generator" "${words[@]}" | cmp -s - "$model"; then
    echo "FAIL $(basename "$model"): pprgen $command writes something else"
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] && echo "check-generated.sh: every generated plant is reproduced"
exit $((failures > 0))
