#!/usr/bin/env bash
# Lists every global symbol that a static library (libpprsolve.a) defines
# outside its helper namespace, pprsolve_detail, and fails on any that is
# neither a framework name (TEV..., ZOR..., VARNOK_..., their IID_...) nor
# one of the free functions named below: the part of the face that a host
# linking the archive in sees and may call. A new helper belongs in
# pprsolve_detail; a new named function of the face belongs in this list.
# Template code of the standard library that the compiler instantiates
# (std::, __gnu_cxx::) and the compiler's own symbols are left out.
# Usage: check-exports.sh PATH/TO/libpprsolve.a
set -euo pipefail
archive=${1:?usage: check-exports.sh PATH/TO/libpprsolve.a}

named_functions="
AddChildSystems AddCycleTimeConstraints AddDriftingConstraints
AddSiblingPrecedences ApplyConfigurationToSolver ClassifyChildProxies
ClassifySegments CollectCompositeOperations CollectCrossedSystems
CollectDescendantActivities CollectDriftChain CollectDriftedActivities
CollectDriftedObjects CollectLeafActivities CollectLinkClosure
CollectPremiseSystems CollectSubActivities CollectSystemOccurrences
CollectTrailingDriftableOperations CollectUnlinkedOperations
CollectWrapSystems ComputeSystemIntervals CopyOwnLinksToSegment
ExpandSequenceLevels FilterHappyPathItems FindChainEnd FindEarliestSegment
FindLatestSegment FindOwningSystem FindSequenceStarts GetDriftedChildren
HasPlacedSegment IsUnlinkedInSystem OrderChildrenAsChain PlaceChildSegments
PlaceDriftingOperations PlaceOperationSegments PostTreatTrackRow
PrepareDriftingObjects RecordSolvedTimes RedirectIncomingLinks
ReleaseValueLists RelinkDriftedObjects ResetStartOffsets ResetWrapObjects
RetimePathItems SequenceChildOperations SequencePremiseOperations
SetSystemEndsFromChildren SetWrapSegments ShiftSystemsToZero
SortByStartTime TimeWrapSystems TreatDriftingOperations TreatSystemLinks
UpdateTimesFromChildren WalkChainBackwards"

# The outermost scope of each strong global definition (type letter T, D,
# B, R or u), one a line. Weak ones (W, V) are left out: they are inline
# functions and template instances that every unit including a header
# makes its own copy of, the platform's (IgnoreResult, ProcessTypeOf) as
# much as ours, and an unoptimised build keeps many of them.
# "void std::vector<...>::f(...)" gives "std", "DriftChainJumps::Find()"
# gives "DriftChainJumps".
scopes=$(nm -C --defined-only "$archive" | awk '
  NF >= 3 && $2 ~ /^[TDBRu]$/ {
    sub(/^[^ ]* [^ ] /, "")
    sub(/^(typeinfo name for|typeinfo for|vtable for|VTT for|construction vtable for|guard variable for|non-virtual thunk to|virtual thunk to) /, "")
    # The qualified name is the last word before the parameters, outside
    # template brackets (a function template keeps its return type in front).
    head = ""; depth = 0; word = ""
    for (i = 1; i <= length($0); i++) {
      c = substr($0, i, 1)
      if (c == "<") depth++
      else if (c == ">") depth--
      else if (depth == 0 && c == "(") break
      else if (depth == 0 && c == " ") { word = ""; continue }
      word = word c
    }
    depth = 0; scope = ""
    for (i = 1; i <= length(word); i++) {
      c = substr(word, i, 1)
      if (c == "<") depth++
      else if (c == ">") depth--
      else if (depth == 0 && c == ":") break
      else if (depth == 0) scope = scope c
    }
    print scope, $0
  }')

failures=0
while read -r scope symbol; do
  case $scope in
    "" | pprsolve_detail | std | __gnu_cxx | __* | DW.ref.*) continue ;;
    TEV* | ZOR* | VARNOK_* | IID_TEV* | IID_ZOR*) continue ;;
  esac
  if [[ " ${named_functions//$'\n'/ } " == *" $scope "* ]]; then continue; fi
  echo "check-exports: $archive: $symbol is global outside pprsolve_detail"
  failures=$((failures + 1))
done <<<"$scopes"

if ((failures > 0)); then
  echo "check-exports: $failures symbol(s): move each helper into namespace pprsolve_detail"
  exit 1
fi
