// squadshots: drives the game scene offscreen with simulated pointer input and writes a
// PNG after each step: the start, two melee purchases (one caught mid grow-in), a drag in
// progress, the merge of the two bought units, a ranged purchase, and the gold toast once
// the coins run out, and a rich player's direct buy of a high-level unit.
// usage: squadshots [OUT] [WIDTH] [HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/Cell.h"
#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "foundation/LocalData.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "tools/common/ShotBook.h"
#include "platform/core/Input.h"
#include "platform/media/Camera.h"
#include "platform/media/EngineHost.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "progression/UserData.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/BuyUnitButton.h"
#include "battle/hud/UIManager.h"

using namespace platform;

namespace {

ShotBook g_book;

void Frames(int n) { g_book.Frames(n); }

void Shoot(const std::string& name) {
    std::string file;
    const bool ok = g_book.Shoot(name, file);
    std::shared_ptr<UserData> user = UserData::Cache();
    std::printf("%s %s  (coins %lld, units %zu, on board %zu)\n", ok ? "wrote" : "FAILED", file.c_str(),
                static_cast<long long>(user->Coin()), user->units.size(), Monster::All.size());
}

glm::vec2 Centre(RectTransform* rt) { return rt->ScreenRect().center(); }

void Tap(glm::vec2 screen) {
    Input::InjectPointerMove(screen);
    Input::InjectPointerDown(screen);
    g_book.engine->Frame();
    Input::InjectPointerUp(screen);
    g_book.engine->Frame();
}

void ClickBuy(MonsterType type) {
    UIManager* ui = UIManager::I();
    BuyUnitButton* b = ui->spawnGroupUIs[static_cast<size_t>(type)].buyBtn.get();
    Tap(Centre(b->GetComponent<RectTransform>()));
}

// The screen point whose board point, less the finger offset, is the cell's centre.
glm::vec2 CellOnScreen(CellPos cell) {
    glm::vec3 w = Cell::ToRealPos(cell);
    w.z += 0.3f;
    glm::vec3 s = Camera::main()->WorldToScreenPoint(w);
    return {s.x, s.y};
}

void DragStart(CellPos from, CellPos to, int steps) {
    glm::vec2 a = CellOnScreen(from), b = CellOnScreen(to);
    Input::InjectPointerMove(a);
    Input::InjectPointerDown(a);
    g_book.engine->Frame();
    for (int i = 1; i <= steps; ++i) {
        Input::InjectPointerMove(a + (b - a) * (static_cast<float>(i) / steps));
        g_book.engine->Frame();
    }
}

void DragEnd(CellPos to) {
    glm::vec2 b = CellOnScreen(to);
    Input::InjectPointerUp(b);
    g_book.engine->Frame();
}

}  // namespace

int main(int argc, char** argv) {
    const ShotTool tool{"squadshots",
                        "Plays the squad actions (buy, merge, buy) with simulated pointer input offscreen and\n"
                        "writes a PNG after each step.", 720, 1280, 7};
    int exitCode = 0;
    auto host = StartShotTool(g_book, tool, argc, argv, exitCode);
    if (!host) return exitCode;
    Engine& engine = host->engine();

    // A player past the first level's tutorial (which locks dragging until its merge step),
    // with some savings, so every step below is affordable.
    Tessera::LocalData::ResetSession();
    {
        auto user = UserData::Load();
        user->level = 1;
        user->AddCoin(1800, "Tool");
        user->Save();
    }
    engine.SetSceneBuilder(BuildPlayableGameScene);
    BattleDev::openLevelAtStart = true;  // the level is set up at start, the campaign map slid out
    engine.BuildScene();
    Frames(20);  // the level set-up (starter melee unit and the coins)
    Shoot("start");

    ClickBuy(MonsterType::Melee);  // lands on (-2, 2)
    Frames(8);
    Shoot("buy_melee_growing");
    Frames(30);
    ClickBuy(MonsterType::Melee);  // lands on (-1, 2)
    Frames(30);
    Shoot("buy_second_melee");

    DragStart({-2, 2}, {-1, 2}, 12);
    Shoot("dragging");
    DragEnd({-1, 2});
    Frames(20);
    Shoot("merged");

    ClickBuy(MonsterType::Ranged);  // lands on (2, 0)
    Frames(30);
    Shoot("buy_ranged");

    for (int i = 0; i < 12 && UserData::Cache()->Coin() >= UserData::Cache()->CalCost(MonsterType::Ranged); ++i) {
        ClickBuy(MonsterType::Ranged);
        Frames(2);
    }
    ClickBuy(MonsterType::Ranged);
    Frames(10);
    {
        platform::Text* t = UIManager::I()->toastText.get();
        auto r = t->rectTransform()->ScreenRect();
        std::printf("toast active=%d alpha=%.2f rect=%.0f,%.0f %.0fx%.0f text=%s\n", t->gameObject()->activeInHierarchy(),
                    t->color.a, r.x, r.y, r.width, r.height, t->text.c_str());
    }
    Shoot("not_enough_gold");

    // A rich player: the direct buy of a high level appears above each buy button.
    {
        auto user = UserData::Load();
        user->AddCoin(400000, "Tool");
        user->Save();
        UIManager::I()->SetCoinAndButton();
    }
    Frames(40);
    Shoot("direct_buy_offered");
    UIManager* ui = UIManager::I();
    Tap(Centre(ui->spawnGroupUIs[0].buyMaxButton->GetComponent<RectTransform>()));
    Frames(40);
    Shoot("direct_buy_melee");
    return g_book.ok ? 0 : 1;
}
