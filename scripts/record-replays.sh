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

play() { "$EXE" --headless --ads instant "$@" > /dev/null 2>&1; }

# check NAME WHAT: the replay plays back to its recorded end, and it is the battle WHAT.
check() {
    local line
    line=$("$EXE" --replay "$OUT/$1.json" | head -1) || true
    echo "$line"
    case "$line" in
        *"$2:"*"(the recording's end: same)") ;;
        *) echo "record-replays: $1 is not a replayed $2" >&2; exit 1 ;;
    esac
}

# record NAME BATTLES SEED LEVEL: the bot plays BATTLES fights; the last must be at LEVEL.
record() {
    local dir
    dir=$(mktemp -d)
    play --autoplay "$2" --seed "$3" --data-dir "$dir" --record-replay "$OUT/$1.json"
    rm -rf "$dir"
    check "$1" "campaign level $4"
}

# A versus match whose opponent casts boosters: those come once the first three wins are
# past, so the bot builds a squad in the campaign, wins three matches, then plays the one kept.
record_pvp() {
    local dir
    dir=$(mktemp -d)
    play --autoplay 6 --seed 11 --data-dir "$dir"
    play --autoplay 6 --seed 3 --data-dir "$dir"
    for seed in 31 32 33; do play --pvp --autoplay 1 --seed $seed --data-dir "$dir"; done
    play --pvp --autoplay 1 --seed 34 --data-dir "$dir" --record-replay "$OUT/$1.json"
    rm -rf "$dir"
    check "$1" "versus match"
}

record campaign_level3 3 11 3   # the booster tutorial: a lightning strike while the game waits
record boss_level5 5 11 5       # the first boss
record campaign_level6 6 11 6   # a full squad after the boss
record_pvp pvp_opponent_boosters   # the opponent heals its squad
