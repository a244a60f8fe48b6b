#!/usr/bin/env bash
# CI: each fuzz harness for a bounded time, after the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "+ bash scripts/fuzz.sh 60"
bash scripts/fuzz.sh 60
