/*
 * Shows one group of the map in one of two poses: the current group is raised with its shadow and
 * has no badge, while a passed or locked one lies flat with a badge. SetView takes a pose at once
 * and AnimChangeLevel moves to it with tweens. Both first save the resting place and stop running
 * tweens, so that an old animation cannot overwrite the new pose. SetView has to run before
 * AnimChangeLevel, because it sets the mapID that the latter uses for the sibling order.
 */
#include "progression/LevelGroup.h"

#include "platform/core/Tween.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/UITweens.h"
#include "progression/CampaignMapManager.h"
#include "ui/SpriteManager.h"

using namespace platform;

namespace {

RectTransform* RectOf(GameObject* g) { return g ? g->GetComponent<RectTransform>() : nullptr; }

}  // namespace

// Group 2 runs from 10 to 15; the upper value is also the next group's lower one.
int LevelGroup::LevelMin() const { return mapID * CampaignMapManager::LEVEL_AMOUNT_PER_POINT; }
int LevelGroup::LevelMax() const { return mapID * CampaignMapManager::LEVEL_AMOUNT_PER_POINT + CampaignMapManager::LEVEL_AMOUNT_PER_POINT; }

void LevelGroup::Start() { TakeInitPos(); }

// Saves the resting place once, before the first lift. Other methods call it too, as they may run
// before Start; reading the place again later could take a raised position for the resting one.
void LevelGroup::TakeInitPos() {
    if (initTaken_) return;
    initTaken_ = true;
    if (RectTransform* bg = RectOf(mapBGGO.get())) initBGPos = glm::vec3(bg->anchoredPosition, 0.f);
}

// A type without a colour in the list falls back to white.
Color LevelGroup::TypeColor(int type) const {
    if (type >= 0 && static_cast<size_t>(type) < levelColors.size()) return levelColors[static_cast<size_t>(type)];
    return Colors::white;
}

// Passed groups carry the first status sprite, every other type the second.
void LevelGroup::SetStatusSprite(int type) {
    Image* status = statusImg.get();
    SpriteManager* sprites = SpriteManager::I();
    if (!status || !sprites) return;
    const auto& icons = sprites->gameSprite.levelStatusIcons;
    const size_t index = type == PASSED ? 0 : 1;
    if (index < icons.size()) status->SetSprite(icons[index]);
}

// Tweens are stopped by target, so this list has to cover each object that the methods below
// animate: the badge's transform, the map image, and the background's transform and rect.
void LevelGroup::KillTweens() {
    if (Image* status = statusImg.get()) Tweens::Kill(&status->transform());
    if (Image* img = mapImg.get()) Tweens::Kill(img);
    if (GameObject* bg = mapBGGO.get()) {
        Tweens::Kill(&bg->transform());
        Tweens::Kill(RectOf(bg));
    }
}

void LevelGroup::SetView(int id, int levelGroupType) {
    TakeInitPos();
    KillTweens();
    mapID = id;
    groupType = levelGroupType;
    if (Image* img = mapImg.get()) img->color = TypeColor(levelGroupType);
    Image* status = statusImg.get();
    if (levelGroupType == CURRENT) {
        if (status) status->gameObject()->SetActive(false);
        CreatMapShadow(false);
        transform().SetAsLastSibling();
        return;
    }
    if (status) {
        status->gameObject()->SetActive(true);
        // An interrupted change may have left the badge shrunk, down to 0.
        status->transform().SetLocalScale(glm::vec3(1.f));
    }
    SetStatusSprite(levelGroupType);
    DestroyMapShadow(false);
}

void LevelGroup::AnimChangeLevel(int levelGroupType, std::function<void()> onChangeMapDone) {
    TakeInitPos();
    KillTweens();
    groupType = levelGroupType;
    // For the current type this is the same sprite as for a locked group, so a locked badge keeps
    // its look while it shrinks.
    SetStatusSprite(levelGroupType);
    Image* status = statusImg.get();
    Ref<LevelGroup> self(this);
    if (levelGroupType == CURRENT) {
        // The second half of the change: hide the badge, start the colour and the lift, then
        // report back. The callback therefore comes while those two tweens are still running.
        auto reveal = [self, onChangeMapDone] {
            LevelGroup* g = self.get();
            if (!g) return;
            if (Image* s = g->statusImg.get()) s->gameObject()->SetActive(false);
            if (Image* img = g->mapImg.get())
                UITweens::ColorTo(img, g->TypeColor(CURRENT), ANIM_TIME)->SetEase(Ease::Linear)->SetUpdate(true);
            g->CreatMapShadow(true);
            g->transform().SetAsLastSibling();
            if (onChangeMapDone) onChangeMapDone();
        };
        // With no visible badge there is nothing to shrink, so the callback runs before
        // AnimChangeLevel returns.
        if (!status || !status->gameObject()->activeSelf()) {
            reveal();
            return;
        }
        Tweens::Scale(&status->transform(), 0.f, ANIM_TIME)
            ->SetEase(Ease::InBack)
            ->SetUpdate(true)
            ->OnComplete(reveal);
        return;
    }
    // The badge waits at size 0 during the colour change, and pop then grows it back to 1.
    if (status) status->transform().SetLocalScale(glm::vec3(0.f));
    // Undoes the SetAsLastSibling of the time when the group was current.
    transform().SetSiblingIndex(mapID);
    DestroyMapShadow(true);
    Image* img = mapImg.get();
    auto pop = [self] {
        LevelGroup* g = self.get();
        Image* s = g ? g->statusImg.get() : nullptr;
        if (!s) return;
        s->gameObject()->SetActive(true);
        Tweens::Scale(&s->transform(), 1.f, ANIM_TIME)
            ->SetEase(Ease::InOutBack)
            ->SetUpdate(true);
    };
    // Without an image there is no colour tween to end, so the badge is brought in directly.
    if (!img) {
        pop();
        return;
    }
    UITweens::ColorTo(img, TypeColor(levelGroupType), ANIM_TIME)->SetEase(Ease::Linear)->SetUpdate(true)->OnComplete(pop);
}

void LevelGroup::CreatMapShadow(bool isAnim) {
    TakeInitPos();
    if (GameObject* shadow = mapShadow.get()) shadow->SetActive(true);
    GameObject* bg = mapBGGO.get();
    RectTransform* rt = RectOf(bg);
    if (!rt) return;
    // Measured from the saved resting place, so setting this pose twice does not raise the group
    // twice.
    const glm::vec2 lifted(initBGPos.x, initBGPos.y + LIFT);
    if (!isAnim) {
        rt->anchoredPosition = lifted;
        bg->transform().SetLocalScale(glm::vec3(LIFT_SCALE));
        return;
    }
    UITweens::AnchorPosY(rt, rt->anchoredPosition.y + LIFT, ANIM_TIME)->SetEase(Ease::Linear)->SetUpdate(true);
    Tweens::Scale(&bg->transform(), LIFT_SCALE, ANIM_TIME)->SetEase(Ease::Linear)->SetUpdate(true);
}

void LevelGroup::DestroyMapShadow(bool isAnim) {
    TakeInitPos();
    if (GameObject* shadow = mapShadow.get()) shadow->SetActive(false);
    GameObject* bg = mapBGGO.get();
    RectTransform* rt = RectOf(bg);
    if (!rt) return;
    if (!isAnim) {
        rt->anchoredPosition = glm::vec2(initBGPos);
        bg->transform().SetLocalScale(glm::vec3(1.f));
        return;
    }
    // The targets are fixed values, not steps from the present pose, so a group caught halfway
    // through its lift still comes down to its resting height and full size 1.
    UITweens::AnchorPosY(rt, initBGPos.y, ANIM_TIME)->SetEase(Ease::Linear)->SetUpdate(true);
    Tweens::Scale(&bg->transform(), 1.f, ANIM_TIME)->SetEase(Ease::Linear)->SetUpdate(true);
}
