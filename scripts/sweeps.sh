#!/usr/bin/env bash
# The long sweeps that show the postings all-or-nothing, in a Release build, each printing its
# table and a summary line (not part of ./scripts/test.sh, which runs small versions of them):
#   crash      every posting stopped before each of its file operations, then recovered
#   power      the power cut before each file operation; the disk keeps only what was flushed
#   faults     each file operation failing in turn (EIO, ENOSPC, the disk failing on)
#   strace     the real program driven through its dialogs, killed by strace at each
#              write-class system call on the data folder, then started again and checked
#   strace-faults  the same, with each such call failing once (EIO, ENOSPC)
#   soak       100,000 random postings with the integrity check after each (seed 20061006)
# Give the names of the sweeps to run (default: all). SWEEPS_SOAK="--operations N --seed S ..."
# changes the soak. The in-process sweeps and the soak run in /dev/shm where there is one: they
# judge the files, not the disk (./scripts/bench.sh postings measures the disk's cost).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
missing=()
for p in strace python3; do
  command -v "$p" >/dev/null || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="$here/build/sweeps"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCREDORA_TESTS=OFF >/dev/null
cmake --build "$build" --target credora credora_sweeps credora_posting_driver

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
folder=/tmp
[ -w /dev/shm ] && folder=/dev/shm

sweeps=("$@")
[ ${#sweeps[@]} -eq 0 ] && sweeps=(crash power faults strace strace-faults soak)
failed=()
for sweep in "${sweeps[@]}"; do
  case "$sweep" in
    crash | power | faults) "$build/tools/credora_sweeps" "$sweep" --folder "$folder" ;;
    soak) "$build/tools/credora_sweeps" soak --folder "$folder" ${SWEEPS_SOAK:-} ;;
    strace) python3 "$here/scripts/strace_sweep.py" "$build" ;;
    strace-faults) python3 "$here/scripts/strace_sweep.py" "$build" --faults ;;
    *) echo "unknown sweep: $sweep" >&2; exit 2 ;;
  esac || failed+=("$sweep")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "goals missed by: ${failed[*]}"
  exit 1
fi
echo "every goal met"
