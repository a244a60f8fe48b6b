#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing (tj3:
# the tool tests let TaskJuggler schedule the `--format tjp` export).
# `bash scripts/deps.sh package` also installs what the package checks need
# (tests/package/run.sh: Doxygen for the API reference, pkg-config), and
# `bash scripts/deps.sh fuzz` clang and its libFuzzer runtime (scripts/fuzz.sh),
# `bash scripts/deps.sh clang` clang alone (scripts/clang-build.sh). Only
# what is missing is installed, and the script says what that is.
# It also installs Chromium and runs `npm ci` for the browser tests.
set -euo pipefail
packages=(cmake g++ make libgtest-dev libgmock-dev nlohmann-json3-dev libcli11-dev librsvg2-bin
          libbenchmark-dev libboost-graph-dev tj3 rapidjson-dev)
# The MS Project XML checks: xmllint (our subset schema), xsltproc and
# Planner's importer stylesheet (tests/tool/MspdiExportTest.cpp).
packages+=(libxml2-utils xsltproc planner-data)
# The browser tests (tests/browser) drive Debian's Chromium with Node.js; a
# Node.js that came with the machine brings its own npm.
packages+=(chromium)
command -v node > /dev/null || packages+=(nodejs)
command -v npm > /dev/null || packages+=(npm)
if [ "${1:-}" = "package" ]; then
  packages+=(doxygen pkg-config binutils)
fi
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi
if [ "${1:-}" = "clang" ]; then
  packages+=(clang)
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "deps.sh: installing ${missing[*]}"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}" ||
    { $sudo_cmd apt-get update && $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"; }
fi
# The browser tests' own packages, as their lock file pins them.
browser_tests="$(dirname "$0")/../tests/browser"
if [ ! "$browser_tests/node_modules/.package-lock.json" -nt "$browser_tests/package-lock.json" ]; then
  (cd "$browser_tests" && npm ci --no-audit --no-fund)
fi
