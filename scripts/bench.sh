#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all; pass a filter regex to run fewer.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
build="$here/build/bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCREDORA_TESTS=OFF -DCREDORA_BENCH=ON >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
filter="${1:-.}"
for b in $(find "$build/bench" -type f -executable -name 'bench_*' | sort); do
  name="$(basename "$b")"
  [[ "$name" =~ $filter ]] || continue
  echo "== $name"
  (cd "$(mktemp -d)" && "$b")
done
