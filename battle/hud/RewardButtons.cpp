/*
 * Shows two reward buttons whose state is derived anew from the cached player record, with nothing
 * of the rewards stored here. Build creates the objects and fills in the references, Start
 * attaches the tap handlers and does a first Refresh, and Update repeats Refresh on a timer.
 * Because of the polling, a claim or level change appears at the next refresh without any call
 * from outside.
 */
#include "battle/hud/RewardButtons.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "progression/DailyReward.h"
#include "progression/IdleReward.h"
#include "progression/UserData.h"
#include "ui/AudioManager.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

// The host is looked up at each tap, not when the handler is attached, so it may be created later;
// without one a tap only plays the click.
void RewardButtons::Start() {
    if (dailyButton)
        dailyButton->onClick.AddListener([] {
            AudioManager::PlayClick();
            if (UIMainMenuManager* host = UIMainMenuManager::I()) host->ShowPopupDailyReward();
        });
    if (idleButton)
        idleButton->onClick.AddListener([] {
            AudioManager::PlayClick();
            if (UIMainMenuManager* host = UIMainMenuManager::I()) host->ShowPopupIdleReward();
        });
    Refresh();
}

void RewardButtons::Update() {
    // Unscaled time keeps the refresh going while the game's time scale is 0.
    sinceRefresh_ += Time::unscaledDeltaTime();
    if (sinceRefresh_ < REFRESH_SECONDS) return;
    sinceRefresh_ = 0.f;
    Refresh();
}

void RewardButtons::Refresh() {
    auto user = UserData::Cache();
    if (!user) return;
    const bool daily = user->level >= DailyReward::SHOW_ON_LEVEL;
    if (dailyButton) dailyButton->gameObject()->SetActive(daily);
    if (dailyDot) dailyDot->SetActive(daily && DailyReward::CanClaim(*user));
    // A claimIdleRewardTime of 0 hides the button even at a sufficient level.
    const bool idle = user->level >= IdleReward::SHOW_ON_LEVEL && user->claimIdleRewardTime != 0;
    if (idleButton) idleButton->gameObject()->SetActive(idle);
    // Amount and dot lie under the hidden button, so they can keep old values until it is shown
    // again, when the same Refresh updates them.
    if (!idle) return;
    if (idleAmount) idleAmount->text = IdleReward::RewardText(*user);
    // The comparison is strict: exactly 3600 seconds shows no dot.
    if (idleDot) idleDot->SetActive(IdleReward::AccruedSeconds(*user) > 3600.0);
}

namespace {

// The dot goes back through the reference argument because the caller needs both objects: the
// button as the result and the dot for Refresh to toggle.
Button* RewardButton(const std::string& name, Transform* parent, IconKind icon, Color color, float y,
                     Ref<GameObject>& dot) {
    Button* b = UI::CreateButton(name, parent, "", color, {0, 0}, {150.f, 150.f});
    b->rectTransform()->Place({0.f, 1.f}, {40.f, y}, {150.f, 150.f}, {0.f, 1.f});
    Image* i = UI::CreateImage("Icon", &b->transform(), Colors::white, SpriteFactory::Icon(icon), {0.f, 8.f}, {96.f, 96.f});
    i->raycastTarget = false;
    // Inside the button's top-right corner: the row's last button sits at the screen's edge.
    Image* red = UI::CreateImage("Dot", &b->transform(), UIStyle::warning, SpriteFactory::Circle(), {0.f, 0.f}, {40.f, 40.f});
    red->rectTransform()->Place({1.f, 1.f}, {-20.f, -20.f}, {40.f, 40.f});
    red->raycastTarget = false;
    dot = red->gameObject();
    return b;
}

}  // namespace

RewardButtons* RewardButtons::Build(Transform* topBar) {
    GameObject* obj = CreateObject("RewardButtons", topBar);
    obj->AddComponent<RectTransform>()->Stretch();
    auto* buttons = obj->AddComponent<RewardButtons>();
    buttons->dailyButton = RewardButton("DailyButton", &obj->transform(), IconKind::Star, UIStyle::go, -190.f, buttons->dailyDot);
    buttons->idleButton = RewardButton("IdleButton", &obj->transform(), IconKind::Coin, UIStyle::panel, -360.f, buttons->idleDot);
    // Under each button, on the row of the feature labels: "DAILY", and the idle amount in gold.
    auto under = [](Button* b, const std::string& text, Color color) {
        Text* t = UI::CreateText("Label", &b->transform(), text, 38.f, color, {0.f, -94.f}, {150.f, 48.f});
        t->outline = true;
        t->bestFit = true;
        t->minFontSize = 36.f;
        t->wrap = false;
        t->raycastTarget = false;
        return t;
    };
    under(buttons->dailyButton.get(), "DAILY", Colors::white);
    buttons->idleAmount = under(buttons->idleButton.get(), "0", UIStyle::gold);
    return buttons;
}
