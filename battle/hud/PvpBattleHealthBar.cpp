/*
 * Keeps each side's remaining health and turns it into the split of one bar. BuildPvpHealthBar
 * creates the objects and hands their references to the component; InitUI then loads the totals,
 * names and flags and makes the group transparent, and ShowAnim fades it in. Each hit subtracts
 * from one total, recomputes the share and passes it to UpdateBar, which moves the coloured part
 * and the divider together.
 */
#include "battle/hud/PvpBattleHealthBar.h"

#include <algorithm>

#include "platform/core/Tween.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "platform/media/ui/UITweens.h"
#include "progression/UserData.h"
#include "pvp/LeaderInfo.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/SpriteManager.h"

using namespace platform;

void SetRegionFlag(Image* image, const std::string& region) {
    if (!image) return;
    SpritePtr sprite = SpriteManager::GetSpriteFlagCountry(region);
    image->sprite = sprite;
    image->SetEnabled(sprite != nullptr);
}

// Both totals are clamped before the cast, and the sum is made in float, so it cannot overflow
// int64_t. With 300 against 100 the result is 100 / 400 = 0.25; with -20 against 100 it is 1.
float PvpBattleHealthBar::Share(int64_t player, int64_t enemy) {
    const float p = static_cast<float>(std::max<int64_t>(player, 0));
    const float e = static_cast<float>(std::max<int64_t>(enemy, 0));
    if (p + e <= 0.f) return 0.f;
    return e / (p + e);
}

void PvpBattleHealthBar::InitUI(int64_t player, int64_t enemy, const LeaderInfo& opponent) {
    if (CanvasGroup* g = healthBarAlpha.get()) {
        // A fade still running from ShowAnim would raise alpha again after it is set to 0, so it
        // is killed first.
        Tweens::Kill(g);
        g->alpha = 0.f;
    }
    playerHp = player;
    enemyHp = enemy;
    if (Text* t = enemyNameTxt.get()) t->text = opponent.name;
    if (Text* t = playerNameTxt.get()) t->text = UserData::Cache()->playerName;
    SetRegionFlag(playerRegionFlagImg.get(), LeaderboardDatas::GetAndroidRegionCode());
    SetRegionFlag(enemyRegionFlagImg.get(), opponent.region);
    UpdateBar(Share(playerHp, enemyHp));
}

void PvpBattleHealthBar::ShowAnim() {
    CanvasGroup* g = healthBarAlpha.get();
    if (!g) return;
    Tweens::Kill(g);
    // SetTarget ties the fade to the group, which is what lets Tweens::Kill(g) find it here and in
    // InitUI.
    UITweens::Fade(g, 1.f, SHOW_TIME)->SetEase(Ease::Linear)->SetTarget(g);
}

void PvpBattleHealthBar::UpdatePlayerHealth(int64_t dmg) {
    // The total may drop below 0; Share clamps it only for display, while the stored value and
    // TotalHP keep the negative number.
    playerHp -= dmg;
    UpdateBar(Share(playerHp, enemyHp));
}

void PvpBattleHealthBar::UpdateEnemyHealth(int64_t dmg) {
    enemyHp -= dmg;
    UpdateBar(Share(playerHp, enemyHp));
}

void PvpBattleHealthBar::UpdateBar(float ratio) {
    RectTransform* bar = barParent.get();
    if (!bar) return;
    // The width is read from the live rect rather than from BAR_WIDTH, so the split follows the
    // bar's real size. At width 980 and ratio 0.25 the opponent's part is 245 wide and the divider
    // sits at -245.
    const float width = bar->rect().width;
    if (RectTransform* e = enemyHpBar.get()) e->sizeDelta.x = width * ratio;
    if (RectTransform* c = centerPoint.get()) c->anchoredPosition.x = -(width * ratio);
}

namespace {

constexpr float BAR_WIDTH = 980.f;
constexpr float BAR_HEIGHT = 40.f;
const Color PLAYER_SIDE = HexColor(0xF29A38);  // the player's units are warm
const Color ENEMY_SIDE = HexColor(0x3D7FE0);   // the opponent's are cool
const Color PLATE = Color(0.08f, 0.10f, 0.18f, 0.82f);

Text* Name(Transform* parent, const char* name, TextAnchor align, glm::vec2 anchor, float x) {
    Text* t = UI::CreateText(name, parent, "", 40.f, Colors::white);
    // The anchor also serves as the pivot, so x moves the name inward from its side: 66 for the
    // flag and a gap of 16 make the 82 used by the callers.
    t->rectTransform()->Place(anchor, {x, 0.f}, {360.f, 52.f}, anchor);
    t->alignment = align;
    t->outline = true;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 36.f;
    t->raycastTarget = false;
    return t;
}

Image* Flag(Transform* parent, const char* name, glm::vec2 anchor) {
    Image* f = UI::CreateImage(name, parent, Colors::white, nullptr);
    f->rectTransform()->Place(anchor, {0.f, 0.f}, {66.f, 44.f}, anchor);
    f->raycastTarget = false;
    return f;
}

}  // namespace

GameObject* BuildPvpHealthBar(Transform* hudRoot) {
    RectTransform* root = UI::CreateRect("PvpHealthBar", hudRoot);
    // Below the profile strip of the main screen, above the opponent's half.
    root->Place({0.5f, 1.f}, {0.f, -184.f}, {BAR_WIDTH + 40.f, 132.f}, {0.5f, 1.f});
    auto* bar = root->gameObject()->AddComponent<PvpBattleHealthBar>();
    bar->healthBarAlpha = root->gameObject()->AddComponent<CanvasGroup>();
    Transform* r = &root->transform();

    // The plate behind names and bar.
    Image* plate = UI::CreateImage("Plate", r, PLATE, SpriteFactory::RoundedRect(36));
    plate->rectTransform()->Stretch();
    plate->raycastTarget = false;

    // Names with their flags: the player on the left, the opponent on the right.
    RectTransform* player = UI::CreateRect("PlayerInfo", r);
    player->Place({0.f, 1.f}, {30.f, -12.f}, {460.f, 52.f}, {0.f, 1.f});
    bar->playerInfoPos = &player->transform();
    bar->playerRegionFlagImg = Flag(&player->transform(), "Flag", {0.f, 0.5f});
    bar->playerNameTxt = Name(&player->transform(), "Name", TextAnchor::MiddleLeft, {0.f, 0.5f}, 82.f);
    RectTransform* enemy = UI::CreateRect("EnemyInfo", r);
    enemy->Place({1.f, 1.f}, {-30.f, -12.f}, {460.f, 52.f}, {1.f, 1.f});
    bar->enenmyInfoPos = &enemy->transform();
    bar->enemyRegionFlagImg = Flag(&enemy->transform(), "Flag", {1.f, 0.5f});
    bar->enemyNameTxt = Name(&enemy->transform(), "Name", TextAnchor::MiddleRight, {1.f, 0.5f}, -82.f);

    // The bar: the player's colour underneath, the opponent's part from the right edge.
    Image* full = UI::CreateImage("BarParent", r, PLAYER_SIDE, SpriteFactory::RoundedRect(20));
    full->rectTransform()->Place({0.5f, 0.f}, {0.f, 18.f}, {BAR_WIDTH, BAR_HEIGHT}, {0.5f, 0.f});
    full->raycastTarget = false;
    bar->barParent = full->rectTransform();
    Image* part = UI::CreateImage("EnemyHpBar", &full->transform(), ENEMY_SIDE, SpriteFactory::RoundedRect(20));
    // Both anchors lie on the parent's right edge and span its height, so sizeDelta.x is the
    // part's whole width, as UpdateBar relies on, and a y of 0 keeps the full height.
    part->rectTransform()->SetAnchors({1.f, 0.f}, {1.f, 1.f});
    part->rectTransform()->pivot = {1.f, 0.5f};
    part->rectTransform()->anchoredPosition = {0.f, 0.f};
    part->rectTransform()->sizeDelta = {BAR_WIDTH * 0.5f, 0.f};
    part->raycastTarget = false;
    bar->enemyHpBar = part->rectTransform();
    // The divider where the two parts meet: a white stroke with a round knob.
    RectTransform* divider = UI::CreateRect("CenterPoint", &full->transform());
    // Anchored at the right edge, so a negative x moves it left; -490 matches the half width given
    // to the opponent's part until the first UpdateBar.
    divider->Place({1.f, 0.5f}, {-BAR_WIDTH * 0.5f, 0.f}, {36.f, BAR_HEIGHT + 24.f});
    Image* stroke = UI::CreateImage("Stroke", &divider->transform(), Colors::white, SpriteFactory::RoundedRect(6),
                                    {0.f, 0.f}, {12.f, BAR_HEIGHT + 22.f});
    stroke->raycastTarget = false;
    Image* knob = UI::CreateImage("Knob", &divider->transform(), Colors::white, SpriteFactory::Circle(), {0.f, 0.f},
                                  {32.f, 32.f});
    knob->raycastTarget = false;
    bar->centerPoint = divider;

    // InitUI and ShowAnim change only alpha, so the object must be made active separately before
    // the bar can be seen.
    root->gameObject()->SetActive(false);
    return root->gameObject();
}
