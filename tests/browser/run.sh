#!/usr/bin/env bash
# Runs the browser tests of the HTML report: bash tests/browser/run.sh BIN_DIR OUT_DIR
# (BIN_DIR holds pprsolve and pprgen; pages and screenshots go to OUT_DIR).
# Without Chromium, Node.js or the test folder's packages (`npm ci`, which
# scripts/deps.sh runs) the tests are skipped (exit 77), except in CI,
# where that is a failure.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
missing=""
command -v node > /dev/null || missing=" node"
[ -n "${PPR_CHROMIUM:-}" ] || command -v chromium > /dev/null || missing="$missing chromium"
[ -d "$here/node_modules/playwright-core" ] || missing="$missing playwright-core (npm ci in tests/browser)"
if [ -n "$missing" ]; then
  echo "browser tests: missing:$missing; bash scripts/deps.sh installs them"
  if [ "${CI:-}" = "true" ]; then exit 1; fi
  echo "browser tests skipped"
  exit 77
fi
export PPR_BIN="$1" PPR_SOURCE="$here/../.." PPR_OUT="$2"
mkdir -p "$PPR_OUT"
cd "$here"
exec node --test --test-reporter=spec report.test.mjs
