#!/usr/bin/env bash
# Installs, with apt, whatever the build, the tests and the tools need and is not there yet.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev
  fonts-dejavu-core fonts-paratype xvfb xauth poppler-utils
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi openbox xdotool x11-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev clang-format
  dpkg-dev file locales
)
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests compare every output under these locales with the C locale's (de_DE writes a
# decimal comma); a fresh system has none of them generated.
generated="$(locale -a 2>/dev/null || true)"
for name in en_US en_ZA de_DE; do
  if ! grep -qix "$name.utf-\?8" <<<"$generated"; then
    echo "Generating the locale $name.UTF-8"
    $sudo_cmd localedef -i "$name" -c -f UTF-8 -A /usr/share/locale/locale.alias "$name.UTF-8"
  fi
done
