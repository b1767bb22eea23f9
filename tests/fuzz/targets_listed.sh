#!/usr/bin/env bash
# Fails, naming them, when a fuzz target's source (fuzz/fuzz_*.cpp) or seed folder
# (fuzz/seeds/<name>/) is not among the targets given, those of fuzz/targets.cmake: a fuzzer
# left out there is neither built by scripts/fuzz.sh nor replayed by the tests.
set -euo pipefail
fuzz="$1"
shift
listed=" $* "
missing=()
for path in "$fuzz"/fuzz_*.cpp "$fuzz"/seeds/*/; do
  [ -e "$path" ] || continue
  name="$(basename "$path" .cpp)"
  [[ "$listed" == *" $name "* ]] || missing+=("${path#"$fuzz"/}")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Not in fuzz/targets.cmake:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
