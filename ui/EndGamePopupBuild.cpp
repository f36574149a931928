// The end-of-battle screen's view, built in code: the result ribbon, the hero in its tinted
// halo, and the panel with the rewards, the multiplier bar with its needle and the claim
// button (campaign) or the trophy change and rank (versus), and the way out below it.
#include <string>

#include "platform/core/Scene.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "battle/GameManager.h"
#include "ui/EndGamePopup.h"
#include "ui/Hero3DOnUI.h"

using namespace platform;

namespace {

const Color SEGMENT_COLORS[5] = {HexColor(0x4E9A4A), HexColor(0x3A8FD9), HexColor(0xD9A93A), HexColor(0x8E6BD9),
                                 HexColor(0x4E9A4A)};
constexpr float SEGMENT_WIDTH = EndGamePopup::NEEDLE_LENGTH / 5.f;
// The bar is drawn 1.5 times its needle units wide, so the 500-unit sweep fills 750 pixels.
constexpr float BAR_SCALE = 1.5f;

Text* Label(Transform* parent, const std::string& name, const std::string& text, float size, Color color, glm::vec2 pos,
            glm::vec2 box, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UI::CreateText(name, parent, text, size, color, pos, box);
    t->outline = true;
    t->alignment = align;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 36.f;
    t->raycastTarget = false;
    return t;
}

Image* Picture(Transform* parent, const std::string& name, Color c, SpritePtr s, glm::vec2 pos, glm::vec2 size) {
    Image* i = UI::CreateImage(name, parent, c, std::move(s), pos, size);
    i->raycastTarget = false;
    return i;
}

// A reward row: icon and "+N".
GameObject* RewardRow(Transform* parent, const std::string& name, IconKind icon, Color color, glm::vec2 pos, Text*& number) {
    RectTransform* row = UI::CreateRect(name, parent, pos, {380.f, 110.f});
    Picture(&row->transform(), "Icon", Colors::white, SpriteFactory::Icon(icon), {-130.f, 0.f}, {100.f, 100.f});
    number = Label(&row->transform(), "Number", "+0", 72.f, color, {60.f, 0.f}, {260.f, 100.f}, TextAnchor::MiddleLeft);
    return row->gameObject();
}

void BuildCampaignBottom(Transform* panel, EndGamePopup& p) {
    RectTransform* area = UI::CreateRect("CampaignBotUI", panel, {0.f, -150.f}, {860.f, 420.f});
    Transform* a = &area->transform();
    p.campaignBotUI = area->gameObject();

    // The bar: five segments with their factors; the needle sweeps above them.
    RectTransform* bar = UI::CreateRect("Bar", a, {0.f, 110.f}, {EndGamePopup::NEEDLE_LENGTH, 90.f});
    bar->transform().SetLocalScale({BAR_SCALE, BAR_SCALE, 1.f});
    for (int i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) * SEGMENT_WIDTH - EndGamePopup::NEEDLE_LENGTH * 0.5f;
        Image* seg = Picture(&bar->transform(), "Segment" + std::to_string(i), SEGMENT_COLORS[i],
                             SpriteFactory::RoundedRect(12), {x, 0.f}, {SEGMENT_WIDTH - 4.f, 56.f});
        Label(&seg->transform(), "Factor", "x" + std::to_string(EndGamePopup::arrXReward[static_cast<size_t>(i)]), 36.f,
              Colors::white, {0.f, 0.f}, {SEGMENT_WIDTH - 8.f, 50.f});
    }
    // The needle: a white stroke across the bar with a round head above it.
    RectTransform* needle = UI::CreateRect("SpinArrow", &bar->transform(), {0.f, 8.f}, {24.f, 90.f});
    Picture(&needle->transform(), "Stroke", Colors::white, SpriteFactory::RoundedRect(4), {0.f, 0.f}, {8.f, 84.f});
    Picture(&needle->transform(), "Head", Colors::white, SpriteFactory::Circle(), {0.f, 44.f}, {24.f, 24.f});
    p.spinArrow = needle;

    // The claim button: a video look and a free look, and the multiplied amount.
    Button* claim = UI::CreateButton("ClaimButton", a, "", UIStyle::go, {0.f, -70.f}, {560.f, 170.f});
    EndGamePopup* self = &p;
    claim->onClick.AddListener([self] { self->OnShowVideoClick(); });
    p.claimButton = claim;
    Transform* c = &claim->transform();
    RectTransform* ads = UI::CreateRect("AdsCampaign", c, {-190.f, 0.f}, {110.f, 110.f});
    Picture(&ads->transform(), "Video", Colors::white, SpriteFactory::Icon(IconKind::Video), {0.f, 0.f}, {96.f, 96.f});
    p.adsCampaignGO = ads->gameObject();
    // Clear of the coin icon beside it (the word fits its box by shrinking).
    RectTransform* free = UI::CreateRect("FreeCampaign", c, {-200.f, 0.f}, {130.f, 110.f});
    Label(&free->transform(), "Free", "FREE", 52.f, UIStyle::gold, {0.f, 0.f}, {130.f, 90.f});
    p.freeCampaignGO = free->gameObject();
    Picture(c, "Coin", Colors::white, SpriteFactory::Icon(IconKind::Coin), {-60.f, 0.f}, {84.f, 84.f});
    p.videoRewardNumber = Label(c, "Amount", "0", 72.f, Colors::white, {120.f, 0.f}, {280.f, 110.f}, TextAnchor::MiddleLeft);
}

void BuildPvpBottom(Transform* panel, EndGamePopup& p) {
    RectTransform* area = UI::CreateRect("PvpBotUI", panel, {0.f, -150.f}, {860.f, 420.f});
    Transform* a = &area->transform();
    p.pvpBotUI = area->gameObject();
    Picture(a, "Trophy", Colors::white, SpriteFactory::Icon(IconKind::Trophy), {-220.f, 80.f}, {110.f, 110.f});
    p.scorePvpChangeTxt = Label(a, "ScoreChange", "", 72.f, Colors::white, {0.f, 80.f}, {300.f, 100.f});
    Label(a, "RankLabel", "RANK", 48.f, Colors::white, {-180.f, -60.f}, {200.f, 80.f});
    p.rankPvpTxt = Label(a, "Rank", "", 72.f, Colors::white, {40.f, -60.f}, {240.f, 100.f});
    Image* arrow = Picture(a, "Arrow", Colors::white, SpriteFactory::Icon(IconKind::Arrow), {210.f, -60.f}, {80.f, 80.f});
    p.arrowWinLosePvpImg = arrow;
    area->gameObject()->SetActive(false);
}

GameObject* BuildEndGamePopup(Transform* parent) {
    GameObject* root = CreateObject("EndGamePopup", parent);
    root->AddComponent<RectTransform>()->Stretch();
    auto* p = root->AddComponent<EndGamePopup>();

    RectTransform* content = UI::CreateRect("Popup", &root->transform());
    content->Stretch();
    p->popup = content->gameObject();
    p->popAlpha = content->gameObject()->AddComponent<CanvasGroup>();
    Transform* c = &content->transform();
    // The dim background also catches every press outside the buttons.
    Image* dim = UI::CreateImage("Dim", c, Color(0.02f, 0.03f, 0.08f, 0.78f));
    dim->rectTransform()->Stretch();

    // The result ribbon.
    Image* win = Picture(c, "WinBg", UIStyle::gold, SpriteFactory::RoundedRect(48), {0.f, 760.f}, {760.f, 170.f});
    Label(&win->transform(), "Title", "VICTORY", 110.f, Colors::white, {0.f, 4.f}, {700.f, 150.f});
    p->winBg = win->gameObject();
    Image* lose = Picture(c, "LoseBg", UIStyle::warning, SpriteFactory::RoundedRect(48), {0.f, 760.f}, {760.f, 170.f});
    Label(&lose->transform(), "Title", "DEFEAT", 110.f, Colors::white, {0.f, 4.f}, {700.f, 150.f});
    p->loseBg = lose->gameObject();

    // The hero in its halo. An opaque disc under the halo's tint: through the dim alone the
    // units standing behind showed as a dark ghost around the hero.
    Picture(c, "HeroBack", Color(0.05f, 0.06f, 0.12f, 1.f), SpriteFactory::Circle(), {0.f, 360.f}, {620.f, 620.f});
    p->bgHero = Picture(c, "BgHero", Color(0.f, 0.f, 0.f, 0.f), SpriteFactory::Circle(), {0.f, 360.f}, {620.f, 620.f});
    Image* hero = Hero3DOnUI::CreateView(c, {0.f, 370.f}, {600.f, 600.f});
    hero->raycastTarget = false;
    p->heroIcon = hero;

    // The panel with the rewards and the mode's bottom area.
    Image* panel = UI::CreatePanel("Main", c, UIStyle::panel, {0.f, -330.f}, {920.f, 780.f});
    p->main = panel->gameObject();
    Transform* m = &panel->transform();
    Text* number = nullptr;
    p->rewardCoinGroup = RewardRow(m, "RewardCoinGroup", IconKind::Coin, UIStyle::gold, {EndGamePopup::COIN_ROW_X, 250.f}, number);
    p->coinRewardNumber = number;
    p->rewardGemGroup = RewardRow(m, "RewardGemGroup", IconKind::Gem, UIStyle::gem, {EndGamePopup::GEM_ROW_X, 250.f}, number);
    p->gemRewardNumber = number;
    BuildCampaignBottom(m, *p);
    BuildPvpBottom(m, *p);

    Text* failed = Label(c, "SaveFailed", EndGamePopup::SAVE_FAILED_NOTICE, 44.f, UIStyle::warning, {0.f, -760.f},
                         {1000.f, 70.f});
    failed->gameObject()->SetActive(false);
    p->saveFailedText = failed;

    // The way out, shown at the end of the show routine.
    Button* out = UI::CreateButton("NoThankButton", c, "", HexColor(0x5A6478), {0.f, -860.f}, {520.f, 140.f});
    EndGamePopup* self = p;
    out->onClick.AddListener([self] {
        if (GameManager::GameMode == GameMode::Pvp) self->OnBackToHomeClick();
        else self->OnNoThanksClick();
    });
    p->noThanksTxt = Label(&out->transform(), "Text", "No Thanks", 56.f, Colors::white, {0.f, 4.f}, {480.f, 110.f});
    p->noThankButton = out;

    content->gameObject()->SetActive(false);
    return root;
}

}  // namespace

const Prefab& EndGamePopupPrefab() {
    static const Prefab prefab{"EndGamePopup", [](Transform* parent) { return BuildEndGamePopup(parent); }};
    return prefab;
}
