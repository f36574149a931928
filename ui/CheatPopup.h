#pragma once
// The developer cheat panel: grants coins and gems, moves the campaign level, spawns or
// deletes the player's units, hides the game's interface, calls the flying bat, changes the
// game speed, and saves the battle being played (or the last one) as a replay, so a battle
// that ends in a bug can be reported and played again (squad_merge --replay FILE). It is an ImGui window of the
// developer overlay (F1 shows the overlay; Escape opens the panel and shows the overlay).
//
// Every playable scene holds it, and as the scene starts it destroys its own object unless
// a developer launch asked to keep it (keepInScene, the game's --cheats), so a player never
// meets it. Level changes are saved at once but take effect when Done() loads the scene
// again.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class CheatPopup : public platform::Component {
public:
    // Set by a developer launch before the scene is built; false in the game as shipped.
    static inline bool keepInScene = false;
    // Where "Save replay" writes; the data folder's "replays" folder when empty.
    static inline std::string replayFolder;

    // Scene references (wired by AddCheatPopup).
    platform::Ref<platform::GameObject> cheatPopup;  // the panel shows while this is active
    platform::Ref<platform::GameObject> gameUI;      // the game's interface root
    std::string levelText;                           // the campaign level, counted from 1
    std::string unitLevel = "0";                     // the level of units to spawn (typed)
    bool needReload = false;                         // a change waits for the scene's reload
    std::string lastReplay;                          // what the last "Save replay" did
    float timeScale = 1.f;                           // the slider's value

    void Done();
    void Add1BCoin();
    void Add1KGem();
    void IncLevel();
    void DecLevel();
    void DeleteUnit();
    void BuyMelee();
    void BuyRanged();
    void ShowHideUI();
    void ShowBattyReward();
    void ChangeTimeScale(float timeScale);
    // Writes the battle being recorded (up to now) or the last decided one as a replay file;
    // lastReplay then names the file, or why there is none.
    void SaveReplay();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine FlashThenHide();
    void Buy(bool melee);
    void ChangeLevel(int by);
    void Draw();
    int panel_ = 0;
    // Buttons pressed while the overlay drew; run by the next Update, outside the render.
    std::vector<std::function<void()>> pressed_;
};

// Adds the panel (with its visible object) to the scene being built, wired to the main canvas.
void AddCheatPopup();
