// Unit portraits in a rendering game: sprites handed out at start, pictures made after the
// first frame into one sheet, and the atlas page taking them as area uploads.
#include <gtest/gtest.h>

#include <memory>

#include "battle/GameManager.h"
#include "battle/GameScene.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/Presenter.h"
#include "platform/media/gl/Renderer.h"
#include "platform/media/ui/Image.h"
#include "tests/support/GameTestFolders.h"

using namespace platform;

namespace {

// How many pixels (of every fourth row and column) of a sprite's area in its page show.
int VisiblePixels(const Sprite& s) {
    if (!s.placed()) return 0;  // no area in a page yet: nothing drawn
    int n = 0;
    const ImageData& page = s.texture->pixels();
    for (int y = 0; y < static_cast<int>(s.rect.height); y += 4)
        for (int x = 0; x < static_cast<int>(s.rect.width); x += 4)
            n += page.GetPixel(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y).a > 0.5f;
    return n;
}

}  // namespace

TEST(UnitPortraits, MadeAfterTheFirstFrameIntoTheSpritesHandedOutAtStart) {
    Log::SetQuiet(true);
    const auto dataDir = testsupport::PrepareGameTestFolders("portraits_test");
    EngineOptions options;
    options.headless = true;
    options.seed = 5;
    options.dataDir = dataDir.string();
    auto engine = std::make_unique<Engine>(options);
    std::string error;
    auto presenter = MediaPresenter::Create(PresenterOptions::OffscreenPictures(270, 480), error);
    ASSERT_NE(presenter, nullptr) << error;
    engine->SetPresenter(presenter.get());
    engine->SetSceneBuilder([](Scene& scene) {
        BuildGameScene(scene);
        AddSquadPieces(scene);
    });
    engine->BuildScene();
    engine->Frame();  // Start of the HUD: the sprites exist, their pictures do not yet
    GameManager* gm = GameManager::I();
    ASSERT_TRUE(gm && gm->monsterResource && UIManager::I());
    const auto& melee = gm->monsterResource->meleeAvatars;
    const auto& ranged = gm->monsterResource->rangedAvatars;
    ASSERT_FALSE(melee.empty());
    ASSERT_FALSE(ranged.empty());
    EXPECT_EQ(UIManager::I()->spawnGroupUIs[0].buyAvatar->sprite, melee.front());
    EXPECT_EQ(VisiblePixels(*melee.front()), 0);

    engine->Frame();  // the portraits are made into their sprites (which take their areas in a page
                      // then, going up to GL as areas when shown): no page goes up whole again
    EXPECT_EQ(presenter->renderer().stats().textureUploads, 0);
    for (const auto* list : {&melee, &ranged})
        for (const SpritePtr& s : *list) {
            EXPECT_TRUE(s->placed()) << s->name;
            EXPECT_GT(VisiblePixels(*s), 50) << s->name;
        }
    // Each level has a look of its own.
    EXPECT_NE(VisiblePixels(*melee.front()), VisiblePixels(*melee.back()));

    engine->SetPresenter(nullptr);
    engine.reset();
    testsupport::RemoveTestFolder(dataDir);
    Log::SetQuiet(false);
}
