/*
 * Provides a developer panel, drawn with ImGui in the overlay, that changes the saved record and
 * the running battle. Draw only queues the pressed operations in pressed_, and the next Update
 * runs them, so game state is not changed in the middle of drawing. The active flag of the
 * cheatPopup object says whether the panel is open. Several operations leave a note in the replay
 * recorder before they act, and level changes set needReload, which makes Done reload the scene
 * instead of just closing the panel.
 */
#include "ui/CheatPopup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>

#include <imgui.h>

#include "battle/GameManager.h"
#include "battle/UnitStats.h"
#include "battle/hud/UIManager.h"
#include "battle/replay/ReplayRecorder.h"
#include "boosters/BoosterActiveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/DevOverlay.h"
#include "platform/media/ui/Canvas.h"
#include "progression/BattyReward.h"
#include "progression/UserData.h"

using namespace platform;

namespace {
constexpr int64_t CHEAT_COIN = 1'000'000'000;
constexpr int64_t CHEAT_GEM = 1'000;
constexpr float MAX_TIME_SCALE = 10.f;

// The whole text as a decimal integer; none for anything else ("", "2x", " 3").
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must end where the text ends: "2x" stops at the x and is refused. A value too
    // large for int sets ec and is refused too, while "-3" is accepted, so callers check the range
    // themselves.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

void CheatPopup::Awake() {
    if (!keepInScene) {
        // The game as shipped: the panel leaves the scene before anything can show it.
        Destroy(gameObject());
        // Returns before the overlay panel is registered, so no draw callback is left for an
        // object about to go.
        return;
    }
    panel_ = DevOverlay::AddPanel("Cheats", [this] { Draw(); });
}

void CheatPopup::OnDestroy() {
    // The overlay's callback holds a plain pointer to this object, so it has to be removed before
    // the object is gone.
    if (panel_) DevOverlay::RemovePanel(panel_);
    panel_ = 0;
}

void CheatPopup::Start() { StartRoutine(FlashThenHide()); }

Routine CheatPopup::FlashThenHide() {
    if (GameObject* panel = cheatPopup.get()) panel->SetActive(true);
    co_await WaitRealtime(0.5f);
    if (GameObject* panel = cheatPopup.get()) panel->SetActive(false);
    // The label shows the level counted from 1, while the record counts from 0.
    levelText = std::to_string(UserData::Cache()->level + 1);
}

void CheatPopup::Update() {
    GameObject* panel = cheatPopup.get();
    if (panel && Input::GetKey(KeyCode::Escape) && !panel->activeSelf()) {
        panel->SetActive(true);
        // A newly opened panel has no pending level change, so Done will only close it until the
        // level is changed again.
        needReload = false;
        DevOverlay::SetVisible(true);  // the panel lives in the overlay: show it too
    }
    std::vector<std::function<void()>> pressed;
    // The queue is emptied into a local list before running, so an operation that queues another
    // cannot disturb this loop; the new one waits for the next Update.
    pressed.swap(pressed_);
    for (auto& press : pressed) press();
}

void CheatPopup::Done() {
    if (!needReload) {
        if (GameObject* panel = cheatPopup.get()) panel->SetActive(false);
        return;
    }
    Log::Info("Cheat panel: reloading the scene on the changed record");
    // A level change is only written to the record, so the scene is loaded again to play on it.
    if (Engine* engine = Engine::Current()) engine->ReloadScene();
}

void CheatPopup::Add1BCoin() {
    ReplayRecorder::Note("cheatCoin");
    auto user = UserData::Load();
    user->AddCoin(CHEAT_COIN, "Cheat");
    user->Save();
    // The coin total changed outside normal play, so the HUD is told to refresh.
    if (UIManager* ui = UIManager::I()) ui->SetCoinAndButton();
}

void CheatPopup::Add1KGem() {
    ReplayRecorder::Note("cheatGem");
    auto user = UserData::Load();
    user->AddGem(CHEAT_GEM, "Cheat");
    user->Save();
    if (UIManager* ui = UIManager::I()) ui->UpdateGemText();
    // The booster UI is refreshed along with the gem text after the gem total changes.
    if (BoosterActiveManager* boosters = BoosterActiveManager::I()) boosters->RefreshBoosterUI();
}

void CheatPopup::ChangeLevel(int by) {
    auto user = UserData::Load();
    // Stops at the first level: from 0, a step of -1 stays at 0 and the label reads 1. The reload
    // is still requested.
    user->level = std::max(0, user->level + by);
    user->Save();
    levelText = std::to_string(user->level + 1);
    needReload = true;
}

void CheatPopup::IncLevel() { ChangeLevel(1); }
void CheatPopup::DecLevel() { ChangeLevel(-1); }

void CheatPopup::DeleteUnit() {
    ReplayRecorder::Note("cheatDelete");
    if (GameManager* gm = GameManager::I()) gm->DeleteMonster();
}

void CheatPopup::Buy(bool melee) {
    const MonsterType type = melee ? MonsterType::Melee : MonsterType::Ranged;
    const std::optional<int> level = ParseInt(unitLevel);
    if (!level) return;  // not an integer: nothing to spawn
    // Unit levels count from 0 here, so with 12 levels the valid inputs are 0 to 11.
    if (*level < 0 || *level >= UnitLevelCount(type)) {
        Log::Error("Cheat panel: no unit level " + unitLevel + " (0 to " + std::to_string(UnitLevelCount(type) - 1) + ")");
        return;
    }
    GameManager* gm = GameManager::I();
    if (!gm) return;
    // Noted only after the input and the manager have been checked, but before the spawn, so an
    // attempt that finds no free cell is noted too.
    ReplayRecorder::Note("cheatSpawn", static_cast<int>(type), *level);
    auto user = UserData::Load();
    if (!gm->SpawnMonster(type, *user, *level)) Log::Info("Cheat panel: no free cell for the unit");
}

void CheatPopup::BuyMelee() { Buy(true); }
void CheatPopup::BuyRanged() { Buy(false); }

void CheatPopup::ShowHideUI() {
    if (GameObject* ui = gameUI.get()) ui->SetActive(!ui->activeSelf());
}

void CheatPopup::ShowBattyReward() {
    if (BattyReward* bat = BattyReward::I()) bat->ShowBattyGO();
    else Log::Info("Cheat panel: ShowBattyReward: this scene has no flying bat");
}

void CheatPopup::ChangeTimeScale(float scale) {
    // In thousandths, as a replay holds it, so that the replay runs at the very same speed.
    const int thousandths = static_cast<int>(std::lround(std::clamp(scale, 0.f, MAX_TIME_SCALE) * 1000.f));
    ReplayRecorder::Note("timeScale", thousandths);
    // Set from the rounded value, not from the slider, so the running game uses exactly what was
    // noted.
    timeScale = static_cast<float>(thousandths) / 1000.f;
    Time::SetTimeScale(timeScale);
}

void CheatPopup::SaveReplay() {
    std::optional<BattleReplay> replay = ReplayRecorder::Current();
    if (!replay) {
        lastReplay = "no battle yet";
        return;
    }
    // Named by the level and the wall-clock time, so reports of several bugs do not collide.
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string folder = replayFolder.empty() ? Files::DataDir() + "/replays" : replayFolder;
    // Saved level 4 in a battle still going gives "replay_level5_", the UTC stamp, then
    // "_running.json".
    const std::string path = folder + "/replay_level" + std::to_string(replay->level + 1) + "_" + stamp +
                             (replay->ended ? "" : "_running") + ".json";
    std::string error;
    // The leading :: is needed, because inside the class the plain name finds this member
    // function, which takes no arguments.
    if (::SaveReplay(*replay, path, error)) {
        lastReplay = path;
        Log::Info("Cheat panel: replay saved to " + path);
    } else {
        lastReplay = error;
        Log::Error("Cheat panel: " + error);
    }
}

void CheatPopup::Draw() {
    GameObject* panel = cheatPopup.get();
    // The overlay still calls this while the panel is closed, so a closed panel draws nothing.
    if (!panel || !panel->activeSelf()) return;
    auto press = [this](void (CheatPopup::*op)()) { pressed_.push_back([this, op] { (this->*op)(); }); };
    // Top right, clear of the overlay's frame statistics at the top left.
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x - 8, 120), ImGuiCond_FirstUseEver, ImVec2(1, 0));
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGui::Begin("Cheats", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("+1B coin")) press(&CheatPopup::Add1BCoin);
    ImGui::SameLine();
    if (ImGui::Button("+1K gem")) press(&CheatPopup::Add1KGem);
    ImGui::Text("Level %s%s", levelText.c_str(), needReload ? "  (applied on Done)" : "");
    ImGui::SameLine();
    if (ImGui::Button("-")) press(&CheatPopup::DecLevel);
    ImGui::SameLine();
    if (ImGui::Button("+")) press(&CheatPopup::IncLevel);
    char level[8] = {};
    // Copies at most 7 characters; copy adds no terminator, so the zero-filled last byte ends the
    // string.
    unitLevel.copy(level, sizeof level - 1);
    ImGui::SetNextItemWidth(60);
    // The decimal filter also lets signs and points through, so Buy still parses the whole text.
    if (ImGui::InputText("unit level", level, sizeof level, ImGuiInputTextFlags_CharsDecimal)) unitLevel = level;
    if (ImGui::Button("Buy melee")) press(&CheatPopup::BuyMelee);
    ImGui::SameLine();
    if (ImGui::Button("Buy ranged")) press(&CheatPopup::BuyRanged);
    ImGui::SameLine();
    if (ImGui::Button("Delete unit")) press(&CheatPopup::DeleteUnit);
    if (ImGui::Button("Show / hide UI")) press(&CheatPopup::ShowHideUI);
    ImGui::SameLine();
    if (ImGui::Button("Flying bat")) press(&CheatPopup::ShowBattyReward);
    // The slider edits a copy; timeScale changes only when the queued ChangeTimeScale runs in
    // Update.
    float scale = timeScale;
    ImGui::SetNextItemWidth(200);
    if (ImGui::SliderFloat("time scale", &scale, 0.f, MAX_TIME_SCALE, "%.2f"))
        pressed_.push_back([this, scale] { ChangeTimeScale(scale); });
    if (ImGui::Button("Save replay")) press(&CheatPopup::SaveReplay);
    if (!lastReplay.empty()) {
        ImGui::SameLine();
        ImGui::TextUnformatted(lastReplay.c_str());
    }
    if (ImGui::Button("Done")) press(&CheatPopup::Done);
    ImGui::End();
}

void AddCheatPopup() {
    GameObject* root = CreateObject("CheatPopup");
    GameObject* panel = CreateObject("CheatPanel", &root->transform());
    // An empty object: its active flag alone is the open or closed state that Draw, Update and
    // Done use.
    panel->SetActive(false);
    auto* cheats = root->AddComponent<CheatPopup>();  // as shipped, gone at the frame's end
    // Even a panel marked for removal exists until the frame ends, so its fields can still be set
    // here.
    cheats->cheatPopup = panel;
    if (Canvas* canvas = Canvas::Main()) cheats->gameUI = canvas->gameObject();
}
