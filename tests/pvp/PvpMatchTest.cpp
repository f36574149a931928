// A versus match on the game scene: the opponent's formation and level, the player's squad,
// the match health bar, the battle end's leaderboard counters and the end screen's standing.
#include "tests/battle/SquadFixture.h"

#include <set>

#include "battle/hud/PvpBattleHealthBar.h"
#include "data/DataSheets.h"
#include "platform/core/Random.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/EndGamePopup.h"
#include "ui/PvpMatchStart.h"
#include "ui/PvpPreparePopup.h"

namespace {

std::vector<int> Rows(const std::vector<MonsterIngameData>& units) {
    std::vector<int> rows;
    for (const MonsterIngameData& u : units) rows.push_back(u.xzPos.y);
    return rows;
}

TEST(PvpFormation, MeleeFillsFromTheFrontRowAndRangedFromTheBack) {
    platform::Random::SetSeed(99);
    const struct {
        MonsterType type;
        int count;
        std::vector<int> rows;
    } cases[] = {
        {MonsterType::Melee, 7, {3, 3, 3, 3, 3, 4, 4}},
        {MonsterType::Ranged, 7, {5, 5, 5, 5, 5, 4, 4}},
        {MonsterType::Melee, 15, {3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5}},
    };
    for (const auto& c : cases) {
        std::vector<MonsterIngameData> enemies(static_cast<size_t>(c.count), {c.type, 0, {0, 3}});
        EXPECT_EQ(GameManager::ArrangePvpFormation(enemies), c.count);
        EXPECT_EQ(Rows(enemies), c.rows) << MonsterTypeName(c.type) << " x" << c.count;
        std::set<std::pair<int, int>> cells;
        for (const MonsterIngameData& e : enemies) {
            cells.insert({e.xzPos.x, e.xzPos.y});
            EXPECT_TRUE(e.xzPos.x >= -2 && e.xzPos.x <= 2) << e.xzPos.x;
        }
        EXPECT_EQ(cells.size(), enemies.size()) << "every unit on a cell of its own";
    }
    // The column within the row is drawn: the first unit does not always take the same one.
    std::set<int> firstColumns;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        platform::Random::SetSeed(seed);
        std::vector<MonsterIngameData> one{{MonsterType::Melee, 0, {0, 3}}};
        GameManager::ArrangePvpFormation(one);
        firstColumns.insert(one[0].xzPos.x);
    }
    EXPECT_GE(firstColumns.size(), 3u);
    // More entries than the half's 15 cells: the rest get none.
    std::vector<MonsterIngameData> crowd(17, {MonsterType::Ranged, 0, {0, 3}});
    EXPECT_EQ(GameManager::ArrangePvpFormation(crowd), 15);
    platform::Random::ClearSeed();
}

TEST(PvpHealthShare, IsTheOpponentsShareOfWhatIsLeft) {
    const struct {
        int64_t player, enemy;
        float share;
    } cases[] = {{300, 100, 0.25f}, {0, 50, 1.f}, {50, 0, 0.f}, {0, 0, 0.f}, {-20, 40, 1.f}, {40, -20, 0.f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PvpBattleHealthBar::Share(c.player, c.enemy), c.share) << c.player << " / " << c.enemy;
}

class PvpMatchTest : public SquadFixture {
protected:
    void StoreBoard(int trophies, int firstThreeWinCount, int winStreak) {
        auto board = LeaderboardDatas::Load();
        board->PlayerInfo()->trophy = trophies;
        board->firstThreeWinCount = firstThreeWinCount;
        board->winStreak = winStreak;
        board->Save();
    }
    // The board as a new run of the game reads it from the disk.
    static std::shared_ptr<LeaderboardDatas> StoredBoard() {
        Tessera::LocalData::ResetSession();
        return LeaderboardDatas::Load();
    }
    // Starts a match as the map's PvP button does and waits for the match-making screen to close.
    LeaderInfo StartMatch() {
        LeaderInfo enemy = StartPvpMatch();
        PvpPreparePopup* p = PvpPreparePopup::I();
        EXPECT_TRUE(p && p->Running());
        EXPECT_TRUE(engine->RunUntil([p] { return !p->popup->activeSelf(); }, 60 * 6));
        return enemy;
    }
    std::vector<Monster*> Side(bool enemy) const {
        std::vector<Monster*> out;
        for (Monster* m : Monster::All)
            if (m->IsEnemy == enemy && m->Hp > 0) out.push_back(m);
        return out;
    }
    static int LevelInLog(const platform::LogCapture& log) {
        for (const platform::LogLine& l : log.Lines())
            if (l.text.rfind("levelData: ", 0) == 0) return std::stoi(l.text.substr(11));
        return -1;
    }
    static PvpBattleHealthBar* Bar() { return PvpBattleHealthBar::I(); }
};

TEST_F(PvpMatchTest, ProtectedFirstWinsUseCampaignLevelsThreeToFive) {
    for (int left : {3, 0}) {
        StoreBoard(0, left, 0);
        std::set<int> levels;
        for (int i = 0; i < 200; ++i) levels.insert(gm->PvpLevelIndex(60));
        // Rank 5000 has the row of campaign level indices 16..27 once the protected wins are used.
        const std::set<int> expected =
            left > 0 ? std::set<int>{2, 3, 4} : std::set<int>{16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
        EXPECT_EQ(levels, expected) << left << " protected wins left";
    }
}

TEST_F(PvpMatchTest, ARankNoRowCoversStillGivesAMatchThatStarts) {
    StoreBoard(0, 0, 0);
    StoreRecord(500, {U(MonsterType::Melee, 1, 0, 2)});
    gm->levelIndex = 6;
    Ledgerline::PvpLevelDataSheet::Dictionary top;
    top.Add(0, Ledgerline::PvpLevelDataSheet{0, {10, 1}, 50, 60});
    Ledgerline::PvpLevelDataSheet::SetDictionary(std::move(top));
    platform::LogCapture log;
    StartMatch();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Not found"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the opponent gets level index 6"));
    EXPECT_EQ(LevelInLog(log), 6);
    EXPECT_EQ(Side(true).size(), gm->levelResource->levels[6].enemies.size());
    EXPECT_EQ(gm->Stage, GameStage::Prepare);
    EXPECT_TRUE(ui->pvpStartFightBtn->gameObject()->activeInHierarchy());
}

TEST_F(PvpMatchTest, SetUpPlacesBothSquadsAndTheHealthBarFollowsEveryHit) {
    StoreBoard(0, 3, 0);
    // The third unit was saved on the opponent's half: placed on the first free cell of the player's.
    StoreRecord(500, {U(MonsterType::Melee, 2, 0, 2), U(MonsterType::Ranged, 1, 1, 0), U(MonsterType::Melee, 0, 2, 4)});
    const std::vector<std::vector<MonsterIngameData>> authored = [this] {
        std::vector<std::vector<MonsterIngameData>> all;
        for (const LevelData& l : gm->levelResource->levels) all.push_back(l.enemies);
        return all;
    }();
    platform::LogCapture log;
    const LeaderInfo enemy = StartMatch();
    EXPECT_EQ(GameManager::GameMode, GameMode::Pvp);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Spawn hero on Enemy zone"));
    const int a = LevelInLog(log);
    ASSERT_TRUE(a >= 2 && a <= 4) << a;

    std::vector<Monster*> mine = Side(false), theirs = Side(true);
    ASSERT_EQ(mine.size(), 3u);
    ASSERT_EQ(theirs.size(), authored[static_cast<size_t>(a)].size());
    int64_t myHp = 0, theirHp = 0;
    for (Monster* m : mine) {
        EXPECT_TRUE(Cell::InMyRange(m->XZCellPos()));
        myHp += m->MaxHp();
    }
    for (Monster* m : theirs) {
        EXPECT_FALSE(Cell::InMyRange(m->XZCellPos()));
        theirHp += m->MaxHp();
    }
    // The formation works on a copy: the campaign keeps its levels as authored.
    for (size_t i = 0; i < authored.size(); ++i) EXPECT_EQ(gm->levelResource->levels[i].enemies, authored[i]) << i;
    // The versus layout: its fight button, no buy groups, the bar shown with both totals.
    EXPECT_FALSE(ui->campaignBotUI->activeSelf());
    EXPECT_TRUE(ui->pvpStartFightBtn->gameObject()->activeInHierarchy());
    PvpBattleHealthBar* bar = Bar();
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->healthBarAlpha->alpha, 1.f);  // faded in as the preparation screen left
    EXPECT_EQ(bar->enemyNameTxt->text, enemy.name);
    EXPECT_EQ(bar->playerHp, myHp);
    EXPECT_EQ(bar->enemyHp, theirHp);
    const float width = bar->barParent->rect().width;
    auto expectBar = [&](const char* when) {
        const float share = PvpBattleHealthBar::Share(bar->playerHp, bar->enemyHp);
        EXPECT_NEAR(bar->enemyHpBar->sizeDelta.x, width * share, 1e-3f) << when;
        EXPECT_NEAR(bar->centerPoint->anchoredPosition.x, -width * share, 1e-3f) << when;
    };
    expectBar("at the start");
    const float before = bar->enemyHpBar->sizeDelta.x;
    theirs[0]->TakeDamage(7);
    EXPECT_EQ(bar->enemyHp, theirHp - 7);
    EXPECT_LT(bar->enemyHpBar->sizeDelta.x, before);
    expectBar("after a hit on the opponent");
    // A hit larger than the unit's health counts only the health it had.
    const int64_t hp = mine[0]->Hp;
    mine[0]->TakeDamage(static_cast<int32_t>(hp + 1000));
    EXPECT_EQ(bar->playerHp, myHp - hp);
    expectBar("after a player's unit fell");
}

TEST_F(PvpMatchTest, BattleEndPaysOnceAndSavesTheCountersAndTrophies) {
    const struct {
        bool win;
        int trophies, left, streak;
        int64_t gems;
        int trophiesAfter, leftAfter, streakAfter;
    } cases[] = {
        {true, 100, 3, 0, GameManager::PVP_WIN_REWARD, 132, 2, 1},
        {true, 100, 0, 4, GameManager::PVP_WIN_REWARD, 132, 0, 5},
        {false, 10, 2, 4, GameManager::PVP_LOSE_REWARD, 0, 2, 0},  // a loss at 10 trophies leaves 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.win ? "win" : "loss") + " from " + std::to_string(c.trophies));
        StoreBoard(c.trophies, c.left, c.streak);
        StoreRecord(500, {U(MonsterType::Melee, 1, 0, 2), U(MonsterType::Melee, 1, 1, 2)});
        StartMatch();
        const int64_t gems = UserData::Cache()->Gem();
        Tap(ui->pvpStartFightBtn.get());
        ASSERT_EQ(gm->Stage, GameStage::Fight);
        std::vector<Monster*> losers = Side(c.win);
        for (Monster* m : losers) m->TakeDamage(static_cast<int32_t>(m->Hp));
        ASSERT_EQ(gm->Stage, GameStage::End);
        // A death after the decision changes nothing.
        std::vector<Monster*> others = Side(!c.win);
        if (!others.empty()) others[0]->TakeDamage(static_cast<int32_t>(others[0]->Hp));
        auto board = StoredBoard();
        EXPECT_EQ(board->PlayerInfo()->trophy, c.trophiesAfter);
        EXPECT_EQ(board->PlayerInfo()->rank, LeaderboardDatas::BandRank(c.trophiesAfter));
        EXPECT_EQ(board->firstThreeWinCount, c.leftAfter);
        EXPECT_EQ(board->winStreak, c.streakAfter);
        EXPECT_EQ(UserData::Cache()->Gem(), gems + c.gems);

        // The end screen shows the change it did not make again, and leads back to the campaign.
        ASSERT_TRUE(engine->RunUntil([] { return EndGamePopup::I() && EndGamePopup::I()->ShowFinished(); }, 60 * 8));
        EndGamePopup* p = EndGamePopup::I();
        EXPECT_EQ(p->scorePvpChangeTxt->text, c.win ? "+32" : "-15");
        EXPECT_EQ(p->scorePvpChangeTxt->color, c.win ? platform::Color(0, 1, 0, 1) : platform::Color(1, 0, 0, 1));
        EXPECT_EQ(p->rankPvpTxt->text, std::to_string(LeaderboardDatas::Cache()->PlayerInfo()->rank));
        EXPECT_EQ(p->noThanksTxt->text, "Back To Home");
        EXPECT_EQ(LeaderboardDatas::Cache()->PlayerInfo()->trophy, c.trophiesAfter) << "applied once";
        // "Back To Home" closes the screen, the match's health bar goes with the match, and the
        // campaign map slides in and waits; its button sets the campaign up.
        Tap(p->noThankButton.get());
        ASSERT_TRUE(engine->RunUntil([p] { return !p->popup->activeSelf(); }, 60 * 2));
        CampaignMapManager* map = CampaignMapManager::I();
        ASSERT_TRUE(engine->RunUntil([map] { return map->IsShown(); }, 60 * 5));
        EXPECT_FALSE(ui->pvpHealthBar->activeSelf());
        EXPECT_FALSE(ui->mapBtnGO->activeSelf());
        Tap(map->campaignBtn.get());
        ASSERT_TRUE(engine->RunUntil([this] { return GameManager::GameMode == GameMode::Campaign && !gm->IsSettingUp(); },
                                     60 * 5));
        EXPECT_EQ(UserData::Cache()->Gem(), gems + c.gems);
        ASSERT_TRUE(engine->RunUntil([this] { return !gm->IsSettingUp(); }, 60 * 5));
    }
}

TEST_F(PvpMatchTest, ALossWhileUnrankedShowsTheRankInWhiteWithoutArrow) {
    // No band holds a low count and there is no row with id 0: the rank stays the unranked
    // 5000 (logged by UpdateMyTrophy).
    Ledgerline::RankConvertScoreSheet::Dictionary bands;
    bands.Add(5, Ledgerline::RankConvertScoreSheet{5, {100, 1}, {5000, 9000}});
    Ledgerline::RankConvertScoreSheet::SetDictionary(std::move(bands));
    StoreBoard(0, 3, 0);
    StoreRecord(500, {U(MonsterType::Melee, 0, 0, 2)});
    StartMatch();
    Tap(ui->pvpStartFightBtn.get());
    for (Monster* m : Side(false)) m->TakeDamage(static_cast<int32_t>(m->Hp));
    ASSERT_TRUE(engine->RunUntil([] { return EndGamePopup::I() && EndGamePopup::I()->ShowFinished(); }, 60 * 8));
    EndGamePopup* p = EndGamePopup::I();
    EXPECT_EQ(p->scorePvpChangeTxt->text, "-15");
    EXPECT_EQ(p->scorePvpChangeTxt->color, platform::Color(1, 0, 0, 1));
    EXPECT_EQ(p->rankPvpTxt->text, "5000");
    EXPECT_EQ(p->rankPvpTxt->color, platform::Color(1, 1, 1, 1));
    EXPECT_FALSE(p->arrowWinLosePvpImg->enabled());
}

}  // namespace
