/*
 * Builds a new set by value on each call, so a test can break one field of its own copy without
 * affecting others.
 */
#pragma once
// A small data set that passes validation: two unit levels, 101 names, one PvP row
// for every rank, two leaderboard bands.
#include <string>

#include "data/SerializableSet.h"

inline Ledgerline::SerializableSet SmallValidSet() {
    using namespace Ledgerline;
    SerializableSet set;
    set.MeleeDatas = {{{.level = 0, .hp = 200, .damage = 10}, {.level = 1, .hp = 400, .damage = 20}}};
    set.RangedDatas = {{{.level = 0, .hp = 100, .damage = 20}, {.level = 1, .hp = 200, .damage = 40}}};
    set.SummonDatas = {{{.level = 0, .price = 10}, {.level = 1, .price = 20}}};
    set.RandomNameDatas.emplace();
    // 101 is the smallest count that satisfies the rule of more than 100 distinct names.
    for (int i = 0; i < 101; ++i)
        set.RandomNameDatas->push_back({.id = i, .name = "Player" + std::to_string(i), .country = i % 2 ? "US" : "DE"});
    set.PvpBoosterUseChanges = {{{.id = 0, .condition = 0, .change = 0.2f, .useTime = 1},
                                 {.id = 1, .condition = 3, .change = 0.5f, .useTime = 3}}};
    set.PvpLevelDatas = {{{.id = 0, .rankCondition = {5000, 1}, .campaignLevelMin = 2, .campaignLevelMax = 6}}};
    // Ranks run from worst to best. The bands meet without a gap: 1..100 and 101..4999 for ranks,
    // 0..1999 and from 2000 up for trophies.
    set.RankConvertScores = {{{.id = 0, .rank = {100, 1}, .trophy = {2000, 9000}},
                              {.id = 1, .rank = {4999, 101}, .trophy = {0, 1999}}}};
    return set;
}
