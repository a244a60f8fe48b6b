#!/usr/bin/env bash
# Golden-output test of pprsolve: runs every case of tests/golden/cases.txt
# with the given pprsolve and compares its standard output, its standard
# error, its exit status and, where a case writes a chart, the chart, byte
# for byte with the files under tests/golden/expected/.
#
#   bash tests/golden/run-golden.sh build/bin/pprsolve            # compare
#   bash tests/golden/run-golden.sh build/bin/pprsolve --update   # rewrite the expected files
#
# Run it from anywhere; model paths in the cases are relative to the
# repository root, which is also the working directory of every run, so
# messages that name a file name it the same way each time. Rewrite the
# expected files only for a deliberate change of a result, in the commit
# that makes it, and look at the diff before committing.
#
# A case line is: NAME COMMAND MODEL [ARGS...]; "{svg}" in ARGS stands for
# a chart file written to a scratch folder and compared with NAME.svg.
# Blank lines and lines starting with # are skipped.
set -u

if [[ $# -lt 1 || $# -gt 2 || ( $# -eq 2 && "$2" != "--update" ) ]]; then
  echo "usage: run-golden.sh PPRSOLVE [--update]" >&2
  exit 2
fi
tool=$(realpath "$1")
update=0
[[ $# -eq 2 ]] && update=1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
expected="$here/expected"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$root" || exit 2

if [[ ! -x "$tool" ]]; then
  echo "run-golden.sh: $1 is not an executable" >&2
  exit 2
fi

status_file="$scratch/status.txt"
: > "$status_file"
failures=0
cases=0
declare -A seen=()

# Compares one produced file with its expected file, or installs it when
# updating. An empty produced stderr has no expected file.
check() {
  local name=$1 produced=$2 wanted=$3
  if [[ $update -eq 1 ]]; then
    if [[ -s "$produced" || "$wanted" != *.err ]]; then
      cp "$produced" "$wanted"
    else
      rm -f "$wanted"
    fi
    return 0
  fi
  if [[ ! -e "$wanted" ]]; then
    if [[ "$wanted" == *.err && ! -s "$produced" ]]; then return 0; fi
    echo "FAIL $name: no expected file $(basename "$wanted")"
    return 1
  fi
  if ! cmp -s "$produced" "$wanted"; then
    echo "FAIL $name: $(basename "$wanted") differs:"
    diff -u "$wanted" "$produced" | head -n 40
    return 1
  fi
  return 0
}

while read -r name command model rest; do
  [[ -z "${name:-}" || "$name" == \#* ]] && continue
  if [[ -n "${seen[$name]:-}" ]]; then
    echo "run-golden.sh: case $name is listed twice" >&2
    exit 2
  fi
  seen[$name]=1
  cases=$((cases + 1))
  read -r -a args <<< "${rest:-}"
  svg=0
  for i in "${!args[@]}"; do
    if [[ "${args[$i]}" == "{svg}" ]]; then
      args[$i]="$scratch/chart.svg"
      svg=1
    fi
  done
  rm -f "$scratch/chart.svg"
  "$tool" "$command" "$model" "${args[@]}" > "$scratch/out" 2> "$scratch/err"
  echo "$name $?" >> "$status_file"
  ok=1
  check "$name" "$scratch/out" "$expected/$name.out" || ok=0
  check "$name" "$scratch/err" "$expected/$name.err" || ok=0
  if [[ $svg -eq 1 ]]; then
    if [[ -e "$scratch/chart.svg" ]]; then
      check "$name" "$scratch/chart.svg" "$expected/$name.svg" || ok=0
    else
      echo "FAIL $name: no chart written"
      ok=0
    fi
  fi
  [[ $ok -eq 1 ]] || failures=$((failures + 1))
done < "$here/cases.txt"

if [[ $update -eq 1 ]]; then
  cp "$status_file" "$expected/status.txt"
  # Expected files of cases no longer listed go too.
  for f in "$expected"/*; do
    base=$(basename "$f")
    stem=${base%.*}
    [[ "$base" == status.txt || -n "${seen[$stem]:-}" ]] || rm -f "$f"
  done
  echo "run-golden.sh: wrote the expected files of $cases cases"
  exit 0
fi
if ! cmp -s "$status_file" "$expected/status.txt"; then
  echo "FAIL: exit statuses differ (expected, then produced):"
  diff -u "$expected/status.txt" "$status_file" | head -n 40
  failures=$((failures + 1))
fi
if [[ $failures -gt 0 ]]; then
  echo "run-golden.sh: $failures of $cases cases differ from tests/golden/expected/"
  echo "(after a deliberate change of a result: bash tests/golden/run-golden.sh build/bin/pprsolve --update)"
  exit 1
fi
echo "run-golden.sh: all $cases cases match"
