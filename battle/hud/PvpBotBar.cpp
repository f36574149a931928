// Versus mode's bottom bar. There is nothing to buy in a match: the squad comes as saved,
// so the bar holds only the fight button, wide and in the middle.
#include "battle/hud/BattleHudParts.h"
#include "battle/hud/UIManager.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

namespace BattleHudParts {

void BuildPvpFightButton(Transform* pvpBot, UIManager& ui) {
    Button* fight = UI::CreateButton("PvpStartFightBtn", pvpBot, "FIGHT", UIStyle::go, {0, 0}, {520.f, 180.f}, 72.f);
    fight->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {0.f, 130.f}, {520.f, 180.f});
    UIManager* self = &ui;
    fight->onClick.AddListener([self] { self->StartFight(); });
    ui.pvpStartFightBtn = fight;
}

}  // namespace BattleHudParts
