#!/usr/bin/env bash
# Renders every sprite in assets/sprites/ and every animation frame the window plays on one labelled
# PNG sheet, for a reviewer to see the whole art at once. Headless: it draws into a surface, no
# display needed. The sheet is generated, never committed (.gitignore keeps gallery*.png out).
#   bash tools/gallery.sh OUT.png [--sprites DIR] [--columns N]
set -euo pipefail
if (($# < 1)); then
    echo "usage: bash tools/gallery.sh OUT.png [--sprites DIR] [--columns N]" >&2
    exit 2
fi
out=$(realpath -m -- "$1")
shift
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/install-deps.sh
preset=release
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${IRONWING_JOBS:-$(nproc)}" --target ironwing-gallery
exec "build/$preset/app/ironwing-gallery" "$out" "$@"
