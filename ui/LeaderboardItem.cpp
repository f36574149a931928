/*
 * Builds a leaderboard row in code and fills it from a board entry. BuildRow puts the component on
 * the background image, hangs the other widgets under it and stores them in the component's
 * fields. SetView later writes through those fields alone, so the same row can be refilled for
 * another entry at any time. The flag and background sprites are null after the build and are
 * looked up on each SetView.
 */
#include "ui/LeaderboardItem.h"

#include "foundation/Utils.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "pvp/LeaderInfo.h"
#include "ui/SpriteArt.h"
#include "ui/SpriteManager.h"

using namespace platform;

void LeaderboardItem::SetView(const LeaderInfo& leaderInfo, bool isPlayerUI) {
    rank = leaderInfo.rank;
    if (top1Img) top1Img->SetActive(rank == 1);
    if (nameTxt) nameTxt->text = leaderInfo.name;
    if (scoreTxt) scoreTxt->text = Tessera::Utils::NumberToKMB(leaderInfo.trophy);
    if (rankTxt) rankTxt->text = std::to_string(rank);
    if (regionFlagImg) {
        SpritePtr flag = SpriteManager::GetSpriteFlagCountry(leaderInfo.region);
        regionFlagImg->sprite = flag;
        regionFlagImg->gameObject()->SetActive(static_cast<bool>(flag));  // no flag: nothing, not a white box
    }
    if (itemBGImg) {
        SpriteManager* sprites = SpriteManager::I();
        // The pinned row asks with -1 in place of its rank. With no SpriteManager or no sprite,
        // the row keeps the background it already has.
        SpritePtr bg = sprites ? sprites->GetLeaderboardBG(isPlayerUI ? -1 : rank) : nullptr;
        if (bg) itemBGImg->SetSprite(bg);
    }
}

namespace {

// Makes a one-line label placed by its left edge, at the row's middle height. With wrapping off,
// best fit shrinks long text, down to 36, to keep it in the box.
Text* RowText(const char* name, Transform* parent, float size, TextAnchor align, glm::vec2 at, glm::vec2 box) {
    Text* t = UI::CreateText(name, parent, "", size, Colors::white, {0, 0}, box);
    t->rectTransform()->Place({0.f, 0.5f}, at, box, {0.f, 0.5f});
    t->alignment = align;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 36.f;
    t->outline = true;
    return t;
}

GameObject* BuildRow(Transform* parent) {
    using W = LeaderboardItem;
    Image* bg = UI::CreateImage("LeaderboardItem", parent, Colors::white, nullptr);
    bg->rectTransform()->Place({0.5f, 1.f}, {0.f, 0.f}, {W::WIDTH, W::HEIGHT}, {0.5f, 1.f});
    bg->raycastTarget = false;  // rows are not buttons: pointer events go to the scroll view
    auto* item = bg->gameObject()->AddComponent<LeaderboardItem>();
    item->itemBGImg = bg;
    Transform* row = &bg->transform();

    Image* crown = UI::CreateImage("Top1", row, Colors::white, SpriteArt::Crown());
    crown->rectTransform()->Place({0.f, 0.5f}, {22.f, 4.f}, {112.f, 112.f}, {0.f, 0.5f});
    crown->raycastTarget = false;
    item->top1Img = crown->gameObject();
    item->rankTxt = RowText("Rank", row, 52.f, TextAnchor::MiddleCenter, {18.f, -4.f}, {120.f, 80.f});

    Image* avatar = UI::CreateImage("Avatar", row, Colors::white, nullptr);
    avatar->rectTransform()->Place({0.f, 0.5f}, {160.f, 0.f}, {90.f, 90.f}, {0.f, 0.5f});
    avatar->raycastTarget = false;
    // Avatar and flag share the left edge at x = 160, so the avatar stays inactive to leave the
    // place to the flag.
    avatar->gameObject()->SetActive(false);
    item->avatarImg = avatar;

    Image* flag = UI::CreateImage("Flag", row, Colors::white, nullptr);
    flag->rectTransform()->Place({0.f, 0.5f}, {160.f, 0.f}, {96.f, 64.f}, {0.f, 0.5f});
    flag->raycastTarget = false;
    item->regionFlagImg = flag;

    item->nameTxt = RowText("Name", row, 48.f, TextAnchor::MiddleLeft, {282.f, 0.f}, {380.f, 80.f});

    Image* trophy = UI::CreateImage("TrophyIcon", row, Colors::white, SpriteFactory::Icon(IconKind::Trophy));
    trophy->rectTransform()->Place({0.f, 0.5f}, {680.f, 2.f}, {76.f, 76.f}, {0.f, 0.5f});
    trophy->raycastTarget = false;
    // Columns are packed by hand: the trophy covers x 680 to 756, the score 756 to 880, leaving 20
    // of the 900 width. Widening one means moving its neighbours.
    item->scoreTxt = RowText("Score", row, 48.f, TextAnchor::MiddleRight, {756.f, 0.f}, {124.f, 80.f});
    return bg->gameObject();
}

}  // namespace

Prefab LeaderboardItem::Template() { return Prefab{"LeaderboardItem", BuildRow}; }
