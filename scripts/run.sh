#!/usr/bin/env bash
# Builds Credora in Release and starts it in the current directory (its data files live there).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCREDORA_TESTS=OFF >/dev/null
cmake --build "$here/build/release"
exec "$here/build/release/app/credora" "$@"
