// The player's squad actions on the game scene (headless): one drag frame (the pointer's
// board ray, the cell lookup over Monster::All, moving the unit and the cell cursor) and
// one purchase (price, placement with its effect and grow-in, the record save, the buy
// buttons' refresh).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "battle/BattleDev.h"
#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/GameScene.h"
#include "battle/Grabber.h"
#include "battle/Monster.h"
#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/media/Camera.h"
#include "progression/CampaignMapManager.h"
#include "progression/UserData.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The game scene on a fresh data folder with a squad of ten and the first level's enemies.
struct SquadScene {
    SquadScene() {
        Log::SetQuiet(true);
        Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
        dir = fs::temp_directory_path() / ("squad_bench_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Tessera::LocalData::ResetSession();
        EngineOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        engine = std::make_unique<Engine>(options);
        BattleDev::openLevelAtStart = false;
        engine->SetSceneBuilder([](Scene& s) {
            BuildGameScene(s);
            AddSquadPieces(s);
        });
        engine->BuildScene();
        engine->Frame();
        auto user = UserData::Load();
        user->AddCoin(1'000'000'000, "Bench");
        int i = 0;
        for (CellPos c : Cell::AllMyPos())
            if (i++ < 10) user->units.push_back({i % 2 ? MonsterType::Melee : MonsterType::Ranged, i % 4, c});
        user->Save();
        GameManager* gm = GameManager::I();
        gm->InitLevel(true);
        if (CampaignMapManager* map = CampaignMapManager::I()) map->HideCampaignMap();  // as its button does
        engine->RunUntil([gm] { return !gm->IsSettingUp(); }, 600);
        engine->StepFrames(60);  // the map has slid out
    }
    ~SquadScene() {
        engine.reset();
        Tessera::LocalData::ResetSession();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<Engine> engine;
};

void BM_DragFrame(benchmark::State& state) {
    SquadScene scene;
    Grabber* grabber = FindObjectOfType<Grabber>();
    Camera* cam = Camera::main();
    Monster* unit = Monster::GetMonster({0, 0});
    // Pointer positions sweeping over the player's half.
    std::vector<glm::vec2> points;
    for (int k = 0; k < 64; ++k) {
        glm::vec3 w{-2.f + 4.f * (k % 8) / 7.f, 0.f, 0.3f + 2.f * (k / 8) / 7.f};
        glm::vec3 s = cam->WorldToScreenPoint(w);
        points.push_back({s.x, s.y});
    }
    size_t k = 0;
    for (auto _ : state) {
        Input::InjectPointerMove(points[k++ % points.size()]);
        Input::BeginFrame();
        glm::vec3 p = grabber->GetMousePos();
        Monster* under = Monster::GetMonster(Cell::ToXZCellPos(p), unit);
        benchmark::DoNotOptimize(under);
        unit->MoveByMouse(p);
        grabber->MoveCursor(unit->transform().position());
    }
    state.counters["units"] = static_cast<double>(Monster::All.size());
}
BENCHMARK(BM_DragFrame);

void BM_PurchaseWithSave(benchmark::State& state) {
    SquadScene scene;
    UIManager* ui = UIManager::I();
    for (auto _ : state) {
        std::shared_ptr<UserData> user = UserData::Load();
        bool ok = ui->BuyUnit(MonsterType::Ranged, 0, *user);
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        // Undo: the bought unit leaves the board and the record.
        Scene::Current()->DestroyImmediate(Monster::All.back()->gameObject());  // leaves Monster::All
        auto record = UserData::Load();
        record->units.pop_back();
        record->Save();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PurchaseWithSave)->Unit(benchmark::kMicrosecond);

// The record save alone (JSON, cipher, record file and sequence file replaced).
void BM_RecordSave(benchmark::State& state) {
    SquadScene scene;
    for (auto _ : state) UserData::Cache()->Save();
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
