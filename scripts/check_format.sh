#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ source is not as clang-format (with the project's
# .clang-format) would write it. Mend with: clang-format -i <files>
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "check_format: no tracked sources found"; exit 1; }
# One run for all files; each file that needs changes is named in its warnings.
report="$(clang-format --dry-run -Werror "${files[@]}" 2>&1 >/dev/null || true)"
mapfile -t unformatted < <(printf '%s\n' "$report" | sed -n 's/^\([^:]*\.\(cpp\|h\)\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format asks (clang-format -i <file>):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
if [ -n "$report" ]; then
  # clang-format failed in a way that names no file (a bad .clang-format, a missing tool).
  printf '%s\n' "$report"
  exit 1
fi
