// A headless fight of N player units against N enemies (15 v 15 fills the board; melee in
// front, ranged behind, levels 2 to 4, so projectiles of all three kinds fly): the game logic
// of one frame (everything but rendering: fixed steps, triggers, routines, tweens, animators)
// and a whole battle from fight start to its end, at 5, 10 and 15 a side so the growth with
// squad size shows. Peak memory is reported as "peak_rss_MB".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/Heroes.h"
#include "battle/Monster.h"
#include "battle/UnitTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/media/Camera.h"
#include "platform/media/VFXPool.h"
#include "ui/AudioManager.h"

namespace {

double PeakRssMb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double mb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) mb = std::atof(line + 6) / 1024.0;
    std::fclose(f);
    return mb;
}

// A data folder of this run alone, empty at its start: records left by other runs (rejected
// ones are kept beside the record) would make the fights' saves do more or less work.
// (Never destroyed, so the removal at exit can read it.)
const std::string& DataFolder() {
    static const std::string* dir = [] {
        namespace fs = std::filesystem;
        const fs::path path = fs::temp_directory_path() / ("bench_battle_fight_" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        auto* kept = new std::string(path.string());
        std::atexit([] { std::error_code ec; std::filesystem::remove_all(DataFolder(), ec); });
        return kept;
    }();
    return *dir;
}

struct Battle {
    std::unique_ptr<platform::Engine> engine;
    GameManager* gm = nullptr;

    static std::shared_ptr<LevelResource>& Levels() {
        static std::shared_ptr<LevelResource> l;
        return l;
    }
    static std::shared_ptr<MonsterResource>& Units() {
        static std::shared_ptr<MonsterResource> u;
        return u;
    }

    Battle(bool views, int perSide) {
        UnitTemplates::SetBuildViews(views);
        platform::Log::SetQuiet(true);
        platform::Files::SetAssetsDir(std::string(SOURCE_DIR) + "/assets");
        platform::EngineOptions options;
        options.headless = true;
        options.seed = 99;
        options.dataDir = DataFolder();
        engine = std::make_unique<platform::Engine>(options);
        BattleDev::openLevelAtStart = false;
        BattleDev::autoFight = false;
        platform::Scene& scene = engine->scene();
        // The game's scene always has its sound front; units reach it on every hit.
        scene.Create("AudioManager")->AddComponent<AudioManager>()->LoadDefaultClips();
        if (views) {
            // As in the game's scene: a camera (the bars face it) and the effect pool.
            platform::GameObject* cam = scene.Create("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<platform::Camera>();
            scene.Create("VFXPool")->AddComponent<platform::VFXPool>();
        }
        platform::Transform* units = &scene.Create("Units")->transform();
        platform::GameObject* obj = scene.Create("GameManager");
        obj->SetActive(false);  // resources first, then Awake
        gm = obj->AddComponent<GameManager>();
        gm->levelResource = Levels();
        gm->monsterResource = Units();
        obj->SetActive(true);
        if (!Levels()) {
            Levels() = gm->levelResource;
            Units() = gm->monsterResource;
        }
        gm->monsterContainer = units;
        // Two frames of set-up: the start-up save of the leaderboard record waits for the
        // second frame, and in the game a battle begins long after it.
        engine->Frame();
        engine->Frame();
        // perSide against perSide: melee on the front rows, ranged on the back rows.
        int i = 0;
        for (const CellPos& c : Cell::AllMyPos()) {
            if (i >= perSide) break;
            MonsterType type = c.y == 0 || (c.y == 1 && c.x % 2 == 0) ? MonsterType::Ranged : MonsterType::Melee;
            int level = 2 + (i++ % 3);
            gm->SpawnMonster(type, c, level, false);
            CellPos e(c.x, 5 - c.y + 0);  // mirrored: row 0 -> 5, row 2 -> 3
            gm->SpawnMonster(type, e, level, true);
        }
    }

    int Living(bool enemy) const {
        int n = 0;
        for (Monster* m : Monster::All)
            if (m->IsEnemy == enemy && m->Hp > 0) ++n;
        return n;
    }
    bool Over() const { return Living(true) == 0 || Living(false) == 0; }
};

// One frame of game logic in a running fight, measured from 1 s after the start.
void BM_FightFrame(benchmark::State& state) {
    const bool views = state.range(0) != 0;
    const int perSide = static_cast<int>(state.range(1));
    auto battle = std::make_unique<Battle>(views, perSide);
    BattleDev::StartFightNow(*battle->gm);
    battle->engine->StepSeconds(1.0);
    int64_t frames = 0;
    for (auto _ : state) {
        if (battle->Over()) {
            state.PauseTiming();
            battle.reset();  // one engine at a time
            battle = std::make_unique<Battle>(views, perSide);
            BattleDev::StartFightNow(*battle->gm);
            battle->engine->StepSeconds(1.0);
            state.ResumeTiming();
        }
        battle->engine->Frame();
        ++frames;
    }
    (void)frames;
    state.counters["peak_rss_MB"] = PeakRssMb();
    UnitTemplates::SetBuildViews(true);
}
// Args: {views, units a side}; views 1: units and projectiles with their look (bars, poses,
// effects); 0: the battle logic alone.
BENCHMARK(BM_FightFrame)
    ->ArgsProduct({{1, 0}, {15}})
    ->ArgNames({"views", "units"})
    ->Unit(benchmark::kMicrosecond);

// A whole battle: fight start to the frame on which one side has no living unit.
void BM_WholeBattle(benchmark::State& state) {
    double gameSeconds = 0, frames = 0;
    int battles = 0, playerWins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>(state.range(0) != 0, static_cast<int>(state.range(1)));
        const double t0 = platform::Time::timeAsDouble();
        const int64_t f0 = platform::Time::frameCount();
        state.ResumeTiming();
        BattleDev::StartFightNow(*battle->gm);
        while (!battle->Over()) battle->engine->Frame();
        state.PauseTiming();
        gameSeconds += platform::Time::timeAsDouble() - t0;
        frames += static_cast<double>(platform::Time::frameCount() - f0);
        ++battles;
        if (battle->Living(false) > 0) ++playerWins;
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_battle"] = gameSeconds / battles;
    state.counters["frames_per_battle"] = frames / battles;
    state.counters["player_wins"] = playerWins;
    state.counters["peak_rss_MB"] = PeakRssMb();
    UnitTemplates::SetBuildViews(true);
}
BENCHMARK(BM_WholeBattle)
    ->ArgsProduct({{1, 0}, {5, 10, 15}})
    ->ArgNames({"views", "units"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
