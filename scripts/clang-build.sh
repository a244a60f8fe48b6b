#!/usr/bin/env bash
# Builds everything with clang, warnings as errors, in build-clang/ (a build
# folder of its own: nothing of the GCC build is reused). Build only, no
# tests: it is there for what clang sees and GCC does not, above all a
# dropped HRESULT of a virtual call (-Werror=unused-result with the
# [[nodiscard]] of every HRESULT-returning declaration). A deliberate drop
# is wrapped in IgnoreResult (ZORIgnoreResult.h). The tests are left out:
# their set-up calls drop results freely, and the test suite runs on the
# GCC build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang
build_dir=build-clang
cmake -S . -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ -DPPR_WERROR=ON \
  -DCMAKE_CXX_FLAGS="-Werror=unused-result" -DPPR_TESTS=OFF -DPPR_DOCS=OFF
cmake --build "$build_dir" -j "$(nproc)"
