# The commands the pipeline benchmarks time on each plant, sourced by
# run-pipeline.sh and run-growth.sh. LAST stands for the plant's last
# object (the end of its last chain).
# shellcheck disable=SC2034
commands=(
  "solve --format csv"
  "solve --format json"
  "solve --format table"
  "solve --mode system-zero --format json"
  "solve --mode system-zero-wrap --format json"
  "solve --mode product-flow --format json"
  "happy-path --format json"
  "configs --format json"
  "check"
  "balance --format json"
  "why LAST"
)
