// The PvP opponent's boosters: the sheet row of the win streak, protected first wins, and
// the casting routine (a try a second of real time, each permitted booster at most once).
#include "BoosterFixture.h"
#include "data/DataSheets.h"
#include "pvp/LeaderboardDatas.h"

namespace {

// Counts its casts; stands in for a booster asset so the test sees every opponent's cast.
class CountingBooster : public BoosterSkill {
public:
    // Records the side instead of touching units: the number of entries is the number of casts,
    // and false means the opponent cast it.
    void UseSkill(bool isUseByPlayer) override { casts.push_back(isUseByPlayer); }
    std::vector<bool> casts;
};

using Ledgerline::PvpBoosterUseChangeSheet;

class EnemyCastTest : public BoosterFixture {
protected:
    // The base SetUp must come first because Start uses the folder it prepares. The player's stock
    // is all zeros, so the casts seen here cannot depend on it.
    void SetUp() override {
        BoosterFixture::SetUp();
        Start(12, {0, 0, 0});
        for (int i = 0; i < 3; ++i) {
            auto b = std::make_shared<CountingBooster>();
            b->type = static_cast<BoosterType>(i);
            counting.push_back(b);
        }
        // Replaces the loaded skills once Start has built the manager. Both lists share the same
        // objects, so a cast made through the manager shows up in counting.
        manager->boosterSkills.assign(counting.begin(), counting.end());
        // Set after the scene is built; the fixture's TearDown puts Campaign back for the next
        // test.
        GameManager::GameMode = GameMode::Pvp;
        Spawn(MonsterType::Melee, {0, 1}, 11, false);
        Spawn(MonsterType::Melee, {0, 5}, 11, true);
    }
    // Replaces the whole sheet, keyed by row id. A row reads id, highest win streak it covers,
    // chance of a cast, number of boosters.
    void Rows(std::vector<PvpBoosterUseChangeSheet> rows) {
        PvpBoosterUseChangeSheet::Dictionary dic;
        for (const auto& r : rows) dic.Add(r.id, r);
        PvpBoosterUseChangeSheet::SetDictionary(std::move(dic));
    }
    std::vector<int> Casts() {
        std::vector<int> n;
        for (auto& b : counting) n.push_back(static_cast<int>(b->casts.size()));
        return n;
    }
    std::vector<std::shared_ptr<CountingBooster>> counting;
};

TEST_F(EnemyCastTest, TheFirstRowAtOrAboveTheStreakGivesTheChanceAndTheFirstBoostersOfTheList) {
    // Streak 1 passes row 0 and stops at the row for 3, giving 0.25 and two boosters; 4 stops at
    // 6, giving 0.6 and none. 10 is above the last row, which means certainty and all three.
    Rows({{0, 0, 0.05f, 1}, {1, 3, 0.25f, 2}, {2, 6, 0.6f, 0}, {3, 9, 0.8f, 3}});
    const struct {
        int streak;
        float ratio;
        size_t boosters;
    } cases[] = {{0, 0.05f, 1}, {1, 0.25f, 2}, {3, 0.25f, 2}, {4, 0.6f, 0}, {9, 0.8f, 3}, {10, 1.f, 3}, {500, 1.f, 3}};
    // The same manager answers every case, so the list must be rebuilt on each call: streak 4 has
    // to leave it empty after streak 3 left two.
    for (const auto& c : cases) {
        standing.winStreak = c.streak;
        EXPECT_FLOAT_EQ(manager->CalculateRatioUseBooster(), c.ratio) << c.streak;
        ASSERT_EQ(manager->boostersCanUse.size(), c.boosters) << c.streak;
        for (size_t i = 0; i < c.boosters; ++i) EXPECT_EQ(manager->boostersCanUse[i], manager->boosterSkills[i]);
    }
}

TEST_F(EnemyCastTest, AUseTimeAboveTheBoosterCountGivesEachBoosterOnceWithOneLine) {
    // The row asks for 7 boosters where 3 exist. The list is cut to 3, the chance stays 0.5, and
    // one error is logged.
    Rows({{0, 5, 0.5f, 7}});
    platform::LogCapture log;
    EXPECT_FLOAT_EQ(manager->CalculateRatioUseBooster(), 0.5f);
    ASSERT_EQ(manager->boostersCanUse.size(), 3u);
    EXPECT_EQ(manager->boostersCanUse, manager->boosterSkills);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("useTime 7"));
}

TEST_F(EnemyCastTest, AStreakAboveEveryRowCastsEachBoosterExactlyOnceWithPausesBetween) {
    // Streak 3 is above the only row, so the chance is 1 and no try can fail, which makes the
    // timing below predictable. Totals are compared because the order of the boosters is not
    // assumed.
    Rows({{0, 2, 0.1f, 1}});
    standing.winStreak = 3;
    StartFight();
    ASSERT_TRUE(manager->enemyCastSkill.IsRunning());
    // First try after 1 s; then 5 to 7 s after each cast.
    engine->StepSeconds(1.05);
    int total = 0;
    for (int n : Casts()) total += n;
    EXPECT_EQ(total, 1);
    // This reaches 5.55 s. The first cast came at about 1 s and the shortest pause is 5 s, so a
    // second cast before 6 s would mean the pause was skipped.
    engine->StepSeconds(4.5);
    total = 0;
    for (int n : Casts()) total += n;
    EXPECT_EQ(total, 1);
    engine->StepSeconds(40.0);
    EXPECT_EQ(Casts(), (std::vector<int>{1, 1, 1}));
    for (auto& b : counting) EXPECT_EQ(b->casts, std::vector<bool>{false});  // the opponent's casts
    // A cast booster leaves the list, which is what limits each one to a single use.
    EXPECT_TRUE(manager->boostersCanUse.empty());
}

TEST_F(EnemyCastTest, NoBoostersWhileFirstWinsAreProtectedOrTheRowAllowsNone) {
    // Chance 1 with three boosters: if nothing is cast, the protection is the reason and not luck.
    Rows({{0, 10, 1.f, 3}});
    standing.firstThreeWinCount = 2;
    StartFight();
    EXPECT_FALSE(manager->enemyCastSkill.IsRunning());
    engine->StepSeconds(30.0);
    EXPECT_EQ(Casts(), (std::vector<int>{0, 0, 0}));

    Rows({{0, 10, 1.f, 0}});
    // Protection is lifted here, so only the row's zero boosters can hold the casts back.
    standing.firstThreeWinCount = 0;
    StartFight();
    engine->StepSeconds(30.0);
    EXPECT_EQ(Casts(), (std::vector<int>{0, 0, 0}));
}

TEST_F(EnemyCastTest, CampaignFightsHaveNoOpponentBoostersAndTheRoutineEndsWithTheFight) {
    Rows({{0, 10, 1.f, 3}});
    GameManager::GameMode = GameMode::Campaign;
    StartFight();
    EXPECT_FALSE(manager->enemyCastSkill.IsRunning());

    GameManager::GameMode = GameMode::Pvp;
    StartFight();
    ASSERT_TRUE(manager->enemyCastSkill.IsRunning());
    gm->Stage = GameStage::End;
    // The try already waiting still runs (and its pause); the stage is tested before the next wait.
    engine->StepSeconds(9.0);
    EXPECT_FALSE(manager->enemyCastSkill.IsRunning());
    int total = 0;
    for (int n : Casts()) total += n;
    EXPECT_LE(total, 1);
}

TEST_F(EnemyCastTest, TheOpponentsRealThunderStrikesThePlayersSide) {
    // One booster means the first of the list, which is Thunder in the shipped order, and a chance
    // of 1 makes the first try certain.
    Rows({{0, 0, 1.f, 1}});
    BoosterAssetsResult real = BoosterAssets::Load();
    ASSERT_TRUE(real.ok()) << real.error;
    manager->boosterSkills = real.skills;
    // SetUp spawns the player's unit before the enemy, so it is at the front; the assertion guards
    // that order.
    Monster* mine = Monster::All.front();
    ASSERT_FALSE(mine->IsEnemy);
    const int64_t before = mine->Hp;
    StartFight();
    engine->StepSeconds(1.05);  // one try, certain; the units are still closing in
    EXPECT_EQ(mine->Hp, before - Monster::PercentOf(mine->MaxHp(), real.skills[0]->boosterValue));
}

TEST_F(EnemyCastTest, TheStandingIsTheLeaderboardRecords) {
    BoosterServices::readPvpStanding = nullptr;  // the game's own reader
    Rows({{0, 10, 0.5f, 2}});
    // A new record protects the first three wins.
    StartFight();
    EXPECT_FALSE(manager->enemyCastSkill.IsRunning());
    const struct {
        int32_t streak;
        float ratio;
        size_t boosters;
    } cases[] = {{4, 0.5f, 2}, {11, 1.f, 3}};
    for (const auto& c : cases) {
        auto board = LeaderboardDatas::Load();
        // Zero lifts the protection that a new record starts with. Streak 4 then falls under the
        // row for 10, while 11 is above it and gets certainty and all three boosters.
        board->firstThreeWinCount = 0;
        board->winStreak = c.streak;
        board->Save();
        EXPECT_FLOAT_EQ(manager->CalculateRatioUseBooster(), c.ratio) << c.streak;
        EXPECT_EQ(manager->boostersCanUse.size(), c.boosters) << c.streak;
    }
    // The same call started nothing on the new record above; the record saved last has no
    // protected wins left, so now the routine runs.
    StartFight();
    EXPECT_TRUE(manager->enemyCastSkill.IsRunning());
}

}  // namespace
