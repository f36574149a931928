#!/bin/bash
# Records again the battles that the replay test plays (tests/battle/replays/*.json): after a
# change of the content (data sheets, levels, units, boosters, animations) or of how fights go,
# the test names the replays that no longer end as recorded. The autoplay bot plays each set
# from a fresh record; the replay is its last battle.
#   bash scripts/record-replays.sh [EXE]     (default: build/gcc/app/squad_merge)
set -euo pipefail
cd "$(dirname "$0")/.."
EXE=${1:-build/gcc/app/squad_merge}
OUT=tests/battle/replays
mkdir -p "$OUT"

# record NAME BATTLES SEED LEVEL: the bot plays BATTLES fights; the last must be at LEVEL.
record() {
    local name=$1 battles=$2 seed=$3 level=$4 dir
    dir=$(mktemp -d)
    "$EXE" --headless --autoplay "$battles" --ads instant --seed "$seed" --data-dir "$dir" \
        --record-replay "$OUT/$name.json" > /dev/null 2>&1
    rm -rf "$dir"
    local line
    line=$("$EXE" --replay "$OUT/$name.json")
    echo "$line"
    case "$line" in
        *"campaign level $level:"*"(the recording's end: same)") ;;
        *) echo "record-replays: $name is not a replayed battle of level $level" >&2; exit 1 ;;
    esac
}

record campaign_level3 3 11 3   # the booster tutorial: a lightning strike while the game waits
record boss_level5 5 11 5       # the first boss
record campaign_level6 6 11 6   # a full squad after the boss
