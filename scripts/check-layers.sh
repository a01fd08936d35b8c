#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own. The core's areas, from the
# bottom up: workspace, port, formula, stats, files, calc, app, windows, report; an area may
# include its own headers and those of the areas below it, and never a Qt header. Above the core, render/
# draws with QtGui and knows nothing of the windows, ui/ may use render/ and the core, and the
# command line uses the core only, except for its charts/ (built only with the desktop program),
# which draw the report's charts with render/.
set -euo pipefail
# The tree checked is the project's own, or the one given.
cd "${1:-$(dirname "$0")/..}"
core_areas=(workspace port formula stats files calc app windows report)

rank_of() {
  local i
  for i in "${!core_areas[@]}"; do
    [ "${core_areas[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

faults=()
check_file() { # file, highest allowed core rank, allowed non-core dirs (space separated), qt allowed
  local file=$1 max_rank=$2 allowed=$3 qt=$4 line target rank
  while IFS= read -r line; do
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^/\"]+)/ ]]; then
      target=${BASH_REMATCH[1]}
      rank=$(rank_of "$target")
      if [ "$rank" -ge 0 ]; then
        [ "$rank" -le "$max_rank" ] || faults+=("$file: $line")
      elif [[ " $allowed " != *" $target "* ]]; then
        faults+=("$file: $line")
      fi
    elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<Q ]]; then
      [ "$qt" = yes ] || faults+=("$file: $line")
    fi
  done <"$file"
}

sources() { [ -d "$1" ] && find "$1" -name '*.cpp' -o -name '*.h' | sort || true; }

top=$((${#core_areas[@]} - 1))
for area in "${core_areas[@]}"; do
  while IFS= read -r f; do
    [ -n "$f" ] && check_file "$f" "$(rank_of "$area")" "" no
  done < <(sources "src/core/$area")
done
while IFS= read -r f; do
  [ -n "$f" ] && check_file "$f" "$top" "render" yes
done < <(sources src/render)
while IFS= read -r f; do
  [ -n "$f" ] && check_file "$f" "$top" "render ui" yes
done < <(sources src/ui)
while IFS= read -r f; do
  case $f in
    src/cli/charts/*) check_file "$f" "$top" "render cli" yes ;;
    ?*) check_file "$f" "$top" "cli" no ;;
  esac
done < <(sources src/cli)
# The build's own tools use the core only.
while IFS= read -r f; do
  [ -n "$f" ] && check_file "$f" "$top" "" no
done < <(sources src/tools)

# A folder under src/core that is not in the list above would escape the check.
for dir in src/core/*/; do
  name=$(basename "$dir")
  [ "$(rank_of "$name")" -ge 0 ] || faults+=("$dir: an area the layer check does not know")
done

if [ ${#faults[@]} -gt 0 ]; then
  printf 'include points up a layer: %s\n' "${faults[@]}"
  exit 1
fi
echo "layers: every include points down"
