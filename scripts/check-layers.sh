#!/usr/bin/env bash
# The library's folders are layers: services/ above strategies/ above
# model/. A file includes its own folder or a lower one, never a higher
# one, and every include of a library header names its folder
# ("model/TEVPPRNavigation.h"). The exported services headers are
# installed flat, so they include no library folder at all.
# Exit status 1, with one line per crossing, when a file breaks the rule.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(model strategies services)  # lowest first
rank() {
  local i
  for i in "${!layers[@]}"; do
    if [[ ${layers[$i]} == "$1" ]]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

# Every header of the library, by its bare name, with its folder.
declare -A home
for folder in "${layers[@]}"; do
  for header in "$folder"/*.h; do
    home[$(basename "$header")]=$folder
  done
done

status=0
for folder in "${layers[@]}"; do
  own=$(rank "$folder")
  for file in "$folder"/*.h "$folder"/*.cpp; do
    while IFS=: read -r line included; do
      name=${included#*\"}
      name=${name%\"*}
      case $name in
        */*)
          target=${name%%/*}
          target_rank=$(rank "$target")
          ((target_rank < 0)) && continue
          if ((target_rank > own)); then
            echo "$file:$line: $folder/ includes the higher layer $target/ (\"$name\")"
            status=1
          elif [[ $folder == services && $file == *.h ]]; then
            echo "$file:$line: an exported header includes \"$name\"; it is installed flat"
            status=1
          fi
          ;;
        *)
          if [[ -n ${home[$name]:-} && ! ($folder == services && $file == *.h) ]]; then
            echo "$file:$line: \"$name\" is a library header; write \"${home[$name]}/$name\""
            status=1
          fi
          ;;
      esac
    done < <(grep -n '^#include "' "$file" || true)
  done
done
if ((status == 0)); then
  echo "layers: services -> strategies -> model, every include named by its folder"
fi
exit "$status"
