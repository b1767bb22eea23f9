#!/usr/bin/env bash
# What CI runs. Checks the sources (format, the direction of includes between folders, number
# conversions that follow the locale), builds the test build (AddressSanitizer +
# UndefinedBehaviorSanitizer, leak detection on) and runs every test headless, the fuzzers'
# seed corpora included; then builds the tests in Release, as users get the program, and runs
# them all again under a decimal-comma locale (de_DE.UTF-8). Arguments go to both ctest runs
# (e.g. -R Amount).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/check_format.sh"
"$here/scripts/check_layers.sh"
"$here/scripts/check_locale.sh"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
jobs="$(nproc)"

build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCREDORA_SANITIZE=ON -DCREDORA_TESTS=ON >/dev/null
cmake --build "$build"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}" \
  ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"

release="$here/build/release-tests"
cmake -S "$here" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCREDORA_TESTS=ON >/dev/null
cmake --build "$release"
LC_ALL=de_DE.UTF-8 ctest --test-dir "$release" --output-on-failure -j"$jobs" "$@"
