// The booster assets: the shipped ones load, a bad one is refused with one line that names
// the file and the field, and the game does not start on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BoosterFixture.h"
#include "boosters/BoosterAssets.h"
#include "platform/core/Files.h"

namespace {

// Load reads whatever folder SetAssetsDir names. That setting is static, so the test points it at
// the source tree itself and does not depend on what ran before.
TEST(BoosterAssetTest, TheShippedAssetsLoadInBarOrderWithinTheirRules) {
    platform::Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
    BoosterAssetsResult r = BoosterAssets::Load();
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.skills.size(), 3u);
    // Position must equal the enum value. The fixture indexes the stored counts by type and the
    // skill tests index boosterSkills the same way, so a reordered list would cast one booster and
    // spend another.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.skills[static_cast<size_t>(i)]->type, static_cast<BoosterType>(i));
    EXPECT_NE(dynamic_cast<ThunderBooster*>(r.skills[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<HealingBooster*>(r.skills[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<ShieldBooster*>(r.skills[2].get()), nullptr);
    // The tutorial of level 3 needs the first booster open there.
    EXPECT_LE(r.skills[0]->levelUnlock, 3);
}

// Each refused row breaks one rule and keeps the rest valid, so the expected message can come from
// that rule alone. Parse gets the text directly; the path passed with it is only the name expected
// in front of the error.
TEST(BoosterAssetTest, EachBrokenRuleIsNamedWithFileAndField) {
    // Only the shared fields, without braces or type, so that a row can put its own type or an
    // extra key in front and close the object itself.
    const std::string good = R"("cooldownTime": 10, "boosterValue": 0.5, "levelUnlock": 3, "price": 20)";
    // The limits of boosterValue depend on the type: 6.5 is accepted for Shield, where it means
    // seconds, while 1.5 is refused for Heal, where it is a share up to 1. A cooldown of 0 is
    // accepted and -1 is not.
    const struct {
        BoosterType type;
        std::string json;
        std::string error;  // empty: accepted
    } cases[] = {
        {BoosterType::Heal, R"({"type": "Heal", )" + good + "}", ""},
        {BoosterType::Thunder, R"({"type": "Thunder", "cooldownTime": 0, "boosterValue": 1, "levelUnlock": 1, "price": 1})", ""},
        {BoosterType::Shield, R"({"type": "Shield", "cooldownTime": 5, "boosterValue": 6.5, "levelUnlock": 8, "price": 40})", ""},
        {BoosterType::Heal, R"({"type": "Heal", "cooldownTime": 10, "boosterValue": 1.5, "levelUnlock": 3, "price": 20})", "field boosterValue must be in (0, 1]"},
        {BoosterType::Thunder, R"({"type": "Thunder", "cooldownTime": 10, "boosterValue": 0, "levelUnlock": 3, "price": 20})", "field boosterValue must be in (0, 1]"},
        {BoosterType::Shield, R"({"type": "Shield", "cooldownTime": 10, "boosterValue": -2, "levelUnlock": 3, "price": 20})", "field boosterValue must be a positive number of seconds"},
        {BoosterType::Heal, R"({"type": "Heal", "cooldownTime": -1, "boosterValue": 0.5, "levelUnlock": 3, "price": 20})", "field cooldownTime"},
        {BoosterType::Heal, R"({"type": "Heal", "cooldownTime": 10, "boosterValue": 0.5, "levelUnlock": 0, "price": 20})", "field levelUnlock"},
        {BoosterType::Heal, R"({"type": "Heal", "cooldownTime": 10, "boosterValue": 0.5, "levelUnlock": 2.5, "price": 20})", "field levelUnlock must be a whole number"},
        {BoosterType::Heal, R"({"type": "Heal", "cooldownTime": 10, "boosterValue": 0.5, "levelUnlock": 3, "price": 0})", "field price"},
        {BoosterType::Heal, R"({"type": "Heal", "cooldownTime": 10, "boosterValue": 0.5, "levelUnlock": 3})", "field price is missing"},
        {BoosterType::Heal, R"({"type": "Heal", "cooldownTime": "10", "boosterValue": 0.5, "levelUnlock": 3, "price": 20})", "field cooldownTime must be a number"},
        {BoosterType::Heal, R"({"type": "Shield", )" + good + "}", "field type must be \"Heal\""},
        {BoosterType::Heal, R"({"type": "Heal", "boostervalue": 0.5, )" + good + "}", "field boostervalue is not a booster field"},
        {BoosterType::Heal, R"({"type": "Heal", )", "not valid JSON"},
        {BoosterType::Heal, R"([1, 2])", "must be a JSON object"},
    };
    for (const auto& c : cases) {
        BoosterAssetsResult r = BoosterAssets::Parse(c.type, c.json, "assets/boosters/x.json");
        if (c.error.empty()) {
            EXPECT_TRUE(r.ok()) << c.json << ": " << r.error;
            continue;
        }
        EXPECT_FALSE(r.ok()) << c.json;
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // starts-with test: 0 on a match, npos otherwise.
        EXPECT_EQ(r.error.rfind("assets/boosters/x.json: ", 0), 0u) << r.error;
        // The table holds only a fragment, because a message may go on with the offending value,
        // such as the ", got 0" in the scene test below.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    }
}

// A copy of the content with one booster asset broken: the scene starts and stops at once.
class BrokenBoosterAssetTest : public BoosterFixture {};

// Builds the scene by hand, since the fixture's Start asserts that startupError is empty. No frame
// is run: the quit request must already be there when BuildScene returns.
TEST_F(BrokenBoosterAssetTest, TheGameRefusesToStartWithOneLineNamingFileAndField) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs out of each other's folder, and the remove_all below
    // clears leftovers that would otherwise mix with the copy.
    const fs::path copy = fs::temp_directory_path() / ("booster_assets_" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(std::string(SOURCE_DIR) + "/assets", copy, fs::copy_options::recursive);
    // The unnamed stream truncates the copied file and closes at the end of this statement, so the
    // text is on disk before the scene reads it.
    std::ofstream(copy / "boosters" / "shield.json")
        << R"({"type": "Shield", "cooldownTime": 10, "boosterValue": 0, "levelUnlock": 8, "price": 40})";
    platform::LogCapture log;
    engine = std::make_unique<platform::Engine>(Options());
    platform::Files::SetAssetsDir(copy.string());
    engine->SetSceneBuilder(BuildPlayableGameScene);
    engine->BuildScene();
    auto* boosters = platform::FindObjectOfType<BoosterActiveManager>(true);
    ASSERT_NE(boosters, nullptr);
    EXPECT_EQ(boosters->startupError(),
              "assets/boosters/shield.json: field boosterValue must be a positive number of seconds, got 0");
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot start: assets/boosters/shield.json"));
    // The engine goes first, while its assets folder still exists. The static path is then
    // restored, or later tests in this process would look in the deleted copy.
    engine.reset();
    platform::Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
    fs::remove_all(copy);
}

}  // namespace
