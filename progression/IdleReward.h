#pragma once
// The idle reward: coins that accrue while time passes, up to two hours' worth (two battle
// rewards), claimed free or doubled with a rewarded video.
//
//   int64_t n = IdleReward::GetReward(*UserData::Cache());     // shown on the HUD
//   IdleReward::Claim(false);                                   // the free-claim button
//
// Accrual runs from the record's claimIdleRewardTime; 0 keeps the reward locked (the
// end-of-battle screen unlocks it one hour in the past at level index SHOW_ON_LEVEL).
// A clock set back never makes the amount negative: the claim then pays nothing and
// restarts accrual from now.
#include <cstdint>
#include <functional>
#include <string>

class UserData;

class IdleReward {
public:
    static constexpr int32_t SHOW_ON_LEVEL = 4;
    static constexpr int32_t MAX_IDLE_HOUR = 2;
    static constexpr int32_t REWARD_RATIO = 2;        // two hours are worth this many battle rewards
    static constexpr int32_t VIDEO_REWARD_RATIO = 2;
    static constexpr int32_t MAX_IDLE_SECONDS = MAX_IDLE_HOUR * 3600;
    static constexpr const char* VIDEO_PLACEMENT = "ClaimIdleReward";

    // Coins per second: REWARD_RATIO battle rewards over MAX_IDLE_HOUR hours, to 2 decimals.
    static double GetSpeed(const UserData& userData);
    // Seconds accrued now, within [0, MAX_IDLE_SECONDS].
    static double AccruedSeconds(const UserData& userData);
    // The amount claimable now: accrued seconds times the rate, rounded up.
    static int64_t GetReward(const UserData& userData);
    // The popup's texts: elapsed time "hh:mm:ss" (at most 02:00:00), the amount, and the
    // coins of ten seconds "(+n".
    static std::string TimeText(const UserData& userData);
    static std::string RewardText(const UserData& userData);
    static std::string RateText(const UserData& userData);

    // The claim: reloads the record, pays the amount of this moment (doubled withVideo),
    // restarts accrual, saves and refreshes the coin counter. Returns the coins paid; a
    // locked reward pays nothing and changes nothing.
    static int64_t Claim(bool withVideo);
    // Asks for a rewarded video; on completion runs Claim(true) and then onPaid (may be
    // empty). False, with the toast "REWARD VIDEO NOT AVAILABLE", when none can be shown.
    static bool ClaimWithRewardVideo(std::function<void(int64_t)> onPaid = {});
};
