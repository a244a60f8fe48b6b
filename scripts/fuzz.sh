#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang in build-fuzz/ and runs each of
# them, all at once, for SECONDS (default 60). Inputs found on the way go to
# build-fuzz/corpus/<harness>/ (the seed corpus in tests/fuzz/corpus/ stays
# as it is); a crash, hang (10 s), leak or out-of-memory (2 GiB) input goes
# to build-fuzz/artifacts/<harness>/ and makes the script fail.
#
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=build-fuzz

bash scripts/deps.sh fuzz

cmake -S . -B "$build_dir" -DPPR_FUZZ=ON -DPPR_TESTS=OFF -DPPR_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
harnesses=(model_loader solve_all benchmark_readers)
cmake --build "$build_dir" -j "$(nproc)" --target "${harnesses[@]/#/fuzz_}"

# Longest input per harness: every seed fits; a solve of a larger model
# only slows the search down.
declare -A max_len=([model_loader]=8192 [solve_all]=4096 [benchmark_readers]=4096)
declare -A dict=([model_loader]=model.dict [solve_all]=model.dict [benchmark_readers]=balancing.dict)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for harness in "${harnesses[@]}"; do
  corpus="$build_dir/corpus/$harness"
  artifacts="$build_dir/artifacts/$harness"
  mkdir -p "$corpus" "$artifacts"
  echo "+ fuzz_$harness for ${seconds}s (log: $build_dir/fuzz-$harness.log)"
  "$build_dir/bin/fuzz_$harness" -max_total_time="$seconds" -max_len="${max_len[$harness]}" \
    -timeout=10 -rss_limit_mb=2048 -dict=tests/fuzz/${dict[$harness]} -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "tests/fuzz/corpus/$harness" \
    >"$build_dir/fuzz-$harness.log" 2>&1 &
  pids+=($!)
done
status=0
for index in "${!harnesses[@]}"; do
  harness=${harnesses[$index]}
  if wait "${pids[$index]}"; then
    echo "fuzz_$harness: clean ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
      "$build_dir/fuzz-$harness.log" | grep -o '[0-9]*$') runs)"
  else
    status=1
    echo "fuzz_$harness: FAILED; the end of its log:"
    tail -n 60 "$build_dir/fuzz-$harness.log"
    ls -l "$build_dir/artifacts/$harness/"
  fi
done
exit "$status"
