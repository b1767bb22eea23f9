#!/usr/bin/env bash
# The run over the accessibility bus: an X server (Xvfb), a D-Bus session with the accessibility
# bus, a window manager (openbox), Credora started in a fresh sample data folder, and
# tests/bus/a11y_bus.py driving and reading it through AT-SPI as a screen reader would.
#
#   ./scripts/a11y-bus.sh                       builds the test build's program, then runs
#   ./scripts/a11y-bus.sh <credora> <writer>    runs these (ctest does; <writer> is
#                                               credora_sample_folder)
#
# Exits 77 (skipped) only when the accessibility bus cannot be started.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" != "--inside" ]; then
  if [ $# -eq 0 ]; then
    "$here/scripts/deps.sh"
    build="$here/build/test"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCREDORA_SANITIZE=ON \
      -DCREDORA_TESTS=ON >/dev/null
    cmake --build "$build" --target credora credora_sample_folder
    set -- "$build/app/credora" "$build/tests/bus/credora_sample_folder"
  fi
  [ $# -eq 2 ] || { echo "usage: $0 [<credora> <sample folder writer>]" >&2; exit 2; }
  for tool in xvfb-run dbus-run-session dbus-send openbox xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; exit 1; }
  done
  /usr/bin/python3 -c "import pyatspi" || { echo "missing python3-pyatspi" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" --inside "$1" "$2"
fi

# Inside the X server and the D-Bus session.
credora="$(realpath "$2")"
writer="$(realpath "$3")"
started=()
finish() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
work="$(mktemp -d)"
trap finish EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No leak check of the program here. About one run in six, the toolkit's accessibility bridge
# leaves 88 + 20 bytes allocated in its own application event filter while a key event is
# processed (a copy of the event still waiting for the bus when the program quits, by all
# appearances); the frames are the toolkit's alone. The in-process tests check our leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
started+=($!)
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done
if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null 2>&1; then
  echo "skipped: the accessibility bus could not be started"
  cat "$work/bus.log"
  exit 77
fi

# Openbox runs its start-up command once it has taken on the screen; a window mapped before that
# would be managed without ever being focused, so the program starts only after it.
openbox --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
started+=($!)
for _ in $(seq 300); do
  [ -e "$work/wm-ready" ] && break
  sleep 0.1
done
[ -e "$work/wm-ready" ] || { echo "FAILED: the window manager did not start"; cat "$work/wm.log"; exit 1; }

mkdir "$work/data"
"$writer" "$work/data"
(cd "$work/data" &&
  exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$credora") \
  >"$work/credora.log" 2>&1 &
app=$!
started+=($app)

status=0
/usr/bin/python3 "$here/tests/bus/a11y_bus.py" || status=$?
# The script ends by quitting the program; it must go without help.
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  echo "FAILED: the program did not quit"
  status=1
elif ! wait "$app"; then
  echo "FAILED: the program ended with an error"
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "--- program output"
  cat "$work/credora.log"
fi
exit "$status"
