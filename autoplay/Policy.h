#pragma once
// Player policies for the autoplay bot: small rule sets that say what a kind of player does
// where the bot has a choice (what to buy, whether to watch a rewarded video, when to come
// back to the game). The bot still acts only through the screens; a policy only decides.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/MonsterIngameData.h"

struct PlayerPolicy {
    std::string name;
    std::string summary;  // one line for --help and the balance report

    // Buying: a spender buys whenever the coins reach a price. A thrifty player keeps a
    // reserve: it buys what merges at once with a unit it owns, or while its squad is small,
    // or when the coins reach `thriftyReserve` times the price.
    bool thrifty = false;
    int thriftySquad = 4;
    int thriftyReserve = 3;

    // Rewarded videos: those that multiply a reward (the end screen's multiplier after the
    // free first claim, the daily and idle rewards' video claims), and the HUD's coin video
    // once in every preparation.
    bool multiplierVideo = false;
    bool coinVideo = false;

    // A player who leaves and comes back: every `returnEveryBattles` battles the clock moves
    // on by `awayHours`, and the idle and daily rewards are claimed through their buttons.
    int returnEveryBattles = 0;  // 0: plays without breaks
    double awayHours = 0;

    // Versus matches once they open (level 11): one after every `pvpEveryBattles` campaign
    // battles, through the HUD's map button and the map's versus button. 0: only where the map
    // offers one by itself (after a completed level group).
    int pvpEveryBattles = 0;

    // Whether this player taps a buy button of `type` at `price` now, with `squad` and `coins`.
    bool Buys(MonsterType type, int64_t price, int64_t coins, const std::vector<MonsterIngameData>& squad) const;
};

// The policies by name: "spender", "thrifty", "video", "novideo", "returning".
const std::vector<PlayerPolicy>& AllPolicies();
// Null when there is no policy of that name.
const PlayerPolicy* FindPolicy(const std::string& name);
// "spender, thrifty, ..." for messages.
std::string PolicyNames();

// The clock of a policy run: a fixed start (the same days and hours on every run) plus the
// stepped clock's unscaled seconds plus the hours moved on by a returning player. Installed
// into the game's UTC clock before the scene starts, so idle and daily rewards follow it.
void InstallPlayClock();
void MovePlayClock(double hours);
double PlayClockHoursMoved();
