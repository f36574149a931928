// Presentation helpers: countdown texts, colour tags, flags by region code, the sprite
// look-ups and the parsing helpers of the toolbox.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <set>
#include <stdexcept>

#include "battle/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "ui/Colorize.h"
#include "ui/PellManager.h"
#include "ui/SpriteArt.h"
#include "ui/SpriteManager.h"

using namespace platform;
using Tessera::TimeSpan;

namespace {

// Checks small text, colour, number and enum helpers against tables of inputs, then sprite
// look-ups on a live manager component. The helper tests call static functions and need no scene.
// The look-up tests share a fixture that builds an engine, creates the manager in its scene and
// fills its sprite lists, since the look-ups read from those. Where a helper reports through the
// log, a capture is opened first and its lines are compared.
TEST(PellManagerTest, TimeToStringShowsTheTwoLargestParts) {
    // Smaller parts are cut off, not rounded: 23:59:59 gives "23h 59m", and 999 ms gives "0m 0s".
    // Minutes and seconds are the smallest pair, so zero and negative spans still print both.
    struct Case { TimeSpan span; const char* text; } cases[] = {
        {TimeSpan(0, 0, 59), "0m 59s"},
        {TimeSpan(0, 0, 90), "1m 30s"},
        {TimeSpan(0, 59, 59), "59m 59s"},
        {TimeSpan(1, 0, 0), "1h 0m"},
        {TimeSpan(23, 59, 59), "23h 59m"},
        {TimeSpan(1, 5, 30, 0), "1d 5h"},
        {TimeSpan(12, 0, 0, 0), "12d 0h"},
        {TimeSpan::Zero(), "0m 0s"},
        {TimeSpan::FromMilliseconds(999), "0m 0s"},
        {TimeSpan(0, 0, -30), "0m 0s"},  // an overdue timer
    };
    for (const Case& c : cases) EXPECT_EQ(PellManager::TimeToString(c.span), c.text) << c.span.Ticks();
}

TEST(PellManagerTest, ColourTagsFromColoursAndTexts) {
    struct Case { const Colorize& colorize; const char* hex; } cases[] = {
        {Colorize::Red, "#FF0000"}, {Colorize::Yellow, "#FFEB04"}, {Colorize::Green, "#00FF00"},
        {Colorize::Blue, "#0000FF"}, {Colorize::Cyan, "#00FFFF"}, {Colorize::Magenta, "#FF00FF"},
        {Colorize::Orange, "#FFA500"}, {Colorize::Olive, "#808000"}, {Colorize::Purple, "#800080"},
        {Colorize::DarkRed, "#8B0000"}, {Colorize::DarkGreen, "#006400"}, {Colorize::DarkOrange, "#FF8C00"},
        {Colorize::Gold, "#FFD700"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string("hi") % c.colorize, std::string("<color=") + c.hex + ">hi</color>");
    // Channels are rounded to bytes: 0.5 x 255 = 127.5 becomes 128 (80) and 0.25 x 255 = 63.75
    // becomes 64 (40). Cutting off would give 7F3FFF. Alpha does not appear in the tag.
    EXPECT_EQ(PellManager::ColorChange("x", Color(0.5f, 0.25f, 1.f, 1.f)), "<color=#8040FF>x</color>");

    LogCapture log;
    PellManager::PellDebug("saved");
    // A null value prints as "null" after the label, and the colour passed by pointer replaces the
    // red of the call above.
    PellManager::PellDebug(nullptr, "lost", &Colorize::Gold);
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "<color=#FF0000>PLX:  saved</color>");
    EXPECT_EQ(lines[1].text, "<color=#FFD700>PLX:  lost : null</color>");
}

TEST(PellManagerTest, ParsingHelpers) {
    double n = -1;
    EXPECT_TRUE(PellManager::IsNumber("2.5", n));
    EXPECT_EQ(n, 2.5);
    // Surrounding spaces and an exponent are accepted, while blank text and trailing letters, as
    // in "1x", are refused below.
    EXPECT_TRUE(PellManager::IsNumber(" -3e2 ", n));
    EXPECT_EQ(n, -300);
    for (const char* bad : {"", "abc", "1x", "  "}) EXPECT_FALSE(PellManager::IsNumber(bad, n)) << bad;

    // Semicolons split rows and commas split cells. A cell that is no number becomes 0 and keeps
    // its place, and rows may differ in length.
    auto grid = PellManager::ConvertTo2DArray("1,2,3;4,x,6;7");
    EXPECT_EQ(grid, (std::vector<std::vector<int>>{{1, 2, 3}, {4, 0, 6}, {7}}));

    MonsterType ranged = MonsterType::Ranged;
    EXPECT_EQ(PellManager::ConvertEnumToInt(&ranged), 1);
    std::vector<MonsterType> kinds{MonsterType::Ranged, MonsterType::Melee};
    EXPECT_EQ(PellManager::ConvertEnumArrayToIntArray(&kinds), (std::vector<int>{1, 0}));
    int plain = 3;
    // std::function gives the two lambdas one common type, which the braced list needs. A pointer
    // to a plain int and a null enum pointer must fail with the same message.
    for (auto call : {std::function<void()>([&] { PellManager::ConvertEnumToInt(&plain); }),
                      std::function<void()>([] { PellManager::ConvertEnumToInt<MonsterType>(nullptr); })}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Input is not an Enum type.");
        }
    }
    EXPECT_EQ(PellManager::CalculateReflectionVector({1, 2, 3}, 2), glm::vec3(1, 2, -3));
    EXPECT_EQ(PellManager::CalculateReflectionVector({1, 2, 3}, 1), glm::vec3(1, -2, 3));
    // An axis number other than the ones above, here 7, flips x.
    EXPECT_EQ(PellManager::CalculateReflectionVector({1, 2, 3}, 7), glm::vec3(-1, 2, 3));
}

class SpriteManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
        manager = engine.scene().Create("SpriteManager")->AddComponent<SpriteManager>();
        // The look-ups read this struct, so it must be filled before a test asks for a sprite.
        manager->gameSprite = SpriteArt::DrawGameSprite();
    }
    Engine engine;
    SpriteManager* manager = nullptr;
};

TEST_F(SpriteManagerTest, EveryCountryOfTheNameSheetHasASixtyByFortyFlag) {
    std::ifstream in(std::string(SOURCE_DIR) + "/assets/data/DataSheets.json");
    auto sheet = nlohmann::json::parse(in);
    std::set<std::string> countries;
    for (const auto& row : sheet["RandomNameDatas"]) countries.insert(row["country"].get<std::string>());
    // Without a minimum count, an empty sheet would let the loop below pass with nothing checked.
    ASSERT_GE(countries.size(), 10u);
    for (const std::string& code : countries) {
        SpritePtr flag = SpriteManager::GetSpriteFlagCountry(code);
        ASSERT_NE(flag, nullptr) << code;
        EXPECT_EQ(flag->rect.width, 60.f) << code;
        EXPECT_EQ(flag->rect.height, 40.f) << code;
        EXPECT_EQ(flag->pivot, glm::vec2(0.f)) << code;
    }
}

TEST_F(SpriteManagerTest, UnknownRegionCodeGivesNoFlagAndOneLogLine) {
    LogCapture log;
    // Five calls but four different codes: the repeated "XQ" is logged once. Lower-case "us" is
    // unknown too, so codes are matched by case.
    for (const char* code : {"XQ", "XQ", "", "../data/DataSheets", "us"}) EXPECT_EQ(SpriteManager::GetSpriteFlagCountry(code), nullptr) << code;
    EXPECT_EQ(log.Lines().size(), 4u) << "one line per unknown code";
}

TEST_F(SpriteManagerTest, LookUpsPickTheDocumentedEntries) {
    const GameSprite& s = manager->gameSprite;
    // Ranks 1 to 3 use index rank - 1, rank 4 and beyond share index 3, -1 has index 4, and rank 0
    // has no background.
    ASSERT_EQ(s.leaderboardBGs.size(), 5u);
    EXPECT_EQ(manager->GetLeaderboardBG(1), s.leaderboardBGs[0]);
    EXPECT_EQ(manager->GetLeaderboardBG(3), s.leaderboardBGs[2]);
    for (int rank : {4, 5, 100, 5000}) EXPECT_EQ(manager->GetLeaderboardBG(rank), s.leaderboardBGs[3]) << rank;
    EXPECT_EQ(manager->GetLeaderboardBG(-1), s.leaderboardBGs[4]);
    EXPECT_EQ(manager->GetLeaderboardBG(0), nullptr);
    EXPECT_EQ(manager->GetArrowPvp(true), s.winLosePvpArrows[0]);
    EXPECT_EQ(manager->GetArrowPvp(false), s.winLosePvpArrows[1]);
    for (BoosterType t : {BoosterType::Thunder, BoosterType::Heal, BoosterType::Shield}) {
        // The enum's numeric value is the list index, so the order of the booster lists must
        // follow the enum.
        const auto i = static_cast<size_t>(t);
        EXPECT_EQ(manager->GetBoosterIcon(t), s.boosterIcon.at(i));
        EXPECT_EQ(manager->GetBoosterBGIcon(t), s.boosterIconBG.at(i));
        EXPECT_EQ(manager->GetBoosterBG(t), s.boosterBG.at(i));
    }
    EXPECT_NE(manager->GetGemShopIcon(3), nullptr);
    EXPECT_EQ(manager->GetGemShopIcon(99), nullptr);
    // Every drawn sprite is distinct (no list filled with one placeholder).
    std::set<Sprite*> all;
    size_t count = 0;
    // The lists are pooled, so a sprite used in two different lists lowers the set's size below
    // the count just as a repeat within one list does.
    for (const auto* list : {&s.buttonSprites, &s.leaderboardBGs, &s.levelStatusIcons, &s.winLosePvpArrows, &s.gemShopIcon,
                             &s.boosterIcon, &s.boosterIconBG, &s.boosterBG})
        for (const SpritePtr& p : *list) {
            ASSERT_NE(p, nullptr);
            all.insert(p.get());
            ++count;
        }
    EXPECT_EQ(all.size(), count);
}

}  // namespace
