#pragma once
// One entry of the simulated leaderboard: the player's own ("YOU", realPlayer) or a
// generated player. Saved inside LeaderboardDatas.
#include <cstdint>
#include <string>

#include "foundation/JsonWrapper.h"

struct LeaderInfo {
    std::string name;
    int32_t trophy = 0;      // never below 0
    int32_t rank = 0;        // board position 1..100, else the band rank; 5000 when unranked
    int32_t avatarID = -1;   // no avatars: always -1
    std::string region;      // country code, picks the flag sprite
    bool realPlayer = false; // true only for the player's own entry

    TESSERA_FIELDS(name, trophy, rank, avatarID, region, realPlayer)

    LeaderInfo() = default;
    LeaderInfo(std::string name, std::string nation, int32_t avatarID, int32_t trophy, bool realPlayer)
        : name(std::move(name)), trophy(trophy), avatarID(avatarID), region(std::move(nation)), realPlayer(realPlayer) {}

    // Higher trophies first: -1 when this entry has more than other, 1 when fewer, 0 when equal.
    int CompareTo(const LeaderInfo& other) const {
        if (trophy > other.trophy) return -1;
        if (trophy < other.trophy) return 1;
        return 0;
    }
};
