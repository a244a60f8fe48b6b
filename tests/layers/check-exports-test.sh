#!/usr/bin/env bash
# The export check finds what it is there to find: a global helper outside
# the helper namespace, as a function and as a class. An archive of
# framework names, the named functions, helpers in the namespace and
# standard-library instantiations passes.
# Usage: check-exports-test.sh PATH/TO/check-exports.sh C++-COMPILER
set -euo pipefail
check=$1
compiler=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# archive NAME SOURCE: compiles SOURCE into NAME.a and prints its path.
archive() {
  printf '%s\n' "$2" >"$work/$1.cpp"
  "$compiler" -std=c++17 -c "$work/$1.cpp" -o "$work/$1.o"
  ar rcs "$work/$1.a" "$work/$1.o"
  echo "$work/$1.a"
}

# expect STATUS TEXT ARCHIVE: the check exits with STATUS and, for 1, says TEXT.
expect() {
  local status=$1 text=$2 got=0 output
  output=$(bash "$check" "$3" 2>&1) || got=$?
  if [[ $got != "$status" || ($status == 1 && $output != *"$text"*) ]]; then
    echo "FAIL: check-exports.sh $3 gave $got, wanted $status ($text):"
    echo "$output"
    failures=$((failures + 1))
  fi
}

clean='#include <vector>
struct TEVPPRSample { virtual ~TEVPPRSample(); int Value(); };
TEVPPRSample::~TEVPPRSample() {}
int TEVPPRSample::Value() { std::vector<int> v; v.push_back(1); return v[0]; }
void ZORSampleCall() {}
int ComputeSystemIntervals(int x) { return x; }
namespace pprsolve_detail {
struct Walk { virtual ~Walk(); };
Walk::~Walk() {}
int CollectSample(int x) { return x; }
}  // namespace pprsolve_detail'

expect 0 "" "$(archive clean "$clean")"
expect 1 'PlantedHelper(int) is global outside pprsolve_detail' \
  "$(archive function "$clean
int PlantedHelper(int x) { return x + 1; }")"
expect 1 'PlantedIndex::Find() is global outside pprsolve_detail' \
  "$(archive class "$clean
struct PlantedIndex { int Find(); };
int PlantedIndex::Find() { return 2; }")"

if ((failures > 0)); then exit 1; fi
echo "check-exports-test: all cases as expected"
