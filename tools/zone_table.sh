#!/usr/bin/env bash
# Prints how the autoplay bot does in every mission scene the game holds (`ironwing --list-missions`)
# over seeds 1..20, as one markdown table: wins, mean hearts lost, mean frames and wall time.
#   bash tools/zone_table.sh              uses build/release/app/ironwing (builds it if missing)
#   bash tools/zone_table.sh BINARY       uses another ironwing
# Runs go in parallel, one per core. IRONWING_SEEDS=N plays seeds 1..N instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bin=${1:-build/release/app/ironwing}
seeds=${IRONWING_SEEDS:-20}
jobs=$(nproc)
if [[ ! -x "$bin" ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target ironwing >/dev/null
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export IRONWING_BIN=$bin IRONWING_OUT=$out

mapfile -t scenes < <("$bin" --list-missions)
if ((${#scenes[@]} == 0)); then
    echo "zone_table: $bin lists no mission scenes" >&2
    exit 1
fi

begin=$(date +%s.%N)
for scene in "${scenes[@]}"; do
    for ((seed = 1; seed <= seeds; ++seed)); do printf '%s %s\n' "$scene" "$seed"; done
done | xargs -P "$jobs" -n 2 bash -c \
    '"$IRONWING_BIN" --headless --scene "$0" --seed "$1" > "$IRONWING_OUT/$0.$1.txt" 2>/dev/null' ||
    echo "zone_table: some runs failed; they count as lost" >&2
end=$(date +%s.%N)

echo "| zone | wins (of $seeds) | mean hearts lost | mean frames | wall time (s, runs summed) |"
echo "| ---- | ---- | ---- | ---- | ---- |"
for scene in "${scenes[@]}"; do
    # The summary's lines look like "  outcome:           victory".
    cat "$out/$scene".*.txt 2>/dev/null | awk -v scene="$scene" -v n="$seeds" '
        $1 == "outcome:" && $2 == "victory" { wins++ }
        $1 == "hearts" && $2 == "lost:"     { hearts += $3 }
        $1 == "frames:"                     { frames += $2 }
        $1 == "wall" && $2 == "time:"       { wall += $3 }
        END { printf "| %s | %d | %.2f | %.0f | %.1f |\n", scene, wins, hearts / n, frames / n, wall }'
done
awk -v b="$begin" -v e="$end" -v j="$jobs" 'BEGIN { printf "\n%.1f s elapsed on %d parallel runs.\n", e - b, j }'
