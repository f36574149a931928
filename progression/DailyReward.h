#pragma once
// The daily reward: a seven-day cycle of free units, one claim at most every 23 hours,
// doubled with a rewarded video.
//
//   if (DailyReward::CanClaim(*UserData::Cache())) ...           // the HUD's notice dot
//   DailyReward::ClaimFree();                                     // the free-claim button
//
// The record's dailyRewardIndex counts the claims; the day given is that count modulo 7.
// Units go on free cells of the player's half: on the board through GameManager when one
// is in the scene, otherwise straight into the record's squad.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/MonsterIngameData.h"

class UserData;

class DailyReward {
public:
    static constexpr int32_t SHOW_ON_LEVEL = 3;
    static constexpr int32_t VIDEO_RATIO = 2;
    static constexpr int DAY_COUNT = 7;
    static constexpr double HOURS_BETWEEN_CLAIMS = 23.0;
    static constexpr const char* VIDEO_PLACEMENT = "ClaimDailyReward";
    static constexpr const char* CLAIM_EVENT = "claim_daily_reward";

    // The units of each day of the cycle (cells are chosen when they are placed).
    static const std::array<std::vector<MonsterIngameData>, DAY_COUNT>& arrReward();

    // The day of the cycle the next claim gives (a negative, damaged index counts as day 0).
    static int DayIndex(const UserData& userData);
    // More than 23 hours since the last claim. A claim stamp after now (the clock was set
    // back) or a damaged one is moved to now in the record and saved, so the wait never
    // exceeds 23 hours from then.
    static bool CanClaim(UserData& userData);

    // The popup's day slots: claimed mark before today, highlight on today while claimable.
    struct Slot {
        bool claimed = false;
        bool highlighted = false;
    };
    static std::array<Slot, DAY_COUNT> Slots(UserData& userData);

    enum class Result { Paid, NotAvailable, NotEnoughSpace };
    // Free cells of the player's half that the record's squad leaves.
    static int FreeCells(const UserData& userData);
    // The claim itself on a loaded record: checks availability and room for the day's units
    // (twice with a video), places them, advances the index once, stamps now and saves.
    static Result Claim(bool isVideo, UserData& userData);

    // The free-claim button: reloads the record, claims, logs "claim_daily_reward" with the
    // level number and the day claimed; "NOT ENOUGH SPACE" when the units do not fit.
    static Result ClaimFree();
    // The video button: checks as above, then asks for a video and claims doubled when it
    // completes (onDone gets the result, may be empty). False when nothing was asked for.
    static bool ClaimWithRewardVideo(std::function<void(Result)> onDone = {});
};
