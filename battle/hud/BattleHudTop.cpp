// The HUD's top bar and the flying coins of its counters.
#include <cmath>
#include <functional>
#include <string>

#include "battle/hud/BattleHudParts.h"
#include "battle/hud/EarnCoinFx.h"
#include "battle/hud/RewardButtons.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

namespace BattleHudParts {

namespace {

constexpr float TOP_HEIGHT = 220.f;
const glm::vec2 COUNTER_SIZE{280.f, 104.f};
// Two rows at the top: the coin counter (the profile strip of the main screen sits to its
// right), then the gem counter and the feature buttons beside it, above the board.
const glm::vec2 FEATURE_SIZE{120.f, 120.f};
constexpr float FEATURE_STEP = 140.f;    // from one button's slot to the next: the last one and its dot clear the right edge
constexpr float FEATURE_X0 = 411.f;      // the first slot's centre, right of the gem counter
constexpr float FEATURE_Y = -256.f;      // the row's centre below the top edge
constexpr float COUNTER_ROW2 = -184.f;   // the gem counter's top edge
constexpr float EDGE = 36.f;

// A counter frame at the top left, `top` below the top edge: icon, then the number.
Image* Counter(Transform* parent, const std::string& name, IconKind icon, Color color, float top, Text*& number) {
    Image* frame = UI::CreateImage(name, parent, DARK, SpriteFactory::RoundedRect(40));
    frame->rectTransform()->Place({0.f, 1.f}, {EDGE, top}, COUNTER_SIZE, {0.f, 1.f});
    frame->raycastTarget = false;
    Image* img = UI::CreateImage("Icon", &frame->transform(), Colors::white, SpriteFactory::Icon(icon));
    img->rectTransform()->Place({0.f, 0.5f}, {10.f, 0.f}, {96.f, 96.f}, {0.f, 0.5f});
    img->raycastTarget = false;
    number = Outlined(UI::CreateText("Number", &frame->transform(), "0", 64.f, color), TextAnchor::MiddleRight);
    number->rectTransform()->Stretch(116.f, 4.f, 26.f, 4.f);
    return frame;
}

// A feature button with an icon, a label under it and an optional notice dot, anchored at the
// top-left corner (PlaceFeatures puts it in its place).
GameObject* Feature(Transform* parent, const std::string& name, const std::string& label, IconKind icon, Color color,
                    std::function<void()> click, GameObject** redDot = nullptr) {
    RectTransform* group = UI::CreateRect(name, parent);
    group->Place({0.f, 1.f}, {0.f, 0.f}, {FEATURE_STEP, 196.f});
    Button* b = UI::CreateButton("Button", &group->transform(), "", color, {0.f, 24.f}, FEATURE_SIZE);
    b->onClick.AddListener(std::move(click));
    Image* img = UI::CreateImage("Icon", &b->transform(), Colors::white, SpriteFactory::Icon(icon), {0.f, 4.f},
                                 {84.f, 84.f});
    img->raycastTarget = false;
    Text* t = Outlined(UI::CreateText("Label", &group->transform(), label, 36.f, Colors::white, {0.f, -70.f},
                                      {FEATURE_STEP, 48.f}),
                       TextAnchor::MiddleCenter);
    t->raycastTarget = false;
    if (redDot) {
        Image* dot = UI::CreateImage("RedDot", &b->transform(), UIStyle::warning, SpriteFactory::Circle(),
                                     {FEATURE_SIZE.x * 0.5f - 14.f, FEATURE_SIZE.y * 0.5f - 14.f}, {38.f, 38.f});
        dot->raycastTarget = false;
        dot->gameObject()->SetActive(false);
        *redDot = dot->gameObject();
    }
    return group->gameObject();
}

glm::vec2 Slot(int i) { return {FEATURE_X0 + FEATURE_STEP * static_cast<float>(i), FEATURE_Y}; }

// Beside the board the row would hide the enemy back row's level badges, so there the buttons
// stand in two columns at the screen's edges, clear of the board's far rows: the map button
// and the shop side on the left (under the gem counter), the rewards on the right (under the
// settings button).
constexpr float COLUMN_LEFT_X = 80.f;
constexpr float COLUMN_RIGHT_X = 1000.f;
constexpr float COLUMN_LEFT_Y0 = -390.f;
constexpr float COLUMN_RIGHT_Y0 = -300.f;
constexpr float COLUMN_STEP = 190.f;
glm::vec2 LeftColumn(int i) { return {COLUMN_LEFT_X, COLUMN_LEFT_Y0 - COLUMN_STEP * static_cast<float>(i)}; }
glm::vec2 RightColumn(int i) { return {COLUMN_RIGHT_X, COLUMN_RIGHT_Y0 - COLUMN_STEP * static_cast<float>(i)}; }

// A feature group's centre; the reward buttons are placed as buttons, a label's height higher.
void PlaceGroup(GameObject* group, glm::vec2 at) {
    if (!group) return;
    if (auto* rt = group->GetComponent<RectTransform>()) rt->anchoredPosition = at;
}
void PlaceRewardButton(GameObject* button, glm::vec2 at) { PlaceGroup(button, at + glm::vec2(0.f, 24.f)); }

}  // namespace

void PlaceFeatures(UIManager& ui, bool besideBoard) {
    PlaceGroup(ui.mapBtnGO.get(), besideBoard ? LeftColumn(0) : glm::vec2(EDGE + FEATURE_STEP * 0.5f, FEATURE_Y - 200.f));
    PlaceGroup(ui.videoCoinButton.get(), besideBoard ? LeftColumn(1) : Slot(0));
    PlaceGroup(ui.summonGroup.get(), besideBoard ? LeftColumn(2) : Slot(1));
    PlaceGroup(ui.rankButton.get(), besideBoard ? RightColumn(2) : Slot(2));
    PlaceRewardButton(ui.dailyRewardGroup.get(), besideBoard ? RightColumn(0) : Slot(3));
    PlaceRewardButton(ui.idleRewardGroup.get(), besideBoard ? RightColumn(1) : Slot(4));
}

void BuildTopBar(Transform* root, UIManager& ui) {
    RectTransform* top = UI::CreateRect("TopUI", root);
    top->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    top->pivot = {0.5f, 1.f};
    top->anchoredPosition = {0.f, 0.f};
    top->sizeDelta = {0.f, TOP_HEIGHT};
    ui.topUI = top->gameObject();
    Transform* t = &top->transform();

    Text* coinText = nullptr;
    Image* coinFrame = Counter(t, "CoinContainer", IconKind::Coin, UIStyle::gold, -60.f, coinText);
    ui.coinText = coinText;
    ui.coinContainer = coinFrame->gameObject();
    Text* gemText = nullptr;
    Image* gemFrame = Counter(t, "GemContainer", IconKind::Gem, UIStyle::gem, COUNTER_ROW2, gemText);
    ui.gemText = gemText;
    ui.gemContainer = gemFrame->gameObject();

    // The feature buttons: beside the gem counter, over the scenery behind the board; the map
    // button (shown by the campaign map) under the gem counter.
    RectTransform* features = UI::CreateRect("GameFeatures", t);
    features->Stretch();
    ui.gameFeatures = features->gameObject();
    Transform* f = &features->transform();
    UIManager* self = &ui;
    // The daily gift and idle reward buttons (their own component keeps them fresh and opens
    // their popups), in the row's last two slots.
    RewardButtons* rewards = RewardButtons::Build(t);  // not under the features: shown by their own rules
    for (Button* b : {rewards->dailyButton.get(), rewards->idleButton.get()})
        if (b) b->rectTransform()->Place({0.f, 1.f}, {0.f, 0.f}, FEATURE_SIZE);
    if (rewards->dailyButton) ui.dailyRewardGroup = rewards->dailyButton->gameObject();
    if (rewards->idleButton) ui.idleRewardGroup = rewards->idleButton->gameObject();
    ui.dailyRewardRedDot = rewards->dailyDot;
    ui.idleRewardRedDot = rewards->idleDot;
    ui.idleRewardNumber = rewards->idleAmount;
    ui.summonGroup = Feature(f, "SummonGroup", "SHOP", IconKind::Heart, HexColor(0xD9508E), [] {
        if (UIManager::screens.summon) UIManager::screens.summon();
    });
    ui.rankButton = Feature(f, "RankButton", "RANK", IconKind::Trophy, HexColor(0x3A8FD9), [] {
        if (UIManager::screens.leaderboard) UIManager::screens.leaderboard();
    });
    ui.mapBtnGO = Feature(f, "MapButton", "MAP", IconKind::Arrow, UIStyle::go, [] {
        if (UIManager::screens.map) UIManager::screens.map();
    });
    ui.mapBtnGO->SetActive(false);  // the campaign map shows it

    // The rewarded-video coin button, first in the row. Its coins buy units, so it is a feature
    // of the preparation and goes with the others during a fight (left on the top bar, its
    // label peeked below the end screen's banner).
    ui.videoCoinButton = Feature(f, "VideoCoinButton", "FREE", IconKind::Video, UIStyle::go,
                                 [self] { self->ShowInGameRewardVideo(); });
    PlaceFeatures(ui, false);  // the map's row: the game starts on the map
}

void BuildEarnFx(Transform* root, UIManager& ui) {
    struct Flight {
        const char* name;
        IconKind icon;
        GameObject* target;
        Ref<EarnCoinFx>* slot;
    };
    const Flight flights[] = {{"EarnCoinFx", IconKind::Coin, ui.coinContainer.get(), &ui.earnCoinFx},
                              {"EarnGemFx", IconKind::Gem, ui.gemContainer.get(), &ui.earnGemFx}};
    for (const Flight& fl : flights) {
        RectTransform* layer = UI::CreateRect(fl.name, root);
        layer->Stretch();
        auto* fx = layer->gameObject()->AddComponent<EarnCoinFx>();
        *fl.slot = fx;
        if (fl.target)
            if (auto* icon = fl.target->transform().Find("Icon")) fx->target = icon->gameObject()->GetComponent<RectTransform>();
        // Six coins burst from the screen's middle to a ring of waypoints, then fly home.
        for (int i = 0; i < 6; ++i) {
            const float a = 0.5f + 1.0472f * static_cast<float>(i);
            Image* coin = UI::CreateImage("Coin" + std::to_string(i), &layer->transform(), Colors::white,
                                          SpriteFactory::Icon(fl.icon), {0.f, 200.f}, {84.f, 84.f});
            coin->raycastTarget = false;
            coin->gameObject()->SetActive(false);
            RectTransform* point = UI::CreateRect("Point" + std::to_string(i), &layer->transform(),
                                                  {260.f * std::cos(a), 200.f + 200.f * std::sin(a)}, {10.f, 10.f});
            fx->coinImages.emplace_back(coin->rectTransform());
            fx->arrPoint.emplace_back(point);
        }
    }
}

}  // namespace BattleHudParts
