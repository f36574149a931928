/*
 * Turns store notices into texts and shows them one at a time. Update drains the store into a
 * queue each frame, ShowNext moves the front text to the panel and restarts the timer, and
 * Dismiss, reached by timeout or tap, hides the panel and brings up the next one at once. The
 * panel's active flag is the only record of whether something is showing.
 */
#include "battle/hud/SaveNoticeBanner.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

namespace {
const Color PANEL_COLOR{0.55f, 0.10f, 0.12f, 0.94f};
const glm::vec2 PANEL_SIZE{1000.f, 300.f};
constexpr float PANEL_TOP = 250.f;  // below the coin counter
}  // namespace

std::string SaveNoticeBanner::PlayerText(const Tessera::StoreNotice& notice) {
    using Kind = Tessera::StoreNotice::Kind;
    // Tested before the record name, so a failed save of UserData gets the save message and not
    // the one about a new game.
    if (notice.kind == Kind::SaveFailed)
        return "YOUR PROGRESS COULD NOT BE SAVED.\nIS THE STORAGE FULL? THE GAME TRIES AGAIN WITH YOUR NEXT MOVE.";
    if (notice.record == "UserData")
        return "YOUR SAVED GAME COULD NOT BE READ.\nA NEW GAME HAS STARTED; THE OLD SAVE IS KEPT AS A COPY.";
    return "SOME SAVED GAME DATA COULD NOT BE READ AND STARTED AFRESH.\nTHE OLD DATA IS KEPT AS A COPY.";
}

std::string SaveNoticeBanner::Showing() const {
    const GameObject* p = panel.get();
    const Text* t = text.get();
    return p && t && p->activeSelf() ? t->text : std::string();
}

void SaveNoticeBanner::Dismiss() {
    if (GameObject* p = panel.get()) p->SetActive(false);
    ShowNext();
}

void SaveNoticeBanner::ShowNext() {
    GameObject* p = panel.get();
    Text* t = text.get();
    if (!p || !t || waiting_.empty()) return;
    t->text = waiting_.front();
    waiting_.pop_front();
    shownFor_ = 0.f;
    p->SetActive(true);
    p->transform().SetAsLastSibling();
}

void SaveNoticeBanner::Update() {
    // The store is emptied before the panel check, so notices are logged and queued even when the
    // panel is gone.
    for (const Tessera::StoreNotice& n : Tessera::LocalData::TakeNotices()) {
        Log::Warning("Notice to the player about " + n.record + " (" + n.detail + ")");
        waiting_.push_back(PlayerText(n));
    }
    GameObject* p = panel.get();
    if (!p) return;
    if (!p->activeSelf()) {
        ShowNext();
        return;
    }
    shownFor_ += Time::unscaledDeltaTime();  // popups and pauses do not hold it on screen
    if (shownFor_ >= SHOW_SECONDS) Dismiss();
}

SaveNoticeBanner* SaveNoticeBanner::Build(Canvas* canvas) {
    Transform* root = &canvas->transform();
    // The component sits on this host and not on the panel, so hiding the panel does not
    // deactivate the object that polls the store.
    GameObject* host = CreateObject("SaveNotice", root);
    host->AddComponent<RectTransform>()->Stretch();
    auto* banner = host->AddComponent<SaveNoticeBanner>();
    Button* button = UI::CreateButton("SaveNoticePanel", &host->transform(), "", PANEL_COLOR, {0, 0}, PANEL_SIZE);
    button->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {0.f, -PANEL_TOP}, PANEL_SIZE, {0.5f, 1.f});
    Text* t = UI::CreateText("SaveNoticeText", &button->transform(), "", 40.f, Colors::white, {0, 0},
                             PANEL_SIZE - glm::vec2(60.f, 40.f));
    t->alignment = TextAnchor::MiddleCenter;
    t->outline = true;
    t->raycastTarget = false;
    // The handler holds a Ref, not the raw pointer, so a tap after the component is gone does
    // nothing.
    Ref<SaveNoticeBanner> self(banner);
    button->onClick.AddListener([self] {
        if (SaveNoticeBanner* b = self.get()) b->Dismiss();  // a tap puts it away
    });
    button->gameObject()->SetActive(false);
    banner->panel = button->gameObject();
    banner->text = t;
    return banner;
}
