#!/usr/bin/env bash
# Saves a PNG of every dialog (the main dialog, each task dialog, the About box and the print
# preview of an invoice) into shots/ (ignored by git) or the folder given, rendered offscreen
# with the real dialogs and sample data, for a look before a dialog is called done.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCREDORA_TESTS=OFF >/dev/null
cmake --build "$build" --target credora_shots
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
"$build/tools/credora_shots" "${1:-$here/shots}"
