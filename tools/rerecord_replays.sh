#!/usr/bin/env bash
# Re-records the tests' zone runs (tests/data/replays/<scene>.iwr, one bot run per mission scene)
# when a change to the game is meant to change runs, and says which zones changed. A zone whose
# old replay still plays as recorded keeps its file untouched, so review shows only the zones that
# moved. Each zone is recorded on the first seed of 1..10 the bot wins.
#   bash tools/rerecord_replays.sh              uses build/release/app/ironwing (builds it first)
#   bash tools/rerecord_replays.sh BINARY       uses another ironwing
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bin=${1:-build/release/app/ironwing}
if [[ $# -eq 0 ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "${IRONWING_JOBS:-4}" --target ironwing >/dev/null
fi
dir=tests/data/replays
mkdir -p "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

changed=0
while read -r scene; do
    file="$dir/$scene.iwr"
    if [[ -f $file ]] && "$bin" --headless --replay "$file" --verify >/dev/null 2>&1; then
        echo "unchanged: $scene"
        continue
    fi
    recorded=""
    for seed in 1 2 3 4 5 6 7 8 9 10; do
        if "$bin" --headless --scene "$scene" --seed "$seed" --record "$work/$scene.iwr" 2>/dev/null |
            grep -q 'outcome: *victory'; then
            recorded=$seed
            break
        fi
    done
    if [[ -z $recorded ]]; then
        echo "rerecord_replays: the bot won $scene on none of the seeds 1..10; its replay is left as it was" >&2
        changed=1
        continue
    fi
    if [[ -f $file ]]; then echo "changed:   $scene (recorded again on seed $recorded)"; else echo "new:       $scene (seed $recorded)"; fi
    cp "$work/$scene.iwr" "$file"
    changed=1
done < <("$bin" --list-missions)
# Replays of scenes the game no longer has.
for file in "$dir"/*.iwr; do
    [[ -e $file ]] || continue
    scene=$(basename "$file" .iwr)
    if ! "$bin" --list-missions | grep -qx "$scene"; then
        echo "removed:   $scene (no such mission scene any more)"
        rm "$file"
        changed=1
    fi
done
if ((changed == 0)); then echo "rerecord_replays: every zone plays as recorded"; fi
