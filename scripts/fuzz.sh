#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds (default 300).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
seconds="${1:-300}"
filter="${2:-.}"
build="$here/build/fuzz"
CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCREDORA_FUZZ=ON -DCREDORA_GUI=OFF -DCREDORA_TESTS=OFF >/dev/null
cmake --build "$build"
mkdir -p "$here/fuzz-out"
for f in $(find "$build/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' | sort); do
  name="$(basename "$f")"
  [[ "$name" =~ $filter ]] || continue
  corpus="$here/fuzz-out/$name"
  mkdir -p "$corpus"
  seeds="$here/fuzz/seeds/$name"
  echo "== $name for ${seconds}s"
  (cd "$corpus" && "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus" \
     $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1 | grep -E "stat::|Done|ERROR|SUMMARY|crash" || true)
done
