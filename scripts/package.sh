#!/usr/bin/env bash
# Builds Credora in Release and packs what `cmake --install` installs into a Debian package,
# build/package/credora_<version>_<arch>.deb, whose dependencies dpkg-shlibdeps reads off the
# linked shared libraries. Install it with: sudo apt install ./build/package/credora_*.deb
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
build="$here/build/package"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCREDORA_TESTS=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB)
ls -1 "$build"/credora_*.deb
