#!/usr/bin/env bash
# The icon theme's scalable icon draws what its bitmaps show: icon.svg rendered by librsvg
# (rsvg-convert) at each size of the theme against the generator's PNG of that size, pixel by
# pixel within a quarter of the colour range (the two anti-alias differently), at most 1 % of
# the pixels off. A shape that wrote no SVG would leave its pixels missing.
# Usage: svg_test.sh PICTURES_FOLDER
set -euo pipefail
source "$(dirname "$0")/../e2e/checks.sh"
source "$(dirname "$0")/../e2e/scratch.sh"
pictures=$1
for tool in rsvg-convert compare; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done
for size in $(picture_sizes theme); do
    rsvg-convert -w "$size" -h "$size" "$pictures/icon.svg" -o "$WORK/svg-$size.png"
    off=$(compare -metric AE -fuzz 25% "$WORK/svg-$size.png" "$pictures/icon$size.png" null: 2>&1 || true)
    check "at $size pixels the SVG draws the bitmap ($off of $((size * size)) pixels off)" \
        [ "${off%%.*}" -le $((size * size / 100)) ]
done
report svg_test
