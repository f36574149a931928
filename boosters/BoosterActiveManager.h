#pragma once
// The booster bar's manager (scene singleton): pairs the three booster assets with the
// bar's buttons, clears their cooldowns for each fight, runs the one-time booster tutorial
// (the fight frozen at time scale 0 until the first press), lets the PvP opponent cast
// boosters by the player's win streak, and plays the lightning strike of the Thunder booster.
//
// It lives on an object of its own, outside the bar, so hiding the bar never stops the
// opponent's casting or a strike in flight.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/Effects.h"
#include "boosters/BoosterSkill.h"
#include "foundation/Singleton.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace platform {
class Transform;
}
class UIBoosterItem;

class BoosterActiveManager : public Tessera::Singleton<BoosterActiveManager> {
public:
    static constexpr float TUTORIAL_TIME_SCALE = 0.f;
    static constexpr float NUKE_TIME_SCALE = 0.35f;
    static constexpr float NUKE_FALL_TIME = 0.5f;     // seconds of a bolt's fall, real time
    static constexpr float NUKE_BOLT_STAGGER = 0.15f; // seconds between two bolts
    static constexpr float NUKE_CENTER_Z = 3.f;       // the strike area is centred on (0, 0, 3)
    static constexpr int PLAYER_CAST_FX = 0;          // index in nukeEffect
    static constexpr int OPPONENT_CAST_FX = 1;

    // Scene references and authored values (wired by the bar's builder).
    std::vector<std::shared_ptr<BoosterSkill>> boosterSkills;  // bar order
    std::vector<platform::Ref<UIBoosterItem>> uIBoosterItems;  // item i shows boosterSkills[i]
    platform::Ref<platform::GameObject> bgOverlay;              // the tutorial's full-screen overlay
    platform::Transform* listBoosterTR = nullptr;               // the bar that holds the items
    std::vector<glm::vec3> effectNukePos;                       // [0]: landing point to start point
    float radiusNukeBooster = 2.f;
    std::vector<platform::Ref<platform::GameObject>> nukeGOs;   // the bolts
    std::vector<EffectTemplate> nukeEffect;                     // impact: [0] player's cast, [1] opponent's
    const float delayUseBoosterMin = 5.f;
    const float delayUseBoosterMax = 7.f;

    // State.
    platform::RoutineHandle enemyCastSkill;
    std::vector<std::shared_ptr<BoosterSkill>> boostersCanUse;  // the opponent's boosters left this fight

    // The booster assets failed their check: the one line that names file and field.
    const std::string& startupError() const { return startupError_; }
    // Loads and checks the booster assets (Awake does it unless boosterSkills were wired).
    bool LoadBoosterSkills();

    // Every item shows its booster afresh: no cooldowns, buttons rewired.
    void SetView();
    // Every item's cooldown cleared, then the tutorial check. Called when the bar is shown.
    void ResetBoosterCooldown();
    // Every item's count and click action (after a purchase elsewhere).
    void RefreshBoosterUI();

    // The opponent's casting for this PvP fight.
    void RandomEnemyCastSkill();
    // Fills boostersCanUse from the sheet row of the win streak; returns the chance per try.
    float CalculateRatioUseBooster();
    platform::Routine EnemyCastBooster(float ratioUse);
    platform::Routine CastRandomBooster(float ratioUse);

    // Tutorial at level index 2 until done: overlay, item 0 above it with its hand, time scale 0.
    void CheckTutorialBooster();
    void DoneTutoBooster();
    bool IsTutorialShowing() const;

    // The Thunder strike: nukeEffectEnd (the damage) runs once, now; the bolts only show it.
    void NukeBooster(std::function<void()> nukeEffectEnd, bool isPlayerCast);

    void Awake() override;
    void Start() override;

private:
    platform::Routine NukeCor(std::function<void()> nukeEffectEnd, bool isPlayerCast);
    void LandBolt(platform::GameObject* bolt, bool isPlayerCast);

    std::string startupError_;
    platform::TweenPtr cameraPunch_;
    // Where item 0 sat in the bar before the tutorial lifted it above the overlay.
    struct Placement {
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.f};
        int siblingIndex = 0;
        bool lifted = false;
    } tutorialPlacement_;
};
