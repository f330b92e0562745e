#!/usr/bin/env bash
# Runs the game: installs missing packages, builds the release preset and starts ironwing.
# With a display it opens the game window; without one it plays SceneOne headless with a fixed
# seed and prints the run's summary. Arguments, if given, go to ironwing instead of the defaults:
#   bash tools/run.sh --headless --scene SceneOne --seed 7 --frames 3000
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/install-deps.sh

preset=release
exe=build/$preset/app/ironwing

echo "=== $preset: configure and build"
cmake --preset "$preset"
# Build only the game when its target exists; the tests and benchmarks are not needed to play.
if ninja -C "build/$preset" -t query app/ironwing >/dev/null 2>&1; then
    cmake --build --preset "$preset" -j "$(nproc)" --target ironwing
else
    cmake --build --preset "$preset" -j "$(nproc)"
fi

if [[ ! -x "$exe" ]]; then
    echo "run.sh: $exe was not built: the project has no ironwing executable yet" >&2
    exit 1
fi

if (($# > 0)); then
    args=("$@")
elif [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    args=()
else
    echo "=== no display (\$DISPLAY and \$WAYLAND_DISPLAY unset): running headless"
    args=(--headless --scene SceneOne --seed 1 --frames 9000)
fi

echo "=== $exe ${args[*]}"
exec "$exe" "${args[@]}"
