/*
 * Turns a finished battle into comma-separated text, with a header whose 18 columns follow the
 * row's order; neither string ends in a newline.
 */
#include "autoplay/BattleCsv.h"

#include <cstdio>

#include "autoplay/AutoplayBot.h"

std::string BattleCsvHeader() {
    return "policy,seed,level,mode,result,fight_seconds,play_seconds,clock_hours,coins_before,coins_after,"
           "gems_before,gems_after,purchases,merges,boosters,videos,trophies,rank";
}

std::string BattleCsvRow(const std::string& policy, uint64_t seed, const AutoplayBattle& b, double playSeconds) {
    // Checks decided first, so a timed-out fight reads "undecided" whatever won holds.
    const char* result = !b.decided ? "undecided" : b.won ? "win" : "loss";
    char buf[512];
    // The casts make the 64-bit values match %llu and %lld on every platform; campaign rows get 0
    // for trophies and rank.
    std::snprintf(buf, sizeof buf, "%s,%llu,%d,%s,%s,%.2f,%.1f,%.1f,%lld,%lld,%lld,%lld,%d,%d,%d,%d,%d,%d",
                  policy.c_str(), static_cast<unsigned long long>(seed), b.level, b.pvp ? "pvp" : "campaign", result,
                  b.seconds, playSeconds, b.clockHours, static_cast<long long>(b.coinsBefore),
                  static_cast<long long>(b.coins), static_cast<long long>(b.gemsBefore), static_cast<long long>(b.gems),
                  b.purchases, b.merges, b.boosters, b.videos, b.pvp ? b.trophies : 0, b.pvp ? b.rank : 0);
    return buf;
}
