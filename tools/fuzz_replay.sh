#!/usr/bin/env bash
# Fuzzes the replay reader with libFuzzer for a bounded time, starting from the recorded zone runs
# and a few small files. Needs clang (tools/install-deps.sh installs it). Builds into build/fuzz.
#   bash tools/fuzz_replay.sh            60 seconds
#   bash tools/fuzz_replay.sh SECONDS
# Exits non-zero when the fuzzer finds an input that crashes the reader (it is left in build/fuzz/).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
    echo "fuzz_replay: the time must be a whole number of seconds, not '$seconds'" >&2
    exit 2
fi
if ! command -v clang++ >/dev/null; then
    echo "fuzz_replay: clang++ is not installed (bash tools/install-deps.sh)" >&2
    exit 2
fi

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DIRONWING_FUZZ=ON -DIRONWING_TESTS=OFF -DIRONWING_BENCH=OFF -DIRONWING_DESKTOP=OFF >/dev/null
cmake --build build/fuzz -j "${IRONWING_JOBS:-4}" --target replay_file_fuzz >/dev/null

# A corpus of its own, so what the fuzzer finds stays out of the source tree.
corpus=build/fuzz/corpus
mkdir -p "$corpus"
cp tests/data/replays/*.iwr "$corpus"/ 2>/dev/null || true
printf 'IWRP' >"$corpus/magic_only"
printf 'IWRP\001\000\000\000\000\000\000\000' >"$corpus/empty_body"

cd build/fuzz
./fuzz/replay_file_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
    corpus 2>fuzz.log || {
    tail -n 40 fuzz.log >&2
    echo "fuzz_replay: the reader failed on an input; see build/fuzz/crash-* and build/fuzz/fuzz.log" >&2
    exit 1
}
grep -E '^(stat::number_of_executed_units|Done)' fuzz.log || tail -n 3 fuzz.log
