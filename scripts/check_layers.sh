#!/usr/bin/env bash
# Fails, naming file and include, when a folder includes one it may not: the layers point one
# way (convert <- store <- tasks/documents <- app; platform below everything windowed), and the
# exact, fuzzable core (convert/, store/, documents/ without documents/host/) has no Qt in it.
# A new folder of program sources must be placed in the table below before it passes.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder | the folders it may include besides itself | "qt" when it may include Qt
layers=(
  "convert||"
  "store|convert|"
  "documents|convert store|"
  "platform|convert|qt"
  "resources|convert platform|qt"
  "menulook|convert platform|qt"
  "preview|convert platform menulook|qt"
  "documents/host|convert store platform resources menulook preview documents|qt"
  "tasks|convert store platform resources documents|qt"
  "app|convert store platform resources menulook preview documents documents/host tasks|qt"
)
# Tests, benchmarks, fuzzers and tools may reach into any layer.
exempt=(tests bench fuzz tools)

declare -A allowed qt
for row in "${layers[@]}"; do
  IFS='|' read -r folder uses mayQt <<<"$row"
  allowed[$folder]=" $folder $uses "
  qt[$folder]="$mayQt"
done

# Sets `found` to the layer of a path: the longest folder in the table that holds it ("" when
# none does).
layer_of() {
  local folder
  found=""
  for folder in "${!allowed[@]}"; do
    if [[ "$1" == "$folder/"* && ${#folder} -gt ${#found} ]]; then found="$folder"; fi
  done
}

problems=()
while IFS= read -r file; do
  top="${file%%/*}"
  [[ "$file" == */* ]] || continue
  [[ " ${exempt[*]} " == *" $top "* ]] && continue
  layer_of "$file"
  layer="$found"
  if [ -z "$layer" ]; then
    problems+=("$file: its folder is not in the layer table of scripts/check_layers.sh")
    continue
  fi
  # A failing sed stops the script here (set -e), rather than passing the file unread.
  includes="$(sed -n 's,^[[:space:]]*#[[:space:]]*include[[:space:]]*\(<Q[^>]*>\|<qpa/[^>]*>\|"[^"]*"\).*,\1,p' "$file")"
  while IFS= read -r include; do
    [ -n "$include" ] || continue
    if [[ "$include" == \<* ]]; then
      if [ -z "${qt[$layer]}" ]; then problems+=("$file: includes Qt $include ($layer/ is std only)"); fi
      continue
    fi
    target="${include//\"/}"
    [[ "$target" == */* ]] || continue  # a header beside the file
    layer_of "$target"
    targetLayer="$found"
    if [ -z "$targetLayer" ]; then
      problems+=("$file: includes $target, which is in no layer")
    elif [[ "${allowed[$layer]}" != *" $targetLayer "* ]]; then
      problems+=("$file: includes $target ($layer/ may include only:${allowed[$layer]})")
    fi
  done <<<"$includes"
done <<<"$(git ls-files '*.cpp' '*.h')"

if [ ${#problems[@]} -gt 0 ]; then
  echo "Includes against the direction of the layers:"
  printf '  %s\n' "${problems[@]}"
  exit 1
fi
