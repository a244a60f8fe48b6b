#!/usr/bin/env bash
# How often TaskJuggler schedules an exported row where pprsolve's classic
# view puts it, by link family: generates plain plants (pprgen) whose extra
# links are drawn from one set of families, exports each with
# `solve --format tjp`, lets tj3 schedule it and compares every row's start
# and end with the JSON times (tj3's times are on its 5-minute grid, so ours
# are compared after rounding to that grid). A plant "can be expressed" when
# the export warns of nothing left out.
#
#   bash bench/tjp-match.sh [BUILD_DIR]        # default build/
#   SEEDS=40 bash bench/tjp-match.sh
#
# Needs tj3 (scripts/deps.sh installs it) and jq.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seeds=${SEEDS:-20}
pprgen=$build/bin/pprgen
pprsolve=$build/bin/pprsolve
for tool in tj3 jq "$pprgen" "$pprsolve"; do
  command -v "$tool" >/dev/null || { echo "tjp-match: $tool is missing" >&2; exit 2; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Label, pprgen options, root cycle time and time unit (none: -) of each
# measured set.
fs=linked,other,extra,extraB,linkedA,otherA,otherValue
ss=linkedB,otherB,start
every=linked,linkedA,linkedB,other,otherValue,otherA,otherB,start,end,cycle,extra,extraB
sets=(
  "finish-to-start|--families $fs|-|-"
  "start-to-start|--families $ss|-|-"
  "finish-to-start and start-to-start|--families $fs,$ss|-|-"
  "the same, in minutes|--families $fs,$ss|-|min"
  "the same, in seconds|--families $fs,$ss|-|s"
  "the same, a quarter of them from systems|--families $fs,$ss --system-links 1|-|-"
  "end together|--families end|-|-"
  "cycle, root cycle time 4|--families cycle|4|-"
  "cycle, no root cycle time|--families cycle|-|-"
  "every family, root cycle time 4|--families $every|4|-"
  "every family, a quarter from systems, cycle time 4|--families $every --system-links 1|4|-"
)

# Rows of one plant that tj3 places as we do: prints "matched rows".
compare_plant() {
  local model=$1 unit_minutes=$2
  "$pprsolve" solve "$model" --format json 2>/dev/null |
    jq -r '.rows[] | [(.path | join(".")), .start, .end] | @tsv' >"$scratch/ours.tsv"
  awk -F'\t' -v um="$unit_minutes" '
    function grid(units) { return int(units * um / 5 + 0.5 + 1e-9) * 5 }
    function days(y, m, d) {  # days since 1970-01-01 of a civil date
      y -= m <= 2; era = int(y / 400); yoe = y - era * 400
      doy = int((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5) + d - 1
      return era * 146097 + yoe * 365 + int(yoe / 4) - int(yoe / 100) + doy - 719468
    }
    function minutes(text,   d) {  # "YYYY-MM-DD-HH:MM" to minutes since 2024-01-01
      split(text, d, /[-:]/)
      return (days(d[1] + 0, d[2] + 0, d[3] + 0) - days(2024, 1, 1)) * 1440 + d[4] * 60 + d[5]
    }
    FNR == NR { id = $1; gsub(/[^A-Za-z0-9_.]/, "_", id); start[id] = $2; end[id] = $3; next }
    FNR > 1 {
      gsub(/"/, ""); split($0, f, ";")
      if (f[1] in start) {
        rows++
        if (minutes(f[2]) == grid(start[f[1]]) && minutes(f[3]) == grid(end[f[1]])) matched++
      }
    }
    END { print matched + 0, rows + 0 }' "$scratch/ours.tsv" "$scratch/out/times.csv"
}

echo "| Links drawn from | Plants solved | Rows at our times | Plants tj3 can express | Their rows at our times |"
echo "|---|---:|---:|---:|---:|"
for entry in "${sets[@]}"; do
  IFS='|' read -r label options cycle unit <<<"$entry"
  case $unit in s) unit_minutes=0.016666666666666666 ;; min) unit_minutes=1 ;; *) unit_minutes=60 ;; esac
  total=0 matched=0 solved=0 expressible=0 exp_total=0 exp_matched=0
  for seed in $(seq 1 "$seeds"); do
    model=$scratch/plant.json
    # shellcheck disable=SC2086  # the options are words
    "$pprgen" plain --systems 3 --operations 8 --links 3 --seed "$seed" $options >"$scratch/raw.json"
    jq --arg cycle "$cycle" --arg unit "$unit" '
      (if $cycle != "-" then .root.cycleTime = ($cycle | tonumber) else . end) |
      (if $unit != "-" then .timeUnit = $unit else . end)' "$scratch/raw.json" >"$model"
    # A link from an ancestor's end closes a loop: such a plant does not solve.
    "$pprsolve" solve "$model" --format json >/dev/null 2>&1 || continue
    solved=$((solved + 1))
    "$pprsolve" solve "$model" --format tjp >"$scratch/plan.tjp" 2>"$scratch/warnings"
    printf 'taskreport "times" {\n  formats csv\n  columns id, start, end\n  timeformat "%%Y-%%m-%%d-%%H:%%M"\n}\n' \
      >>"$scratch/plan.tjp"
    rm -rf "$scratch/out" && mkdir "$scratch/out"
    tj3 --silent --no-color -o "$scratch/out" "$scratch/plan.tjp" >/dev/null 2>&1 || {
      echo "tjp-match: tj3 refused seed $seed ($label)" >&2
      continue
    }
    read -r good rows < <(compare_plant "$model" "$unit_minutes")
    total=$((total + rows)) matched=$((matched + good))
    if ! grep -q "not scheduled" "$scratch/warnings"; then
      expressible=$((expressible + 1))
      exp_total=$((exp_total + rows)) exp_matched=$((exp_matched + good))
    fi
  done
  awk -v l="$label" -v s="$solved" -v t=$total -v m=$matched -v e=$expressible -v et=$exp_total \
    -v em=$exp_matched 'BEGIN {
      printf "| %s | %d | %d of %d (%.1f%%) | %d | %d of %d (%.1f%%) |\n", l, s, m, t,
             t ? 100 * m / t : 0, e, em, et, et ? 100 * em / et : 0 }'
done
