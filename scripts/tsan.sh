#!/usr/bin/env bash
# Builds, with the thread sanitizer, only what the concurrency tests need
# (tests/concurrency: two threads solving a model each, every way), in
# build-tsan/, and runs them. Any data race the sanitizer sees fails them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-tsan -DPPR_WERROR=ON -DPPR_TSAN=ON -DPPR_TOOL=OFF -DPPR_EXAMPLES=OFF \
  -DPPR_DOCS=OFF -DPPR_INSTALL=OFF
cmake --build build-tsan -j "$(nproc)" --target concurrency_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir build-tsan --output-on-failure --no-tests=error -R '^ConcurrentSolve\.'
