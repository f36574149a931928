// The tutorial hints, the mode bars' places and the toast line.
#include "battle/hud/BattleHudParts.h"
#include "battle/hud/PvpBattleHealthBar.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Tween.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/UIBuild.h"
#include "platform/media/ui/UITweens.h"

using namespace platform;

namespace BattleHudParts {

Text* Outlined(Text* t, TextAnchor align) {
    t->outline = true;
    t->alignment = align;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 36.f;
    return t;
}

void BuildModeBars(Transform* root, UIManager& ui) {
    // The booster bar sits at the bottom of the fight layout; the boosters fill this place.
    RectTransform* booster = UI::CreateRect("BoosterActive", root);
    booster->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    booster->pivot = {0.5f, 0.f};
    booster->anchoredPosition = {0.f, 24.f};
    booster->sizeDelta = {0.f, 240.f};
    booster->gameObject()->SetActive(false);
    ui.boosterActive = booster->gameObject();

    ui.pvpHealthBar = BuildPvpHealthBar(root);
}

RectTransform* PointingHand(Transform* parent, const std::string& name) {
    // A finger (a stroke with a round tip) that taps down on its target, and a ring that
    // pulses where it lands.
    RectTransform* hand = UI::CreateRect(name, parent, {0.f, 0.f}, {140.f, 140.f});
    Image* ring = UI::CreateImage("Ring", &hand->transform(), WithAlpha(Colors::white, 0.45f), SpriteFactory::Circle(),
                                  {0.f, 0.f}, {120.f, 120.f});
    ring->raycastTarget = false;
    Tweens::Scale(&ring->transform(), 1.35f, 0.45f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine)
        ->SetTarget(ring->gameObject());
    RectTransform* finger = UI::CreateRect("Finger", &hand->transform(), {0.f, 150.f}, {70.f, 200.f});
    Image* shaft = UI::CreateImage("Shaft", &finger->transform(), Colors::white, SpriteFactory::RoundedRect(30),
                                   {0.f, 10.f}, {62.f, 190.f});
    shaft->raycastTarget = false;
    Image* nail = UI::CreateImage("Tip", &finger->transform(), UIStyle::gold, SpriteFactory::Circle(), {0.f, -70.f},
                                  {44.f, 44.f});
    nail->raycastTarget = false;
    UITweens::AnchorPosY(finger, 110.f, 0.45f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine);
    hand->gameObject()->SetActive(false);
    return hand;
}

void BuildHintsAndToast(Transform* root, UIManager& ui) {
    ui.clickHandTutorial = PointingHand(root, "ClickHandTutorial")->gameObject();

    // The drag hint: at the bottom, where the buy buttons were, so the units to merge stay in
    // sight; an arrow sliding sideways and its caption.
    RectTransform* drag = UI::CreateRect("DragTutorial", root, {0.f, -820.f}, {900.f, 170.f});
    Image* panel = UI::CreateImage("Panel", &drag->transform(), DARK, SpriteFactory::RoundedRect(40), {0.f, 0.f},
                                   {900.f, 170.f});
    panel->raycastTarget = false;
    Text* caption = Outlined(UI::CreateText("Caption", &drag->transform(), "DRAG A UNIT ONTO AN EQUAL ONE", 44.f,
                                            Colors::white, {0.f, 45.f}, {860.f, 60.f}),
                             TextAnchor::MiddleCenter);
    caption->raycastTarget = false;
    Text* caption2 = Outlined(UI::CreateText("Caption2", &drag->transform(), "TO MERGE THEM", 44.f, UIStyle::gold,
                                             {-120.f, -30.f}, {420.f, 60.f}),
                              TextAnchor::MiddleCenter);
    caption2->raycastTarget = false;
    Image* slide = UI::CreateImage("Arrow", &drag->transform(), Colors::white, SpriteFactory::Icon(IconKind::Arrow),
                                   {130.f, -30.f}, {80.f, 80.f});
    slide->raycastTarget = false;
    UITweens::AnchorPosX(slide->rectTransform(), 330.f, 0.9f)->SetLoops(-1, LoopType::Restart)->SetEase(Ease::InOutSine);
    drag->gameObject()->SetActive(false);
    ui.dragTutorial = drag->gameObject();

    // Toast line, above the board's middle.
    Text* toast = Outlined(UI::CreateText("ToastText", root, "", 64.f, Colors::white, {0.f, UIManager::TOAST_START_Y},
                                          {1000.f, 110.f}),
                           TextAnchor::MiddleCenter);
    toast->outlineWidth = 5.f;
    toast->gameObject()->SetActive(false);
    ui.toastText = toast;
}

}  // namespace BattleHudParts
