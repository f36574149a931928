// The leaderboard screen's view (reference canvas 1080 x 1920): a tall panel with the title,
// the close button, the scrolled list and the player's pinned row under it.
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/ScrollRect.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "ui/LeaderboardItem.h"
#include "ui/LeaderboardPopup.h"
#include "ui/RewardPopupKit.h"

using namespace platform;

namespace {

constexpr glm::vec2 PANEL{980.f, 1700.f};
constexpr glm::vec2 LIST_AT{0.f, 50.f};
constexpr glm::vec2 LIST_SIZE{940.f, 1200.f};
constexpr float PINNED_Y = -700.f;

GameObject* BuildLeaderboardPopup(Transform* parent) {
    using namespace RewardPopupKit;
    RectTransform* root = UI::CreateRect("LeaderboardPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject()->AddComponent<LeaderboardPopup>();
    Transform* p = Frame(popup, root, "LEADERBOARD", PANEL);
    popup->leaderboardItemTemplate = LeaderboardItem::Template();
    // The long title keeps clear of the close button: a little smaller and left of centre.
    if (Transform* title = p->Find("Title")) {
        Text* t = title->gameObject()->GetComponent<Text>();
        t->fontSize = 68.f;
        t->rectTransform()->anchoredPosition.x = -40.f;
        t->rectTransform()->sizeDelta.x = 640.f;
    }

    ScrollRect* list = UI::CreateScrollView("Scroll", p, LIST_AT, LIST_SIZE, 0.f);
    list->scrollSensitivity = LeaderboardPopup::ROW_STEP;  // one row per wheel notch
    popup->scroll = list;

    Label("YourRank", p, "YOUR RANK", 40.f, MUTED, {0.f, PINNED_Y + 100.f}, {600.f, 56.f});
    RectTransform* pinned = UI::CreateRect("PlayerRow", p, {0.f, PINNED_Y}, {LeaderboardItem::WIDTH, LeaderboardItem::HEIGHT});
    GameObject* row = Instantiate(popup->leaderboardItemTemplate, &pinned->transform());
    row->GetComponent<RectTransform>()->anchoredPosition = {0.f, 0.f};
    popup->playerItem = row->GetComponent<LeaderboardItem>();

    popup->popup->SetActive(false);
    return root->gameObject();
}

}  // namespace

PopupTemplate<LeaderboardPopup> LeaderboardPopup::Template() {
    return PopupTemplate<LeaderboardPopup>::Of(Prefab{"LeaderboardPopup", BuildLeaderboardPopup});
}
