#!/usr/bin/env bash
# The folders of the library and of the tool are layers. A folder uses its
# own code and that of the folders it stands on, never a folder above it:
#
#   library:  services/ -> strategies/product_flow/ -> strategies/ -> model/ -> frame/
#   tool:     cli/ -> commands/ -> analysis/, formats/, charts/ -> read/ -> support/
#             (formats/ and charts/ show analysis/'s reports, and a
#             format may hold a chart; analysis/ knows neither, and no
#             chart knows a format)
#
# Two checks:
#  - includes: every include of a layered header names its folder
#    ("model/TEVPPRNavigation.h", "read/GanttView.h") and only a folder the
#    file may use; frame/ and the exported services headers are installed
#    flat, so they include no library folder at all. An indented or spaced
#    `#  include` counts as well.
#  - symbols (with --objects LIST, a file of object paths): each folder's
#    objects may leave undefined only what they may use, so that a call up
#    through a forward declaration shows too. A symbol's home is the folder
#    whose object defines it strongly (inline functions and templates are
#    defined weakly wherever they are used, and are left to the includes).
#
# Usage: check-layers.sh [--root DIR] [--objects LIST]
# Exit status 1, with one line per crossing, when a file breaks the rule.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
objects=""
while (($# > 0)); do
  case $1 in
    --root) root=$2; shift 2 ;;
    --objects) objects=$2; shift 2 ;;
    *) echo "usage: $0 [--root DIR] [--objects LIST]" >&2; exit 2 ;;
  esac
done
cd "$root"

# Each layered folder and the folders it may use besides itself. The tool
# stands on the library's exported face (services/, frame/), whose headers
# it includes by their bare names, as a host does.
face="services frame"
declare -A uses=(
  [frame]=""
  [model]="frame"
  [strategies]="model frame"
  [strategies/product_flow]="strategies model frame"
  [services]="strategies/product_flow strategies model frame"
  [tool/support]=""
  [tool/read]="tool/support $face"
  [tool/analysis]="tool/read tool/support $face"
  [tool/formats]="tool/charts tool/analysis tool/read tool/support $face"
  [tool/charts]="tool/analysis tool/read tool/support $face"
  [tool/commands]="tool/analysis tool/formats tool/charts tool/read tool/support $face"
  [tool/cli]="tool/commands tool/analysis tool/formats tool/charts tool/read tool/support $face"
)
library_folders=(model strategies strategies/product_flow services)
tool_folders=(tool/support tool/read tool/analysis tool/formats tool/charts tool/commands tool/cli)

may_use() {  # folder used
  [[ $1 == "$2" || " ${uses[$1]} " == *" $2 "* ]]
}

# The folder an include names: "model" for "model/X.h" in the library, and
# "tool/read" for "read/X.h" in the tool; "" for any other include.
named_folder() {  # file included
  local prefix=${2%%/*}
  [[ $2 == */* ]] || return 0
  if [[ $2 == strategies/product_flow/* ]]; then
    echo strategies/product_flow
  elif [[ $1 == tool/* ]]; then
    [[ -n ${uses[tool/$prefix]+set} ]] && echo "tool/$prefix"
  else
    [[ -n ${uses[$prefix]+set} && $prefix != frame ]] && echo "$prefix"
  fi
  return 0
}

# Every layered header by its bare name, with its folder.
declare -A home
for folder in "${library_folders[@]}" "${tool_folders[@]}"; do
  for header in "$folder"/*.h; do
    [[ -e $header ]] && home[$(basename "$header")]=$folder
  done
done

status=0
check_includes() {  # folder
  local folder=$1 file line included name target flat
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [[ -e $file ]] || continue
    # Installed flat: frame/ and the exported services headers.
    flat=0
    [[ $folder == frame || ($folder == services && $file == *.h) ]] && flat=1
    while IFS=: read -r line included; do
      name=${included#*\"}
      name=${name%%\"*}
      target=$(named_folder "$file" "$name")
      if [[ -n $target ]]; then
        if ((flat)); then
          echo "$file:$line: an installed header names the folder of \"$name\"; it is installed flat"
          status=1
        elif ! may_use "$folder" "$target"; then
          echo "$file:$line: $folder/ includes $target/, which it may not use (\"$name\")"
          status=1
        fi
      elif [[ $name != */* && -n ${home[$name]:-} ]] && ((!flat)) &&
        ! [[ $folder == tool/* && ${home[$name]} == services ]]; then
        local folder_name=${home[$name]#tool/}
        echo "$file:$line: \"$name\" is a layered header; write \"$folder_name/$name\""
        status=1
      elif [[ $name != */* && -n ${home[$name]:-} ]] && ! may_use "$folder" "${home[$name]}"; then
        echo "$file:$line: $folder/ includes \"$name\" of ${home[$name]}/, which it may not use"
        status=1
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done
}
for folder in frame "${library_folders[@]}" "${tool_folders[@]}"; do
  [[ -d $folder ]] && check_includes "$folder"
done

# The layered folder an object was compiled from: CMake names it after the
# source, below the target's folder ("pprsolve_core.dir/read/X.cpp.o",
# "ppr_model.dir/__/model/X.cpp.o", "ppr_frame.dir/X.cpp.o").
object_folder() {
  local path=$1 target rest
  target=${path%.dir/*}
  target=${target##*/}
  rest=${path##*.dir/}
  rest=${rest#__/}
  case $target in
    ppr_frame) echo frame ;;
    pprsolve_core | pprsolve) [[ $rest == */* ]] && echo "tool/${rest%%/*}" ;;
    ppr_model) echo model ;;
    ppr_strategies) echo strategies ;;
    ppr_product_flow) echo strategies/product_flow ;;
    ppr_services) echo services ;;
  esac
  return 0
}

check_symbols() {
  local symbols object folder
  symbols=$(mktemp)
  trap 'rm -f "$symbols"' RETURN
  # One line per symbol: "D folder object symbol" for a strong definition,
  # "U folder object symbol" for an undefined one.
  while IFS= read -r object; do
    [[ -n $object ]] || continue
    folder=$(object_folder "$object")
    [[ -n $folder && -n ${uses[$folder]+set} ]] || continue
    nm -g --defined-only "$object" |
      awk -v f="$folder" -v o="$object" '$2 ~ /^[TDBR]$/ {print "D", f, o, $3}' >>"$symbols"
    nm -u "$object" | awk -v f="$folder" -v o="$object" '{print "U", f, o, $NF}' >>"$symbols"
  done <"$objects"

  local allowed=""
  for folder in "${!uses[@]}"; do
    allowed+="$folder:$folder ${uses[$folder]};"
  done
  local crossings
  crossings=$(awk -v allowed="$allowed" '
    BEGIN {
      n = split(allowed, entries, ";")
      for (i = 1; i <= n; i++) {
        if (entries[i] == "") continue
        split(entries[i], parts, ":")
        m = split(parts[2], used, " ")
        for (j = 1; j <= m; j++) may[parts[1], used[j]] = 1
      }
    }
    $1 == "D" { home[$4] = $2 }
    $1 == "U" { wanted[++count] = $2 " " $3 " " $4 }
    END {
      for (i = 1; i <= count; i++) {
        split(wanted[i], w, " ")
        if (!(w[3] in home)) continue
        if ((w[1], home[w[3]]) in may) continue
        print w[2] "\t" w[1] "\t" home[w[3]] "\t" w[3]
      }
    }' "$symbols")
  if [[ -n $crossings ]]; then
    while IFS=$'\t' read -r object folder target symbol; do
      echo "$object: $folder/ calls $(echo "$symbol" | c++filt) of $target/, which it may not use"
    done <<<"$crossings"
    status=1
  fi
}
if [[ -n $objects ]]; then
  check_symbols
fi

if ((status == 0)); then
  echo "layers: services -> strategies/product_flow -> strategies -> model -> frame;" \
    "cli -> commands ->" \
    "analysis / formats / charts -> read -> support${objects:+; includes and symbols}"
fi
exit "$status"
