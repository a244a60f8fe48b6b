#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing (tj3:
# the tool tests let TaskJuggler schedule the `--format tjp` export).
# `bash scripts/deps.sh package` also installs what the package checks need
# (tests/package/run.sh: Doxygen for the API reference, pkg-config), and
# `bash scripts/deps.sh fuzz` clang and its libFuzzer runtime (scripts/fuzz.sh),
# `bash scripts/deps.sh clang` clang alone (scripts/clang-build.sh). Only
# what is missing is installed, and the script says what that is.
set -euo pipefail
packages=(cmake g++ make libgtest-dev libgmock-dev nlohmann-json3-dev libcli11-dev librsvg2-bin
          libbenchmark-dev libboost-graph-dev tj3 rapidjson-dev)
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
