#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from its SVG into icons/<size>.png, which are
# kept in the repository (the build needs no SVG renderer). Run again after changing the SVG;
# needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$here/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$here/org.credora.Credora.svg" -o "$here/icons/$size.png"
done
