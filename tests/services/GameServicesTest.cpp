// The game scene with its service managers: the level advance reaches the user property "ml"
// and the remote ratio reaches the battle reward.
#include "tests/services/ServicesFixture.h"

#include "battle/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "services/ServicesScene.h"

namespace {

using GameServicesTest = ServicesFixture;

TEST_F(GameServicesTest, LevelAdvanceSetsTheMaxLevelAndTheRemoteRatioPaysTheReward) {
    const std::string doc = (dir / "remote.json").string();
    StartEngine();
    ASSERT_TRUE(platform::Files::WriteAtomic(doc, R"({"reward_ratio": 2})"));
    // Set before the scene is built, because the managers created with the scene use the backend
    // that is installed when they start.
    platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>(doc));
    engine->SetSceneBuilder([](platform::Scene& scene) {
        BuildPlayableGameScene(scene);
        AddServicePieces(scene);
    });
    engine->BuildScene();
    // Read before the first frame, while the ratio is still at its default. With a reward of 50
    // here, the check after the fetch would expect 100.
    const int64_t before = UserData::Cache()->GetReward(true);
    // The scene builder creates the manager, so it is reached through I(), which is checked for
    // null first.
    ASSERT_TRUE(FramesUntil([] { return ServicesManager::I() && ServicesManager::I()->RemoteConfigFetchCompleted(); }));
    EXPECT_EQ(UserData::Cache()->GetReward(true), 2 * before);

    ASSERT_NE(GameManager::I(), nullptr);
    // Copied before NextLevel changes it. From index 4 the property would be "5".
    const int level = GameManager::I()->levelIndex;
    GameManager::I()->NextLevel();
    ASSERT_FALSE(analytics->properties.empty());
    EXPECT_EQ(analytics->properties.back(),
              (std::pair<std::string, std::string>{"ml", std::to_string(level + 1)}));
}

}  // namespace
