/*
 * Plays the burst of earned coins: each coin starts at its remembered place, flies to its
 * waypoint, then to the counter, and hides.
 */
#include "battle/hud/EarnCoinFx.h"

#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/UITweens.h"

using namespace platform;

namespace {
// Where an element's pivot is, as an anchored position of a coin under `parent`.
glm::vec2 PlaceUnder(const RectTransform& parent, const RectTransform& element) {
    // With the parent's pivot at (540, 960) and the element's at (100, 1800), this gives (-440,
    // 840).
    return element.WorldPivot() - parent.WorldPivot();
}
}  // namespace

void EarnCoinFx::Play() {
    // Start places are read once, before the first flight moves a coin; a later read could catch
    // one in mid-air.
    if (arrStartPos.empty()) {
        for (const Ref<RectTransform>& c : coinImages) arrStartPos.push_back(c ? c->anchoredPosition : glm::vec2(0));
        tweens.assign(coinImages.size(), nullptr);
    }
    for (size_t i = 0; i < coinImages.size() && i < arrStartPos.size(); ++i) {
        RectTransform* coin = coinImages[i].get();
        if (!coin) continue;
        // Must come before SetActive(true), or the old flight's completion would hide the
        // restarted coin.
        if (tweens[i] && tweens[i]->IsActive()) tweens[i]->Kill(true);  // completing hides the coin
        coin->gameObject()->SetActive(true);
        coin->anchoredPosition = arrStartPos[i];
        Transform* parentT = coin->transform().parent();
        RectTransform* parent = parentT ? parentT->gameObject()->GetComponent<RectTransform>() : nullptr;
        SequencePtr seq = Tweens::NewSequence();
        RectTransform* point = i < arrPoint.size() ? arrPoint[i].get() : nullptr;
        if (point && parent) seq->Append(UITweens::AnchorPos(coin, PlaceUnder(*parent, *point), ANIM_TIME));
        if (RectTransform* to = target.get(); to && parent)
            seq->Append(UITweens::AnchorPos(coin, PlaceUnder(*parent, *to), ANIM_TIME));
        // Held as a Ref, so the callback can check that the coin still exists.
        Ref<RectTransform> ref(coin);
        seq->OnComplete([ref] {
            if (RectTransform* c = ref.get()) c->gameObject()->SetActive(false);
        });
        tweens[i] = seq;
    }
}
