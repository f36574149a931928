/*
 * Drives the map screen between battles: it turns the player's level into group looks, an arrow
 * place, a progress bar and button states, and starts the chosen battle. SetLevelUI fills the
 * texts and icons; SetAllView also sets the groups and the arrow at once, while SetView animates
 * the step from previousGroupLevel to the present group. OnLevelChange switches the buttons off,
 * slides the panel in and then runs SetView; the buttons come back when the arrow lands or when
 * SetAllView runs. Group numbers are clamped by GroupIndex before they index levelGroups.
 */
#include "progression/CampaignMapManager.h"

#include <algorithm>

#include "battle/BattleDev.h"
#include "battle/GameManager.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UITweens.h"
#include "progression/LevelGroup.h"
#include "progression/UserData.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/AudioManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

namespace {

void SetActive(GameObject* g, bool active) {
    if (g) g->SetActive(active);
}

// Fills a copy of the format. Each key is replaced once, at its first place, and a missing key is
// skipped, so a text without {1} works too. "LEVEL {0}/{1}" with 8 and 40 gives "LEVEL 8/40".
std::string Fill(std::string format, const std::string& a, const std::string& b = "") {
    auto put = [&format](const std::string& key, const std::string& value) {
        if (size_t at = format.find(key); at != std::string::npos) format.replace(at, key.size(), value);
    };
    put("{0}", a);
    put("{1}", b);
    return format;
}

// Gives 0 while there is no game manager or level resource, so callers must cope with an empty
// campaign.
int CampaignLevelCount() {
    GameManager* gm = GameManager::I();
    return gm && gm->levelResource ? static_cast<int>(gm->levelResource->levels.size()) : 0;
}

}  // namespace

// ---- rules ----

int CampaignMapManager::CurrentLevelGroupID() { return std::max(0, UserData::Cache()->level) / LEVEL_AMOUNT_PER_POINT; }

std::string CampaignMapManager::UnlockPvpText() { return Fill(UNLOCK_PVP_TOAST, std::to_string(LEVEL_UNLOCK_PVP)); }

// Level 8 is the third of its group: p = 7 % 5 = 2, so steps 0 and 1 get colour 0, step 2 gets 1,
// steps 3 and 4 get 2, and step 5 gets 3.
int CampaignMapManager::ProgressColorIndex(int step, int levelNumber) {
    if (step == LEVEL_AMOUNT_PER_POINT) return 3;
    // The second modulo keeps p within 0 to 4 when levelNumber is 0 or less, where C++ leaves a
    // negative remainder: level 0 gives -1 + 5 = 4.
    const int p = ((levelNumber - 1) % LEVEL_AMOUNT_PER_POINT + LEVEL_AMOUNT_PER_POINT) % LEVEL_AMOUNT_PER_POINT;
    if (step < p) return 0;
    return step == p ? 1 : 2;
}

int CampaignMapManager::GroupTypeFor(int group, int current) {
    if (group < current) return LevelGroup::PASSED;
    return group == current ? LevelGroup::CURRENT : LevelGroup::LOCKED;
}

// With three groups, id 3 (a record at level index 15) becomes 2, so the last group stays current
// instead of all three looking passed. No groups gives -1, tested first because a clamp to an
// upper bound of -1 would be invalid.
int CampaignMapManager::GroupIndex(int id) const {
    const int count = static_cast<int>(levelGroups.size());
    return count == 0 ? -1 : std::clamp(id, 0, count - 1);
}

LevelGroup* CampaignMapManager::Group(int id) const {
    const int i = GroupIndex(id);
    return i < 0 ? nullptr : levelGroups[static_cast<size_t>(i)].get();
}

// An x of exactly 0 rules out a panel that is still sliding; the button test rules out a panel
// that has arrived but is still animating a change of group.
bool CampaignMapManager::IsShown() const {
    RectTransform* panel = map.get();
    Button* play = campaignBtn.get();
    return panel && panel->gameObject()->activeInHierarchy() && panel->anchoredPosition.x == 0.f && play &&
           play->interactable;
}

// ---- start-up ----

void CampaignMapManager::Awake() {
    Singleton::Awake();
    if (IsDuplicate()) return;
    // A starting value for a SetView that comes before Start, which replaces it through
    // SetAllView.
    previousGroupLevel = CurrentLevelGroupID();
}

void CampaignMapManager::Start() {
    if (levelGroups.empty() && buildGroups) {
        const int levels = CampaignLevelCount();
        // Rounds up, so a part-filled last group gets its place: 12 levels give (12 + 4) / 5 = 3
        // groups. An empty campaign still gets one.
        buildGroups(*this, std::max(1, (levels + LEVEL_AMOUNT_PER_POINT - 1) / LEVEL_AMOUNT_PER_POINT));
    }
    UserData::Load();
    UIManager* ui = UIManager::I();
    if (BattleDev::openLevelAtStart) {
        // The developer start opens the level itself: the map waits off screen, as after its
        // campaign button.
        SetAllView();
        if (RectTransform* panel = map.get()) {
            panel->anchoredPosition.x = SLIDE_X;
            panel->gameObject()->SetActive(false);
        }
        // Must follow SetAllView, whose SetLevelUI hides this button.
        if (ui) ui->ShowMapButton(true);
        return;
    }
    if (ui) {
        ui->SetBotUI(false, GameMode::Campaign);
        ui->SetBoosterUI(false);
    }
    SetAllView();
}

// ---- layout ----

void CampaignMapManager::SetLevelUI() {
    std::shared_ptr<UserData> user = UserData::Load();
    if (UIManager* ui = UIManager::I()) {
        ui->SetBotUI(false, GameMode::Campaign);
        ui->SetBoosterUI(false);
        ui->SetTopUI(true, true);
        ui->ShowMapButton(false);
    }
    if (RectTransform* arrow = currentLevelArrow.get()) arrow->gameObject()->SetActive(true);

    SetActive(tutorialHandCampaign.get(), user->level == 0);
    // The hand shows at exactly the unlocking level and goes for good once ClickPvpBtn has saved
    // isTutoPvp.
    SetActive(tutorialHandPvp.get(), user->level == LEVEL_UNLOCK_PVP && !user->isTutoPvp);

    // The current level's number; a record past the last level replays the last one (and a
    // damaged one may hold any index), so the text says that level.
    const int count = CampaignLevelCount();
    GameManager* gm = GameManager::I();
    // The game manager's index wins over the record's, so the text names the level that is set up
    // there.
    const int index = gm ? gm->levelIndex : user->level;
    const int number = std::clamp(index, 0, std::max(0, count - 1)) + 1;
    if (Text* t = levelTxt.get()) t->text = Fill(LEVEL_FORMAT, std::to_string(number), std::to_string(count));

    for (size_t i = 0; i < arrProgressBarIcon.size(); ++i) {
        Image* step = arrProgressBarIcon[i].get();
        const size_t c = static_cast<size_t>(ProgressColorIndex(static_cast<int>(i), number));
        if (step && c < arrProgressBarColor.size()) step->color = arrProgressBarColor[c];
    }
    // Integer division finds the group's first level: number 8 gives 7 / 5 * 5 + 1 = 6, so the
    // steps read 6 to 10.
    const int groupFirst = (number - 1) / LEVEL_AMOUNT_PER_POINT * LEVEL_AMOUNT_PER_POINT + 1;
    for (size_t i = 0; i < arrProgressBarText.size(); ++i)
        if (Text* t = arrProgressBarText[i].get()) t->text = std::to_string(groupFirst + static_cast<int>(i));

    const bool locked = user->level < LEVEL_UNLOCK_PVP;
    SpriteManager* sprites = SpriteManager::I();
    if (Button* b = pvpBtn.get(); b && sprites) {
        const auto& faces = sprites->gameSprite.buttonSprites;
        // Only the face and the lock icon change here. The button stays clickable while locked, so
        // that a click can explain the lock with a toast.
        const size_t face = locked ? 0 : 1;
        if (auto* img = b->GetComponent<Image>(); img && face < faces.size()) img->SetSprite(faces[face]);
    }
    SetActive(pvpLockIcon.get(), locked);
}

// Puts the whole map into its final state without animation. It is also the way to recover from a
// half-finished change, since each group's SetView stops its own tweens and the arrow's tween is
// killed before it is placed.
void CampaignMapManager::SetAllView() {
    SetLevelUI();
    const int current = CurrentLevelGroupID();
    for (size_t i = 0; i < levelGroups.size(); ++i)
        if (LevelGroup* g = levelGroups[i].get()) g->SetView(static_cast<int>(i), GroupTypeFor(static_cast<int>(i), GroupIndex(current)));
    ChangeCurrentLevelArrowPos(Group(current), false);
    previousGroupLevel = GroupIndex(current);
    EnableButton();  // nothing is left animating
}

// Clearing level index 4 moves the record to 5, so previous is 0 and current is 1: group 0 plays
// its change to passed while group 1 plays its change to current.
void CampaignMapManager::SetView() {
    SetLevelUI();
    const int current = GroupIndex(CurrentLevelGroupID());
    const int previous = GroupIndex(previousGroupLevel);
    if (current < 0) return;
    if (previous == current) {
        // No change of group to show (the last group's levels are replayed).
        SetAllView();
        return;
    }
    // Groups that the change skips (a level set by the cheat panel) take their look at once.
    for (size_t i = 0; i < levelGroups.size(); ++i) {
        const int id = static_cast<int>(i);
        if (id == previous || id == current) continue;
        if (LevelGroup* g = levelGroups[i].get()) g->SetView(id, GroupTypeFor(id, current));
    }
    // The type is worked out rather than fixed to passed, because a level set backwards leaves the
    // old group ahead of the current one, and so locked.
    if (LevelGroup* old = Group(previous)) old->AnimChangeLevel(GroupTypeFor(previous, current), nullptr);
    Ref<CampaignMapManager> self(this);
    if (LevelGroup* now = Group(current))
        now->AnimChangeLevel(LevelGroup::CURRENT, [self, current] {
            CampaignMapManager* m = self.get();
            if (!m) return;
            m->ChangeCurrentLevelArrowPos(m->Group(current), true);
            m->previousGroupLevel = current;
        });
}

void CampaignMapManager::ChangeCurrentLevelArrowPos(LevelGroup* levelGroup, bool isAnim) {
    RectTransform* arrow = currentLevelArrow.get();
    Image* status = levelGroup ? levelGroup->statusImg.get() : nullptr;
    if (!arrow) return;
    arrow->gameObject()->SetActive(true);
    // An earlier move would otherwise go on writing the position and pull the arrow away from its
    // new target.
    Tweens::Kill(arrow);
    if (!status) return;
    // The badge's place in the arrow's parent: both hang under the sliding panel.
    RectTransform* target = status->rectTransform();
    glm::vec2 scale = arrow->parentRect() ? arrow->parentRect()->WorldScale() : glm::vec2(1.f);
    // Keeps the division below finite when the parent is scaled to zero.
    scale = glm::max(scale, glm::vec2(1e-6f));
    // A world distance divided by the parent's scale gives anchored units: 30 across at scale 1.5
    // moves the arrow by 20. The panel's slide shifts both pivots alike, so it cancels out of the
    // difference.
    const glm::vec2 to = arrow->anchoredPosition + (target->WorldPivot() - arrow->WorldPivot()) / scale;
    if (!isAnim) {
        arrow->anchoredPosition = to;
        return;
    }
    Ref<CampaignMapManager> self(this);
    UITweens::AnchorPos(arrow, to, ARROW_TIME)->SetEase(Ease::InOutCubic)->SetUpdate(true)->OnComplete([self] {
        if (CampaignMapManager* m = self.get()) m->EnableButton();
    });
}

// ---- showing and hiding ----

void CampaignMapManager::OnLevelChange() {
    DisableButton();
    Ref<CampaignMapManager> self(this);
    ShowCampaignMapAnim([self] {
        if (CampaignMapManager* m = self.get()) m->SetView();
    });
}

void CampaignMapManager::ShowCampaignMapAnim(std::function<void()> onShowDone) {
    RectTransform* panel = map.get();
    if (!panel) {
        // Without a panel there is no slide to wait for, so the follow-up runs at once and the
        // caller's sequence still goes on.
        if (onShowDone) onShowDone();
        return;
    }
    Tweens::Kill(panel);  // a hide still sliding out stops here
    panel->gameObject()->SetActive(true);
    panel->anchoredPosition.x = SLIDE_X;
    TweenPtr slide = UITweens::AnchorPosX(panel, 0.f, SLIDE_TIME)->SetEase(Ease::OutCubic)->SetUpdate(true);
    if (onShowDone) slide->OnComplete(std::move(onShowDone));
}

void CampaignMapManager::HideCampaignMap() {
    if (RectTransform* panel = map.get()) {
        Tweens::Kill(panel);
        // Starts the slide out from the resting place, even if a slide in was cut short.
        panel->anchoredPosition.x = 0.f;
        Ref<RectTransform> out(panel);
        // Off screen it is switched off: nothing of it is drawn or hit during the battle.
        UITweens::AnchorPosX(panel, SLIDE_X, SLIDE_TIME)->SetEase(Ease::OutCubic)->SetUpdate(true)->OnComplete([out] {
            if (RectTransform* p = out.get()) p->gameObject()->SetActive(false);
        });
    }
    if (UIManager* ui = UIManager::I()) ui->ShowMapButton(true);
    if (RectTransform* arrow = currentLevelArrow.get()) Tweens::Kill(arrow);
}

// Opens the map without a change of group to animate. SetAllView runs while the panel is still
// sliding, so the groups are right from the start and the buttons are already on.
void CampaignMapManager::ShowCampignMap() {
    ShowCampaignMapAnim(nullptr);
    if (UIManager* ui = UIManager::I()) {
        ui->ShowMapButton(false);
        SetActive(ui->pvpHealthBar.get(), false);
    }
    SetAllView();
}

void CampaignMapManager::DisableButton() { SetButtonsInteractable(false); }
void CampaignMapManager::EnableButton() { SetButtonsInteractable(true); }

void CampaignMapManager::SetButtonsInteractable(bool on) {
    if (Button* b = campaignBtn.get()) b->interactable = on;
    if (Button* b = pvpBtn.get()) b->interactable = on;
}

// ---- the two ways into a battle ----

void CampaignMapManager::ClickCampaignBtn() {
    AudioManager::PlayClick();
    if (RectTransform* arrow = currentLevelArrow.get()) arrow->gameObject()->SetActive(false);
    // Read before the flag is set: InitLevel gets true only if the flag was still false, and a
    // versus match started earlier sets it too.
    const bool first = !GameManager::IsInitTeam;
    GameManager::IsInitTeam = true;
    if (GameManager* gm = GameManager::I()) gm->InitLevel(first);
    HideCampaignMap();
}

void CampaignMapManager::ClickPvpBtn() {
    AudioManager::PlayClick();
    std::shared_ptr<UserData> user = UserData::Cache();
    // The level index counts from 0, so index 10 means that levels 1 to 10 are behind the player.
    if (user->level < LEVEL_UNLOCK_PVP) {
        if (UIManager* ui = UIManager::I()) ui->ShowToastText(UnlockPvpText());
        return;
    }
    if (!user->isTutoPvp) {
        user->isTutoPvp = true;
        user->Save();
        SetActive(tutorialHandPvp.get(), false);
    }
    if (RectTransform* arrow = currentLevelArrow.get()) arrow->gameObject()->SetActive(false);
    // Picked once and handed to both the prepare screen and the battle, so that they show and use
    // the same opponent.
    LeaderInfo enemy = LeaderboardDatas::Cache()->GetEnemyByPlayerRank();
    GameManager::IsInitTeam = true;
    if (UIMainMenuManager* host = UIMainMenuManager::I()) host->ShowPvpPrepare(enemy);
    if (GameManager* gm = GameManager::I()) gm->InitLevelPvp(enemy);
    HideCampaignMap();
}

void CampaignMapManager::Test() {
    const int current = GroupIndex(CurrentLevelGroupID());
    // GroupIndex clamps, so on the last group next equals current and nothing is played. The
    // record and previousGroupLevel stay as they are, and the next SetAllView brings the true
    // state back.
    const int next = GroupIndex(current + 1);
    if (current < 0 || next == current) return;
    DisableButton();
    if (LevelGroup* g = Group(current)) g->AnimChangeLevel(LevelGroup::PASSED, nullptr);
    Ref<CampaignMapManager> self(this);
    if (LevelGroup* g = Group(next))
        g->AnimChangeLevel(LevelGroup::CURRENT, [self, next] {
            if (CampaignMapManager* m = self.get()) m->ChangeCurrentLevelArrowPos(m->Group(next), true);
        });
}
