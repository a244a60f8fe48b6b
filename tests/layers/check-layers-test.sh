#!/usr/bin/env bash
# The layer check finds what it is there to find: an upward include (also
# an indented one), a library folder named in a flat header, and a call up
# through a forward declaration, which no include shows. Each case runs the
# check on a small tree of its own; a clean tree passes.
# Usage: check-layers-test.sh PATH/TO/check-layers.sh
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS TEXT ARGS...: the check exits with STATUS and, for 1, says TEXT.
expect() {
  local status=$1 text=$2 got=0 output
  shift 2
  output=$(bash "$check" "$@" 2>&1) || got=$?
  if [[ $got != "$status" || ($status == 1 && $output != *"$text"*) ]]; then
    echo "FAIL: check-layers.sh $* gave $got, wanted $status ($text):"
    echo "$output"
    failures=$((failures + 1))
  fi
}

# A tree with one file that includes `line`.
tree() {  # name file line
  local root=$work/$1
  mkdir -p "$root/tool/commands" "$root/tool/read" "$root/frame" "$root/model"
  echo '#pragma once' >"$root/tool/commands/Run.h"
  echo '#pragma once' >"$root/tool/read/View.h"
  echo '#pragma once' >"$root/model/Steps.h"
  printf '%s\n' "$3" >"$root/$2"
  echo "$root"
}

expect 0 "" --root "$(tree clean tool/commands/Run.cpp '#include "read/View.h"')"
expect 1 'tool/read/ includes tool/commands/' \
  --root "$(tree upward tool/read/View.cpp '#include "commands/Run.h"')"
expect 1 'tool/read/ includes tool/commands/' \
  --root "$(tree indented tool/read/View.cpp '  #  include "commands/Run.h"')"
expect 1 'write "read/View.h"' --root "$(tree bare tool/commands/Run.cpp '#include "View.h"')"
expect 1 'installed flat' --root "$(tree flat frame/Face.h '#include "model/Steps.h"')"

# Objects laid out as CMake lays them out, and the list the build writes.
objects() {  # name low-source high-source
  local dir=$work/$1/build/pprsolve_core.dir
  mkdir -p "$dir/read" "$dir/commands"
  printf '%s\n' "$2" >"$work/$1/low.cpp"
  printf '%s\n' "$3" >"$work/$1/high.cpp"
  c++ -c "$work/$1/low.cpp" -o "$dir/read/View.cpp.o"
  c++ -c "$work/$1/high.cpp" -o "$dir/commands/Run.cpp.o"
  printf '%s\n' "$dir/read/View.cpp.o" "$dir/commands/Run.cpp.o" >"$work/$1/objects.txt"
  echo "$work/$1/objects.txt"
}
mkdir -p "$work/empty"
expect 0 "" --root "$work/empty" \
  --objects "$(objects down 'int Shown() { return 1; }' 'int Shown(); int Run() { return Shown(); }')"
expect 1 'tool/read/ calls Run() of tool/commands/' --root "$work/empty" \
  --objects "$(objects up 'int Run(); int Shown() { return Run(); }' 'int Run() { return 2; }')"

if ((failures > 0)); then
  exit 1
fi
echo "the layer check finds upward includes and calls"
