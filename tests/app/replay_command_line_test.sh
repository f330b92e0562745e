#!/usr/bin/env bash
# The replay commands as a player and the leaderboard service run them, with their exit codes:
#   replay_command_line_test.sh IRONWING IRONWING_REPLAY_CHECK REPLAY_DATA_DIR
set -uo pipefail
game=$1 check=$2 data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0

# expect CODE PATTERN COMMAND...: the command exits CODE and its output matches PATTERN.
expect() {
    local code=$1 pattern=$2
    shift 2
    local out rc
    out=$("$@" 2>&1)
    rc=$?
    if [[ $rc -ne $code ]] || ! grep -qE -- "$pattern" <<<"$out"; then
        echo "FAILED: $* exited $rc (wanted $code) with:" >&2
        echo "$out" | tail -n 5 >&2
        echo "  (wanted output matching: $pattern)" >&2
        failed=1
    fi
}

expect 0 "recorded SceneOne .* to r.iwr" "$game" --headless --scene SceneOne --seed 5 --record r.iwr
expect 0 "r.iwr: verified: SceneOne" "$game" --headless --replay r.iwr --verify
head -c -100 r.iwr >cut.iwr
expect 2 "cut.iwr: truncated" "$game" --headless --replay cut.iwr --verify
: >empty.iwr
expect 2 "empty.iwr: the file is empty" "$game" --headless --replay empty.iwr --verify
expect 2 "goes with --replay" "$game" --headless --verify

expect 0 "score [0-9]+$" "$check" r.iwr
expect 2 "cut.iwr: truncated" "$check" r.iwr cut.iwr
# Two zones that were not played one after the other: the second starts from 0, not the first's score.
expect 3 "SceneOne.iwr: starts from a TrueScore of 0, but .*SceneZero.iwr ended on [1-9]" \
    "$check" "$data/SceneZero.iwr" "$data/SceneOne.iwr"
expect 4 "the limit is 100" "$check" --max-frames 100 r.iwr

exit $failed
