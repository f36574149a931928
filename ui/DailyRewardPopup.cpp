/*
 * Builds the seven-day reward popup in code and keeps its view in step with DailyReward, which
 * holds the rules and does the paying. BuildDailyRewardPopup makes the slots and buttons, Start
 * connects the buttons, and Refresh copies the user's current state into the slots. A free claim
 * that pays closes the popup, while a video claim comes back through a callback and redraws it.
 * Template hands the builder to the popup host.
 */
#include "ui/DailyRewardPopup.h"

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "battle/MonsterResource.h"
#include "platform/core/Scene.h"
#include "progression/UserData.h"
#include "ui/AudioManager.h"
#include "ui/RewardPopupKit.h"

using namespace platform;

void DailyRewardUnit::SetClaimed(bool claimed) {
    if (check) check->SetActive(claimed);
}

void DailyRewardUnit::SetBorderActive(bool active) {
    if (itemBorder) itemBorder->SetActive(active);
}

void DailyRewardUnit::SetAvatar(const std::vector<MonsterIngameData>& list) {
    GameManager* gm = GameManager::I();
    const MonsterResource* resource = gm ? gm->monsterResource.get() : nullptr;
    for (size_t j = 0; j < avatars.size(); ++j) {
        Image* image = avatars[j].get();
        if (!image) continue;
        // Visibility is set before the resource check, so surplus avatars are hidden even when
        // there is no GameManager to take portraits from.
        image->gameObject()->SetActive(j < list.size());
        if (j >= list.size() || !resource) continue;
        const auto& sprites = list[j].type == MonsterType::Ranged ? resource->rangedAvatars : resource->meleeAvatars;
        // A negative level turns into a huge unsigned number, so the one check below rejects both
        // ends of the range and the image keeps the sprite it had.
        const auto level = static_cast<size_t>(list[j].level);
        if (level < sprites.size()) image->sprite = sprites[level];
    }
}

void DailyRewardPopup::Start() {
    if (claimButtons.size() > 0 && claimButtons[0]) claimButtons[0]->onClick.AddListener([this] { Claim(); });
    if (claimButtons.size() > 1 && claimButtons[1]) claimButtons[1]->onClick.AddListener([this] { ClaimWithRewardVideo(); });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            AudioManager::PlayClick();
            HidePopup();
        });
}

// Everything is redrawn from the user data and nothing is remembered here, so it can run again at
// any time, on loading as well as after a video claim.
void DailyRewardPopup::Refresh() {
    auto user = UserData::Cache();
    const auto slots = DailyReward::Slots(*user);
    const bool open = DailyReward::CanClaim(*user);
    for (int i = 0; i < DailyReward::DAY_COUNT; ++i) {
        DailyRewardUnit* unit = units[i].get();
        if (!unit) continue;
        unit->SetBorderActive(slots[i].highlighted);
        unit->SetClaimed(slots[i].claimed);
        unit->SetAvatar(DailyReward::arrReward()[i]);
    }
    // Both buttons follow the same flag: once the day is claimed either way, neither can be
    // pressed.
    for (auto& button : claimButtons)
        if (button) button->interactable = open;
}

void DailyRewardPopup::Claim() {
    AudioManager::PlayClick();
    // Any result other than Paid leaves the popup open and unchanged.
    if (DailyReward::ClaimFree() == DailyReward::Result::Paid) HidePopup();
}

void DailyRewardPopup::ClaimWithRewardVideo() {
    AudioManager::PlayClick();
    // The callback may arrive after the popup is destroyed, so it holds a Ref and tests it instead
    // of capturing this. The result is ignored because Refresh reads the real state again.
    Ref<DailyRewardPopup> self(this);
    DailyReward::ClaimWithRewardVideo([self](DailyReward::Result) {
        if (self) self->OnRewardVideoComplete();
    });
}

// The doubled claim already ran; the popup stays open with the day marked and the buttons off.
void DailyRewardPopup::OnRewardVideoComplete() { Refresh(); }

namespace {

// A day slot: a rounded card with the day's name, its unit avatars, the highlight behind it
// and the claimed mark over it.
DailyRewardUnit* DaySlot(Transform* parent, int day, glm::vec2 at, glm::vec2 size) {
    using namespace RewardPopupKit;
    RectTransform* slot = UI::CreateRect("Day" + std::to_string(day + 1), parent, at, size);
    auto* unit = slot->gameObject()->AddComponent<DailyRewardUnit>();
    // The border is made before the card so that it lies behind it; being 20 units larger in both
    // directions, it shows as a 10-unit rim.
    Image* border = UI::CreateImage("Border", &slot->transform(), UIStyle::gold, SpriteFactory::RoundedRect(36), {0.f, 0.f},
                                    size + glm::vec2(20.f, 20.f));
    border->raycastTarget = false;
    unit->itemBorder = border->gameObject();
    Image* card = UI::CreateImage("Card", &slot->transform(), BOX, SpriteFactory::RoundedRect(30), {0.f, 0.f}, size);
    card->raycastTarget = false;
    Label("Day", &slot->transform(), "DAY " + std::to_string(day + 1), 40.f, Colors::white, {0.f, size.y * 0.5f - 40.f},
          {size.x - 20.f, 60.f});
    const size_t count = DailyReward::arrReward()[day].size();
    // Avatars are square, limited by the height left under the title or by an equal share of the
    // width. A 270 x 280 cell with one unit gives min(170, 240) = 170; the 870-wide slot with two
    // gives min(170, 420) = 170.
    const float avatar = std::min(size.y - 110.f, (size.x - 30.f) / static_cast<float>(count));
    for (size_t j = 0; j < count; ++j) {
        // Centres the row on the slot: two avatars of 170 sit at -85 and +85, a single one at 0.
        const float x = (static_cast<float>(j) - (static_cast<float>(count) - 1.f) * 0.5f) * avatar;
        Image* image = UI::CreateImage("Avatar", &slot->transform(), Colors::white, nullptr, {x, -25.f}, {avatar, avatar});
        image->raycastTarget = false;
        image->preserveAspect = true;
        // The order of adding matters, since SetAvatar pairs avatar j with entry j of the day's
        // list.
        unit->avatars.emplace_back(image);
    }
    Image* check = UI::CreateImage("Check", &slot->transform(), UIStyle::go, SpriteFactory::Icon(IconKind::Check),
                                   {size.x * 0.5f - 45.f, -size.y * 0.5f + 45.f}, {90.f, 90.f});
    check->raycastTarget = false;
    unit->check = check->gameObject();
    return unit;
}

GameObject* BuildDailyRewardPopup(Transform* parent) {
    using namespace RewardPopupKit;
    RectTransform* root = UI::CreateRect("DailyRewardPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject()->AddComponent<DailyRewardPopup>();
    Transform* p = Frame(popup, root, "DAILY GIFT", {960.f, 1320.f});

    // Days 1-6 in two rows of three, day 7 (two units) across the width below.
    const glm::vec2 cell{270.f, 280.f};
    for (int day = 0; day < 6; ++day) {
        // Columns are 300 apart and rows 310 apart. Index 4 (day 5) gives column 1 and row 1, so x
        // = 0 and y = 360 - 310 = 50.
        const float x = (static_cast<float>(day % 3) - 1.f) * (cell.x + 30.f);
        const float y = 360.f - static_cast<float>(day / 3) * (cell.y + 30.f);
        popup->units[day] = DaySlot(p, day, {x, y}, cell);
    }
    // The wide slot continues the grid: 870 is three cells and two gaps, and -260 is the third
    // row, 360 - 2 * 310.
    popup->units[6] = DaySlot(p, 6, {0.f, -260.f}, {870.f, 280.f});

    // Start finds the buttons by index, so the free claim has to be added before the video claim.
    popup->claimButtons.emplace_back(UI::CreateButton("ClaimButton", p, "CLAIM", UIStyle::gold, {-230.f, -520.f},
                                                      {380.f, 140.f}, 52.f));
    popup->claimButtons.emplace_back(IconLabelButton("VideoButton", p, "  CLAIM X2", UIStyle::go, IconKind::Video,
                                                     {210.f, -520.f}, {440.f, 140.f}));
    // Only the inner popup object starts switched off; the root that carries the component stays
    // active.
    popup->popup->SetActive(false);
    return root->gameObject();
}

}  // namespace

PopupTemplate<DailyRewardPopup> DailyRewardPopup::Template() {
    return PopupTemplate<DailyRewardPopup>::Of(Prefab{"DailyRewardPopup", BuildDailyRewardPopup});
}
