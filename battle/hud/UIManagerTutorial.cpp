// The first level's tutorial: buy a melee unit, buy a ranged unit, merge two units, fight.
// Each step shows its hint and waits (testing once per frame) while the squad still looks
// like the step's starting point; a squad that already differs passes the step at once.
#include <vector>

#include "battle/GameManager.h"
#include "battle/Grabber.h"
#include "battle/hud/BuyUnitButton.h"
#include "battle/hud/UIManager.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "progression/UserData.h"

using namespace platform;

namespace {

// The squad holds exactly n units, all of level 0.
bool SquadIs(size_t n) {
    const std::vector<MonsterIngameData>& units = UserData::Cache()->units;
    if (units.size() != n) return false;
    for (const MonsterIngameData& u : units)
        if (u.level != 0) return false;
    return true;
}

void Show(GameObject* g, bool active) {
    if (g) g->SetActive(active);
}

// Puts the pointing hand over a HUD element (both under the HUD's full-screen root).
void PointAt(GameObject* hand, GameObject* element) {
    if (!hand || !element) return;
    auto* handRt = hand->GetComponent<RectTransform>();
    auto* rt = element->GetComponent<RectTransform>();
    auto* parent = handRt && hand->transform().parent() ? hand->transform().parent()->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!handRt || !rt || !parent) return;
    // World pivots are in canvas units: the hand's anchored position is its offset from the
    // parent's pivot (the hand is anchored at the parent's centre).
    handRt->anchoredPosition = rt->WorldPivot() - parent->WorldPivot();
    hand->SetActive(true);
}

}  // namespace

void UIManager::CheckAndShowTutorial() {
    GameManager* gm = GameManager::I();
    if (!gm || gm->Level() > 1) return;
    if (tutorialRoutine_.IsRunning()) StopRoutine(tutorialRoutine_);
    tutorialRoutine_ = StartRoutine(TutorialRoutine());
}

Routine UIManager::TutorialRoutine() {
    GameObject* melee = spawnGroupUIs[static_cast<size_t>(MonsterType::Melee)].buyBtn
                            ? spawnGroupUIs[static_cast<size_t>(MonsterType::Melee)].buyBtn->gameObject()
                            : nullptr;
    GameObject* ranged = spawnGroupUIs[static_cast<size_t>(MonsterType::Ranged)].buyBtn
                             ? spawnGroupUIs[static_cast<size_t>(MonsterType::Ranged)].buyBtn->gameObject()
                             : nullptr;
    GameObject* fight = startFightBtn ? startFightBtn->gameObject() : nullptr;
    GameObject* hand = clickHandTutorial.get();
    GameObject* drag = dragTutorial.get();

    // 1. Buy a melee unit.
    Show(topUI.get(), false);
    Grabber::lockMove = true;
    Show(melee, true);
    Show(ranged, false);
    Show(fight, false);
    if (melee) PointAt(hand, melee);
    auto oneUnit = [] { return SquadIs(1); };
    co_await WaitWhile(oneUnit);

    // 2. Buy a ranged unit.
    Show(melee, false);
    Show(ranged, true);
    if (ranged) PointAt(hand, ranged);
    auto twoUnits = [] { return SquadIs(2); };
    co_await WaitWhile(twoUnits);

    // 3. Merge two units.
    Show(ranged, false);
    Show(hand, false);
    Show(drag, true);
    Grabber::lockMove = false;
    auto threeUnits = [] { return SquadIs(3); };
    co_await WaitWhile(threeUnits);

    // 4. Fight.
    Show(drag, false);
    Show(fight, true);
    if (fight) PointAt(hand, fight);
    GameManager* gm = GameManager::I();
    auto notFighting = [gm] { return gm && gm->Stage != GameStage::Fight; };
    co_await WaitWhile(notFighting);

    // 5. Done.
    Show(hand, false);
    Show(ranged, true);
    Show(melee, true);
    Show(topUI.get(), true);
}
