/*
 * Holds the fixed table of player kinds and the one rule that needs code, whether to buy; the
 * other rules are plain fields for the bot to read. FindPolicy and PolicyNames walk the table that
 * AllPolicies builds on its first call. Nothing changes it afterwards, so a pointer into it stays
 * valid for the rest of the run.
 */
#include "autoplay/Policy.h"

#include <algorithm>

bool PlayerPolicy::Buys(MonsterType type, int64_t price, int64_t coins, const std::vector<MonsterIngameData>& squad) const {
    if (coins < price) return false;
    if (!thrifty) return true;
    if (static_cast<int>(squad.size()) < thriftySquad) return true;
    // Whole-number division: at price 100 and a reserve of 3, 299 coins give 2 and fail, 300 give
    // 3 and pass. The price test keeps a free unit from dividing by zero; that one goes on to the
    // merge test.
    if (price > 0 && coins / price >= thriftyReserve) return true;
    // A bought unit arrives at level 0: worth its price only if it merges at once.
    return std::any_of(squad.begin(), squad.end(),
                       [type](const MonsterIngameData& u) { return u.type == type && u.level == 0; });
}

const std::vector<PlayerPolicy>& AllPolicies() {
    static const std::vector<PlayerPolicy> all = [] {
        std::vector<PlayerPolicy> p;
        PlayerPolicy spender;
        spender.name = "spender";
        spender.summary = "buys whenever the coins reach a price, merges, watches the end screen's multiplier video; "
                          "like every policy, a versus match after every third campaign battle from level 11";
        spender.multiplierVideo = true;
        spender.pvpEveryBattles = 3;
        p.push_back(spender);

        // Built from the struct's defaults, not from spender. The 4 units and 3x in the summary
        // are the defaults of thriftySquad and thriftyReserve, so a change there must be repeated
        // in the text.
        PlayerPolicy thrifty;
        thrifty.name = "thrifty";
        thrifty.summary = "keeps a reserve: buys a unit that merges at once, or under 4 units, or with 3x its price; "
                          "a versus match after every third campaign battle";
        thrifty.multiplierVideo = true;
        thrifty.thrifty = true;
        thrifty.pvpEveryBattles = 3;
        p.push_back(thrifty);

        // A copy of the finished spender: its multiplier video and versus rule carry over, and
        // only the differences are set.
        PlayerPolicy video = spender;
        video.name = "video";
        video.summary = "a spender who also watches the HUD's coin video in every preparation";
        video.coinVideo = true;
        p.push_back(video);

        PlayerPolicy novideo = spender;
        novideo.name = "novideo";
        novideo.summary = "a spender who never watches a video (the free first multiplier is no video)";
        novideo.multiplierVideo = false;
        p.push_back(novideo);

        PlayerPolicy returning = spender;
        returning.name = "returning";
        returning.summary = "a spender who leaves every 3 battles for 4 hours and claims the idle and daily gifts";
        returning.returnEveryBattles = 3;
        returning.awayHours = 4;
        p.push_back(returning);
        return p;
    }();
    return all;
}

const PlayerPolicy* FindPolicy(const std::string& name) {
    for (const PlayerPolicy& p : AllPolicies())
        if (p.name == name) return &p;
    return nullptr;
}

std::string PolicyNames() {
    std::string out;
    for (const PlayerPolicy& p : AllPolicies()) out += (out.empty() ? "" : ", ") + p.name;
    return out;
}
