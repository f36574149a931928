// Start-up checks of the authored battle content.
#include <filesystem>
#include <fstream>

#include "BattleFixture.h"
#include "battle/BattleValidator.h"
#include "battle/UnitTemplates.h"

namespace {

// Feeds the content validator good and deliberately broken levels and unit lists and compares the
// messages it returns. Most tests change a copy of the loaded resources, so the manager's own data
// stays intact. The last test goes through the whole start-up instead, with a damaged copy of the
// assets folder and a new engine. The messages name the asset and the entry, so the tests compare
// text and also the number of issues, which shows that one mistake is reported once.
class BattleValidatorTest : public BattleFixture {
protected:
    static LevelData Level(std::vector<MonsterIngameData> enemies, const std::string& source) {
        LevelData l;
        l.enemies = std::move(enemies);
        l.source = source;
        return l;
    }
    // Each level holds one valid enemy on row 3, the first enemy row. The fifth is a boss level,
    // so the boss list is checked too. File names count from 1: index 1 becomes level_002.json.
    LevelResource FiveGoodLevels() const {
        LevelResource r;
        for (int i = 0; i < 5; ++i)
            r.levels.push_back(Level({{MonsterType::Melee, 0, {0, 3}}}, LevelResource::LevelFileName("levels", i)));
        return r;
    }
};

TEST_F(BattleValidatorTest, ShippedContentIsSound) {
    auto issues = ValidateBattleContent(*gm->levelResource, *gm->monsterResource);
    // Adds one failure per issue, so a single run lists every problem in the content.
    for (const auto& i : issues) ADD_FAILURE() << i.Text();
    EXPECT_GE(gm->levelResource->levels.size(), 60u);
    EXPECT_GE(gm->monsterResource->bosses.size(), 2u);
}

TEST_F(BattleValidatorTest, BadLevelsAreNamedByAssetAndEntry) {
    struct Case {
        MonsterIngameData entry;
        std::string expected;
    };
    // Each entry breaks one rule. It is placed second, after a valid unit on (0, 5), which is why
    // the messages say enemies[1] and why the fifth case collides with that unit.
    const Case cases[] = {
        {{MonsterType::Melee, 12, {0, 3}}, "levels/level_002.json: enemies[1]: unit level 12 is not in MeleeDataSheet (levels 0..11)"},
        {{MonsterType::Ranged, -1, {0, 3}}, "levels/level_002.json: enemies[1]: unit level -1 is not in RangedDataSheet"},
        {{MonsterType::Melee, 0, {1, 2}}, "levels/level_002.json: enemies[1]: cell (1, 2) is on the player's half"},
        {{MonsterType::Melee, 0, {3, 4}}, "levels/level_002.json: enemies[1]: cell (3, 4) is off the board"},
        {{MonsterType::Melee, 0, {0, 5}}, "levels/level_002.json: enemies[1]: cell (0, 5) holds another enemy already"},
        {{static_cast<MonsterType>(7), 0, {0, 4}}, "levels/level_002.json: enemies[1]: unit type 7"},
    };
    for (const Case& c : cases) {
        LevelResource r = FiveGoodLevels();
        r.levels[1] = Level({{MonsterType::Melee, 0, {0, 5}}, c.entry}, "levels/level_002.json");
        auto issues = ValidateBattleContent(r, *gm->monsterResource);
        ASSERT_EQ(issues.size(), 1u) << c.expected;
        // Compares only the beginning, since some expected texts leave out the end of the message.
        EXPECT_EQ(issues[0].Text().rfind(c.expected, 0), 0u) << issues[0].Text();
    }
    LevelResource r = FiveGoodLevels();
    r.levels[2].enemies.clear();
    auto issues = ValidateBattleContent(r, *gm->monsterResource);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].Text(), "levels/level_003.json: enemies: the enemy list is empty");
}

TEST_F(BattleValidatorTest, BossIdsMustMapIntoTheBossList) {
    MonsterResource units = *gm->monsterResource;
    LevelResource r;
    // Twenty levels contain four boss levels, 5, 10, 15 and 20, with boss ids 1 to 4.
    for (int i = 0; i < 20; ++i)
        r.levels.push_back(Level({{MonsterType::Melee, 0, {0, 3}}}, LevelResource::LevelFileName("levels", i)));
    units.bosses.resize(2);  // ids 1..4: 1, 1 (2/2), 1 (3/2), 2 (4/2) -> level 20 is outside
    auto issues = ValidateBattleContent(r, units);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].Text(),
              "levels/level_020.json: boss: boss id 4 maps to boss index 2, outside the 2 bosses of units/resource.json");
    units.bosses.clear();
    issues = ValidateBattleContent(r, units);
    // With no bosses at all, each of the four boss levels is reported, not just level 20.
    ASSERT_EQ(issues.size(), 4u);
    EXPECT_NE(issues[0].Text().find("lists no boss"), std::string::npos);
}

TEST_F(BattleValidatorTest, GetBossMapsAndWrapsOutOfRangeIdsWithAnError) {
    MonsterResource units = *gm->monsterResource;
    ASSERT_EQ(units.bosses.size(), 4u);
    // An id below the boss count is its own index; from the count upwards it is divided by the
    // count. So 12 / 4 gives 3, but 16 / 4 gives 4, one past the last boss.
    EXPECT_EQ(MonsterResource::BossIndex(3, 4), 3);
    EXPECT_EQ(MonsterResource::BossIndex(4, 4), 1);
    EXPECT_EQ(MonsterResource::BossIndex(12, 4), 3);
    EXPECT_EQ(MonsterResource::BossIndex(16, 4), 4);
    platform::LogCapture log;
    // Index 4 is outside the list and wraps to 4 mod 4 = 0.
    EXPECT_EQ(units.GetBoss(16), &units.bosses[0].prefab);
    EXPECT_EQ(units.GetBoss(-3), &units.bosses[1].prefab);  // -3 mod 4
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
    EXPECT_EQ(units.GetBoss(5), &units.bosses[1].prefab);
    units.bosses.clear();
    // An empty list yields null, as there is nothing to wrap into; a missing unit template throws
    // instead.
    EXPECT_EQ(units.GetBoss(1), nullptr);
    EXPECT_THROW(MonsterResource().GetByType(MonsterType::Melee), std::runtime_error);
}

TEST_F(BattleValidatorTest, UnitTemplatesMustMatchTheSheetsLevels) {
    MonsterResource units = *gm->monsterResource;
    // The sheets hold 12 levels. Thirteen melee models leave index 12 without a sheet row, and ten
    // ranged models leave two sheet levels without a model, so each direction gets its own
    // message.
    units.datas[0].levelCount = 13;
    units.datas[1].levelCount = 10;
    auto issues = ValidateBattleContent(FiveGoodLevels(), units);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].Text(), "units/melee.json: models[12]: unit level 12 is not in MeleeDataSheet (levels 0..11)");
    EXPECT_EQ(issues[1].Text(), "units/ranged.json: models: 10 models, but RangedDataSheet has 12 unit levels");
}

TEST_F(BattleValidatorTest, BrokenAssetStopsTheGameAtStartWithOneMessage) {
    namespace fs = std::filesystem;
    // The process id in the name keeps parallel test runs apart, and damaging a copy leaves the
    // real assets untouched.
    fs::path dir = fs::temp_directory_path() / ("battle_assets_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(std::string(SOURCE_DIR) + "/assets", dir, fs::copy_options::recursive);
    {
        std::ofstream f(dir / "levels" / "level_007.json", std::ios::trunc);
        // The first enemy is valid and the second stands on row 1, so the message must point to
        // enemies[1].
        f << R"({"enemies":[{"type":0,"level":0,"xzPos":{"x":0,"y":4}},{"type":1,"level":2,"xzPos":{"x":1,"y":1}}]})";
    }
    platform::Files::SetAssetsDir(dir.string());
    platform::LogCapture log;
    // A fresh engine and scene, as at start.
    engine.reset();
    // The old scene is gone, so the fixture's gm and container must not be used from here on; the
    // test works with its own manager.
    platform::EngineOptions options;
    options.headless = true;
    engine = std::make_unique<platform::Engine>(options);
    auto* manager = engine->scene().Create("GameManager")->AddComponent<GameManager>();
    // The content is checked while the component is being added, so the error is there before any
    // frame has run.
    EXPECT_FALSE(manager->startupError().empty());
    EXPECT_EQ(manager->startupError(),
              "levels/level_007.json: enemies[1]: cell (1, 1) is on the player's half (enemies stand on rows 3 to 5)");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot start: levels/level_007.json"));
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(manager->levelResource, nullptr);

    // Malformed JSON names the file too.
    {
        std::ofstream f(dir / "units" / "ranged.json", std::ios::trunc);
        f << "{ not json";
    }
    engine.reset();
    engine = std::make_unique<platform::Engine>(options);
    manager = engine->scene().Create("GameManager")->AddComponent<GameManager>();
    // Level 7 is still broken as well, so this also shows that an unreadable unit file is reported
    // ahead of the level's mistake. Only the beginning is compared, which leaves room for details
    // after it.
    EXPECT_EQ(manager->startupError().rfind("units/ranged.json: not valid JSON", 0), 0u) << manager->startupError();
    fs::remove_all(dir);
}

}  // namespace
