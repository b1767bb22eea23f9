#!/usr/bin/env bash
# Fails, naming file and line, when the program's code converts numbers, dates or times through
# a routine that follows the process's locale. The toolkit switches the C library to the user's
# locale at start, so such a routine writes "9,5" on one machine and "9.5" on the next; the
# program's figures must read the same everywhere (std::to_chars/from_chars, explicit "C"
# locale objects such as strtold_l, QString::number and QString::arg without %L serve).
# Tests, benchmarks, fuzzers and tools are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each: a pattern (extended regular expression), then why it is refused.
rules=(
  '\b(strto(d|f|ld)|atof|s?scanf|fscanf)[[:space:]]*\(' 'C library conversion that follows the locale'
  '\b(strftime|strptime|strfmon|localeconv|nl_langinfo|setlocale)[[:space:]]*\(' 'C library routine that follows the locale'
  'printf[[:space:]]*\(.*%[-+ #0-9.*]*(L|l|ll)?[aAeEfFgG]' 'printf of a floating value writes the locale'"'"'s decimal mark'
  "printf[[:space:]]*\\(.*%[-+ #0-9.*]*'" 'printf grouping follows the locale'
  'std::(sto(f|d|ld)|put_time|get_time|locale)\b' 'C++ conversion that follows a locale'
  'std::to_string[[:space:]]*\([^)]*(\.[0-9]|[0-9][eE][-+]?[0-9]|\b(double|float)\b)' 'std::to_string of a floating value follows the locale'
  '\.imbue[[:space:]]*\(' 'a stream given a locale'
  'QLocale(::system[[:space:]]*\(|[[:space:]]*\(\)|[[:space:]]+[A-Za-z_]+[[:space:]]*[;{(])' 'the toolkit'"'"'s user locale'
  '%L[0-9]' 'a localised argument of QString::arg'
  'toCurrencyString|toPercentString' 'the toolkit'"'"'s localised numbers'
)
exempt='^(tests|bench|fuzz|tools)/'

mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -Ev "$exempt")
[ ${#files[@]} -gt 0 ] || { echo "check_locale: no tracked sources found"; exit 1; }
problems=()
for ((i = 0; i < ${#rules[@]}; i += 2)); do
  pattern="${rules[i]}"
  why="${rules[i + 1]}"
  # grep ends with 1 when nothing matches (good) and 2 on a bad pattern or file (a fault here).
  status=0
  hits="$(grep -nE "$pattern" "${files[@]}")" || status=$?
  [ "$status" -le 1 ] || { echo "check_locale: grep failed on: $pattern"; exit 1; }
  while IFS= read -r hit; do
    [ -n "$hit" ] && problems+=("$hit  <- $why")
  done <<<"$hits"
done

if [ ${#problems[@]} -gt 0 ]; then
  echo "Conversions that follow the process's locale:"
  printf '  %s\n' "${problems[@]}"
  exit 1
fi
