#!/usr/bin/env bash
# Renders the program's icon in the hicolor sizes, next to this script:
# run after changing zeph.svg and commit the pictures (rsvg-convert, librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --output "${size}x${size}/zeph.png" zeph.svg
done
