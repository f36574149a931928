#pragma once
// Base of every modal popup: one instance per type (a scene singleton), opened through
// the host (PopupManager::ShowPopup). The component sits on the popup's own object,
// which stays active; `popup` is the child that is shown and hidden.
//
// Show: listed as open, the dim background lent to `bgParent` (if both are given), moved
// over its siblings, LoadData, content on, the panel `transBG` pops in (0.2 s, OutBack).
// Hide: the dim background goes home, the content fades out through `popAlpha` (0.2 s,
// OutCubic; one frame without it), then it is switched off, unlisted, and `onHide` runs
// once. Tweens run on unscaled time, so popups work while the game's time scale is 0.
//
// A show while a hide is still fading cancels that hide: the popup stays open and listed,
// the fade is stopped (the show puts alpha back to 1) and `onHide` is kept for the next
// hide that completes. A second hide while one is fading changes nothing.
#include <functional>

#include "foundation/Singleton.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/UITweens.h"
#include "ui/PopupOpenList.h"

template <class T>
class PopupSingleton : public Tessera::Singleton<T> {
public:
    static constexpr float SHOW_TIME = 0.2f;  // seconds of the panel's pop-in
    static constexpr float HIDE_TIME = 0.2f;  // seconds of the content's fade-out

    platform::Ref<platform::GameObject> popup;       // the visible content
    platform::Transform* transBG = nullptr;          // optional: the panel that pops in
    platform::Ref<platform::CanvasGroup> popAlpha;   // optional: fades out on hide
    std::function<void()> onHide;                    // called once at the end of the next hide
    platform::Ref<platform::RectTransform> bgTR;     // optional: dim background that can be lent

    virtual void ShowPopup(platform::Transform* bgParent = nullptr, bool isPauseTime = true) {
        CancelHide();
        if (isPauseTime) PopupOpenList::Add(this);
        if (bgTR && bgParent && !bgLent_) {
            platform::Transform& bg = bgTR->transform();
            initParent = bg.parent();
            initSiblingIndex = bg.GetSiblingIndex();
            bg.SetParent(bgParent, true);
            bgTR->sizeDelta = {0.f, 0.f};
            bgTR->anchoredPosition = {0.f, 0.f};
            bgLent_ = true;
        }
        this->transform().SetAsLastSibling();
        if (popAlpha) popAlpha->alpha = 1.f;
        LoadData();
        if (popup) popup->SetActive(true);
        if (transBG) {
            platform::Tweens::Kill(transBG);
            transBG->SetLocalScale(glm::vec3(0.f));
            platform::Tweens::Scale(transBG, glm::vec3(1.f), SHOW_TIME)
                ->SetEase(platform::Ease::OutBack)
                ->SetUpdate(true);
        }
    }

    virtual void HidePopup() {
        if (hiding_.IsRunning()) return;
        if (bgTR && bgLent_) {
            platform::Transform& bg = bgTR->transform();
            bg.SetParent(initParent, true);
            if (initParent) bg.SetSiblingIndex(initSiblingIndex);
            bgLent_ = false;
        }
        hiding_ = this->StartRoutine(delayHidePopup());
    }

    // LoadData and the content on, without a tween.
    void DelayShowPopup() {
        LoadData();
        if (popup) popup->SetActive(true);
    }

    // True from a hide's start until its fade has ended.
    bool IsHiding() const { return hiding_.IsRunning(); }

    platform::Routine delayHidePopup() {
        if (popAlpha) {
            fade_ = platform::UITweens::Fade(popAlpha.get(), 0.f, HIDE_TIME)
                        ->SetEase(platform::Ease::OutCubic)
                        ->SetUpdate(true);
            co_await platform::WaitTween(fade_);
            fade_.reset();
        } else {
            co_await platform::WaitFrame();
        }
        if (popup) popup->SetActive(false);
        PopupOpenList::Remove(this);
        // Taken out before the call: the callback may set a new onHide for a later hide.
        std::function<void()> callback = std::move(onHide);
        onHide = nullptr;
        if (callback) callback();
    }

protected:
    // The derived popup fills its view from the current game state; runs on every show.
    virtual void LoadData() = 0;

    platform::Transform* initParent = nullptr;
    int initSiblingIndex = 0;

private:
    void CancelHide() {
        if (!hiding_.IsRunning()) return;
        this->StopRoutine(hiding_);
        if (fade_) fade_->Kill();
        fade_.reset();
        hiding_ = {};
    }

    platform::RoutineHandle hiding_;
    platform::TweenPtr fade_;
    bool bgLent_ = false;
};
