#pragma once
// A panel that flies out of a button and shrinks back into it, over a dim background.
// The panel's resting place is taken at the first show and kept for its whole life.
// Show tweens use the default easing, hide tweens InQuad; all run on scaled game time.
#include <optional>

#include <glm/glm.hpp>

#include "foundation/Singleton.h"
#include "platform/core/Tween.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/UITweens.h"
#include "ui/AudioManager.h"

template <class T>
class HideToButtonPopup : public Tessera::Singleton<T> {
public:
    static constexpr float ANIM_TIME = 0.3f;  // seconds of every tween of this panel
    static constexpr float BACKGROUND_ALPHA = 0.9f;

    platform::Ref<platform::Button> startButton;

    // Wiring (a scene editor would hold these).
    void SetParts(platform::RectTransform* panel, platform::Image* dim) {
        root = panel;
        background = dim;
    }

    virtual void Show() {
        if (!root || !background) return;
        if (!startPos) startPos = root->WorldPivot();
        KillTweens();
        background->gameObject()->SetActive(true);
        root->gameObject()->SetActive(true);
        platform::UITweens::Fade(background.get(), BACKGROUND_ALPHA, ANIM_TIME);
        root->anchoredPosition = AnchoredFor(ButtonPlace());
        platform::UITweens::AnchorPos(root.get(), AnchoredFor(*startPos), ANIM_TIME);
        root->transform().SetLocalScale(glm::vec3(0.f));
        platform::Tweens::Scale(&root->transform(), 1.f, ANIM_TIME);
    }

    virtual void Hide() {
        if (!root || !background) return;
        KillTweens();
        platform::Image* dim = background.get();
        platform::UITweens::Fade(dim, 0.f, ANIM_TIME)
            ->SetEase(platform::Ease::InQuad)
            ->OnComplete([dim] { dim->gameObject()->SetActive(false); });
        platform::UITweens::AnchorPos(root.get(), AnchoredFor(ButtonPlace()), ANIM_TIME)->SetEase(platform::Ease::InQuad);
        platform::RectTransform* panel = root.get();
        platform::Tweens::Scale(&root->transform(), 0.f, ANIM_TIME)
            ->SetEase(platform::Ease::InQuad)
            ->OnComplete([panel] { panel->gameObject()->SetActive(false); });
    }

    virtual void CloseClick() {
        AudioManager::PlayClick();
        Hide();
    }

    // The resting place (canvas units) once the panel was shown.
    const std::optional<glm::vec2>& RestingPlace() const { return startPos; }

private:
    glm::vec2 ButtonPlace() const {
        if (!startButton) return startPos.value_or(root->WorldPivot());
        return startButton->rectTransform()->WorldPivot();
    }
    // The anchored position that puts the panel's pivot at a place in canvas units.
    glm::vec2 AnchoredFor(glm::vec2 world) const {
        glm::vec2 scale{1.f};
        if (platform::RectTransform* parent = root->parentRect()) scale = parent->WorldScale();
        if (scale.x == 0.f || scale.y == 0.f) return root->anchoredPosition;
        return root->anchoredPosition + (world - root->WorldPivot()) / scale;
    }
    void KillTweens() {
        platform::Tweens::Kill(background.get());
        platform::Tweens::Kill(root.get());
        platform::Tweens::Kill(&root->transform());
    }

    platform::Ref<platform::RectTransform> root;
    platform::Ref<platform::Image> background;
    std::optional<glm::vec2> startPos;
};
