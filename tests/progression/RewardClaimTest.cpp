// The idle and daily rewards with the clock moved by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <unistd.h>

#include "foundation/DateTime.h"
#include "foundation/LocalData.h"
#include "platform/core/Files.h"
#include "platform/core/Prefs.h"
#include "progression/DailyReward.h"
#include "progression/IdleReward.h"
#include "progression/RemoteValueSource.h"
#include "progression/UserData.h"

namespace fs = std::filesystem;
using Tessera::DateTime;
using Tessera::TimeSpan;

namespace {

const DateTime kStart(2026, 6, 1, 12, 0, 0);

class RewardClaimTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("reward-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
        platform::Files::SetDataDir(dir.string());
        platform::Prefs::Reload();
        Tessera::LocalData::ResetSession();
        RemoteValueSource::Set(nullptr);
        now = kStart;
        DateTime::SetClock([this] { return now; });
    }
    void TearDown() override {
        DateTime::SetClock(nullptr);
        Tessera::LocalData::ResetSession();
        fs::remove_all(dir);
    }
    // The stored record, as the next start would read it.
    std::shared_ptr<UserData> Saved() { return UserData::Load(); }
    void SetIdleStamp(int64_t ticks) {
        auto u = UserData::Load();
        u->claimIdleRewardTime = ticks;
        u->Save();
    }
    // Fills the player's half but `free` cells.
    void FillSquad(int free) {
        auto u = UserData::Load();
        u->units.clear();
        const auto& cells = Cell::AllMyPos();
        for (size_t i = 0; i + free < cells.size(); ++i) u->units.emplace_back(MonsterType::Melee, 0, MyVector2Int(cells[i]));
        u->Save();
    }

    DateTime now;
    fs::path dir;
    static inline int counter = 0;
};

TEST_F(RewardClaimTest, IdleRateAmountAndTextsAreCappedAtTwoHours) {
    struct Case {
        TimeSpan away;
        int64_t amount;
        const char* time;
    };
    // Battle reward 1000 (level index 0): 2000 coins over 7200 s, 0.28 a second; 7200 x 0.28
    // and 3600 x 0.28 come out a hair above whole numbers and are rounded up.
    const Case cases[] = {
        {TimeSpan(0, 0, 0), 0, "00:00:00"},
        {TimeSpan(1, 0, 0), 1009, "01:00:00"},
        {TimeSpan(1, 59, 59), 2016, "01:59:59"},
        {TimeSpan(2, 0, 0), 2017, "02:00:00"},
        {TimeSpan(30, 0, 0), 2017, "02:00:00"},
    };
    for (const Case& c : cases) {
        SetIdleStamp((now - c.away).Ticks());
        const auto u = UserData::Cache();
        EXPECT_DOUBLE_EQ(IdleReward::GetSpeed(*u), 0.28);
        EXPECT_EQ(IdleReward::GetReward(*u), c.amount) << c.time;
        EXPECT_EQ(IdleReward::TimeText(*u), c.time);
    }
    EXPECT_EQ(IdleReward::RateText(*UserData::Cache()), "(+3");  // 2.8 coins in ten seconds
}

TEST_F(RewardClaimTest, IdleClaimPaysRestartsAndDoublesWithVideo) {
    SetIdleStamp((now - TimeSpan(1, 0, 0)).Ticks());
    EXPECT_EQ(IdleReward::Claim(false), 1009);
    EXPECT_EQ(Saved()->Coin(), 1009);
    EXPECT_EQ(Saved()->claimIdleRewardTime, now.Ticks());
    EXPECT_EQ(IdleReward::GetReward(*UserData::Cache()), 0);

    // The video pays double the amount of the moment it completes, not of when it was asked.
    now = now + TimeSpan(3, 0, 0);
    EXPECT_EQ(IdleReward::Claim(true), 2 * 2017);
    EXPECT_EQ(Saved()->Coin(), 1009 + 2 * 2017);
}

TEST_F(RewardClaimTest, LockedIdleRewardPaysNothing) {
    EXPECT_EQ(IdleReward::Claim(false), 0);
    EXPECT_EQ(Saved()->Coin(), 0);
    EXPECT_EQ(Saved()->claimIdleRewardTime, 0);
}

TEST_F(RewardClaimTest, IdleBackwardClockOrDamagedStampNeverTakesOrRepaysCoins) {
    const int64_t cases[] = {
        (kStart + TimeSpan(3, 0, 0)).Ticks(),  // claimed, then the clock set three hours back
        DateTime::MaxTicks,                     // far future
        std::numeric_limits<int64_t>::max(),    // beyond the calendar
        -TimeSpan::TicksPerDay,                 // negative
    };
    for (int64_t stamp : cases) {
        auto u = UserData::Load();
        u->AddCoin(500 - u->Coin(), "test");
        u->claimIdleRewardTime = stamp;
        u->Save();
        EXPECT_EQ(IdleReward::GetReward(*UserData::Cache()), 0) << stamp;
        EXPECT_EQ(IdleReward::TimeText(*UserData::Cache()), "00:00:00") << stamp;
        EXPECT_EQ(IdleReward::Claim(false), 0) << stamp;
        EXPECT_EQ(Saved()->Coin(), 500) << stamp;
        // Accrual restarts from now: one hour later one hour is paid, not the gap.
        EXPECT_EQ(Saved()->claimIdleRewardTime, now.Ticks()) << stamp;
        now = now + TimeSpan(1, 0, 0);
        EXPECT_EQ(IdleReward::Claim(false), 1009) << stamp;
        now = kStart;
    }
}

TEST_F(RewardClaimTest, DailyClaimOpensOnlyAfterTwentyThreeHours) {
    ASSERT_EQ(DailyReward::ClaimFree(), DailyReward::Result::Paid);  // never claimed: open at once
    ASSERT_EQ(Saved()->units.size(), 1u);
    struct Case {
        TimeSpan after;
        DailyReward::Result result;
    };
    const Case cases[] = {
        {TimeSpan(22, 59, 0), DailyReward::Result::NotAvailable},
        {TimeSpan(23, 0, 0), DailyReward::Result::NotAvailable},  // more than 23 hours are needed
        {TimeSpan(23, 0, 1), DailyReward::Result::Paid},
    };
    const DateTime claimed = now;
    for (const Case& c : cases) {
        now = claimed + c.after;
        EXPECT_EQ(DailyReward::ClaimFree(), c.result) << c.after.ToString();
    }
    EXPECT_EQ(Saved()->dailyRewardIndex, 2);
    EXPECT_EQ(Saved()->units.size(), 2u);
    EXPECT_EQ(Saved()->units[1].level, 1);  // day 2: a level-1 melee unit
}

TEST_F(RewardClaimTest, DailyCycleWrapsAfterTheSeventhDay) {
    for (int day = 0; day < 8; ++day) {
        auto u = UserData::Load();
        u->units.clear();  // room for every day
        u->Save();
        ASSERT_EQ(DailyReward::ClaimFree(), DailyReward::Result::Paid) << day;
        const auto expected = DailyReward::arrReward()[day % 7];
        ASSERT_EQ(Saved()->units.size(), expected.size()) << day;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(Saved()->units[i].type, expected[i].type) << day;
            EXPECT_EQ(Saved()->units[i].level, expected[i].level) << day;
        }
        now = now + TimeSpan(1, 0, 0, 0);
        if (day == 6) {  // index 7: no check marks, day 1 highlighted again
            const auto slots = DailyReward::Slots(*UserData::Cache());
            for (int i = 0; i < 7; ++i) {
                EXPECT_FALSE(slots[i].claimed) << i;
                EXPECT_EQ(slots[i].highlighted, i == 0) << i;
            }
        }
    }
    EXPECT_EQ(Saved()->dailyRewardIndex, 8);
    const auto slots = DailyReward::Slots(*UserData::Cache());
    EXPECT_TRUE(slots[0].claimed);
    EXPECT_TRUE(slots[1].highlighted);
}

TEST_F(RewardClaimTest, DailyUnitsThatDoNotFitAreNotGiven) {
    auto u = UserData::Load();
    u->dailyRewardIndex = 6;  // two ranged units, four with a video
    u->Save();
    struct Case {
        int free;
        bool video;
        DailyReward::Result result;
    };
    const Case cases[] = {
        {1, false, DailyReward::Result::NotEnoughSpace},
        {3, true, DailyReward::Result::NotEnoughSpace},
        {4, true, DailyReward::Result::Paid},
    };
    for (const Case& c : cases) {
        FillSquad(c.free);
        const size_t before = Saved()->units.size();
        EXPECT_EQ(DailyReward::Claim(c.video, *UserData::Load()), c.result) << c.free;
        if (c.result == DailyReward::Result::NotEnoughSpace) {
            EXPECT_EQ(Saved()->units.size(), before);
            EXPECT_EQ(Saved()->dailyRewardIndex, 6);
            EXPECT_EQ(Saved()->claimDailyRewardTime, 0);
        }
    }
    EXPECT_EQ(Saved()->units.size(), 15u);
    EXPECT_EQ(Saved()->dailyRewardIndex, 7);  // a video claim advances the cycle once
    EXPECT_EQ(DailyReward::FreeCells(*Saved()), 0);
}

TEST_F(RewardClaimTest, DailyBackwardClockAndDamagedRecordNeverPayTwiceNorLockLong) {
    ASSERT_EQ(DailyReward::ClaimFree(), DailyReward::Result::Paid);
    // The clock set a week back: no second claim, and the wait is 23 hours from then.
    now = now - TimeSpan(7, 0, 0, 0);
    EXPECT_EQ(DailyReward::ClaimFree(), DailyReward::Result::NotAvailable);
    EXPECT_EQ(Saved()->claimDailyRewardTime, now.Ticks());
    now = now + TimeSpan(23, 0, 1);
    EXPECT_EQ(DailyReward::ClaimFree(), DailyReward::Result::Paid);

    // A negative index and a claim stamp beyond the calendar are repaired, not crashed on.
    auto u = UserData::Load();
    u->dailyRewardIndex = -5;
    u->claimDailyRewardTime = std::numeric_limits<int64_t>::max();
    u->Save();
    EXPECT_EQ(DailyReward::DayIndex(*UserData::Cache()), 0);
    EXPECT_EQ(DailyReward::ClaimFree(), DailyReward::Result::NotAvailable);
    EXPECT_EQ(Saved()->dailyRewardIndex, 0);
    now = now + TimeSpan(23, 0, 1);
    EXPECT_EQ(DailyReward::ClaimFree(), DailyReward::Result::Paid);
    EXPECT_EQ(Saved()->dailyRewardIndex, 1);
}

TEST_F(RewardClaimTest, DailyNegativeStampWaitsOneCycleAndTheTopIndexKeepsItsDay) {
    auto u = UserData::Load();
    u->claimDailyRewardTime = -TimeSpan::TicksPerDay;
    u->dailyRewardIndex = std::numeric_limits<int32_t>::max();  // day 2 of the cycle
    u->Save();
    EXPECT_EQ(DailyReward::ClaimFree(), DailyReward::Result::NotAvailable);  // a damaged stamp pays nothing now
    EXPECT_EQ(Saved()->claimDailyRewardTime, now.Ticks());
    now = now + TimeSpan(23, 0, 1);  // and waits one cycle at most
    ASSERT_EQ(DailyReward::ClaimFree(), DailyReward::Result::Paid);
    ASSERT_EQ(Saved()->units.size(), 1u);
    EXPECT_EQ(Saved()->units[0].level, 1);
    EXPECT_EQ(Saved()->dailyRewardIndex, 2);  // the count restarts on the same day instead of overflowing
}

}  // namespace
