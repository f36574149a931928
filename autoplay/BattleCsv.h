#pragma once
// One CSV row per battle for the balance tool: what a policy run played and what it had
// before and after. Plain numbers and names; a field never holds a comma.
#include <cstdint>
#include <string>

struct AutoplayBattle;

// "policy,seed,level,mode,result,fight_seconds,play_seconds,coins_before,coins_after,..."
std::string BattleCsvHeader();
// playSeconds: the run's game clock when the battle ended.
std::string BattleCsvRow(const std::string& policy, uint64_t seed, const AutoplayBattle& b, double playSeconds);
