/*
 * Plays the versus intro in real time: two halves slide in, the enemy's name and flag run through
 * invented opponents, the real one appears with the emblem, and the halves slide out. Each stage
 * starts the next: the slide in ShowAnim ends in FakeRandomName, whose tween leads to HideAnim,
 * then HideRoutine, then DelayHide, which closes the popup. LoadData resets the view and has to
 * come before Show, which only fills in the player and starts the chain. lastEnemy_ carries the
 * real opponent through the stages.
 */
#include "ui/PvpPreparePopup.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "battle/hud/PvpBattleHealthBar.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "platform/media/ui/UITweens.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/SpriteArt.h"

using namespace platform;

namespace {

void SetAlpha(Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

void SetShown(Graphic* g, bool shown) {
    if (g) g->gameObject()->SetActive(shown);
}

}  // namespace

void PvpPreparePopup::LoadData() {
    // The plates' home positions are read on the first load only; reading them again later could
    // take a moved plate for its home.
    if (!init) {
        if (RectTransform* p = playerInfoTR.get()) playerInitPos = p->anchoredPosition;
        if (RectTransform* e = enemyInfoTR.get()) enemyInitPos = e->anchoredPosition;
        init = true;
    }
    SetShown(shadow.get(), true);
    SetShown(playerNameTxt.get(), true);
    SetShown(playerRegionFlagImg.get(), true);
    SetShown(playerInfoBG.get(), true);
    if (Text* t = enemyNameTxt.get()) {
        t->text = UNKNOWN_NAME;
        t->gameObject()->SetActive(false);
    }
    SetShown(enemyRegionFlagImg.get(), false);
    SetShown(enemyInfoBG.get(), true);
    if (Image* b = battleImg.get()) {
        // HideRoutine switches the emblem off, so it is switched on again here, but fully
        // transparent until the reveal fades it in.
        b->gameObject()->SetActive(true);
        SetAlpha(b, 0.f);
    }
    if (RectTransform* p = playerInfoTR.get()) p->anchoredPosition = playerInitPos;
    if (RectTransform* e = enemyInfoTR.get()) e->anchoredPosition = enemyInitPos;
}

void PvpPreparePopup::Show(const LeaderInfo& player, const LeaderInfo& enemy) {
    if (Text* t = playerNameTxt.get()) t->text = player.name;
    // The flag follows the region code from LeaderboardDatas, not player.region.
    SetRegionFlag(playerRegionFlagImg.get(), LeaderboardDatas::GetAndroidRegionCode());
    ShowAnim(enemy);
}

void PvpPreparePopup::ShowAnim(const LeaderInfo& enemy) {
    // A copy is kept because the later stages run after this call has returned, when the caller's
    // record may be gone.
    lastEnemy_ = enemy;
    running_ = true;
    // A new show replaces whatever the last one still had running.
    if (hideRoutine_.IsRunning()) StopRoutine(hideRoutine_);
    if (delayHide_.IsRunning()) StopRoutine(delayHide_);
    if (fakeFindEnemy) fakeFindEnemy->Kill();
    SetAlpha(battleImg.get(), 0.f);
    SetShown(shadow.get(), true);
    RectTransform* player = playerSite.get();
    RectTransform* opponent = enemySite.get();
    if (player) {
        // The slides in and out carry this rect as their target, so this stops one left over from
        // an earlier show before it competes for the position.
        Tweens::Kill(player);
        player->anchoredPosition.x = -SITE_OFFSET;
        UITweens::AnchorPosX(player, 0.f, SLIDE_IN_TIME)->SetEase(Ease::OutCubic)->SetUpdate(true)->SetTarget(player);
    }
    // Without an enemy half there is no slide whose end could start the search, so it starts at
    // once.
    if (!opponent) {
        FakeRandomName(enemy);
        return;
    }
    Tweens::Kill(opponent);
    opponent->anchoredPosition.x = SITE_OFFSET;
    Ref<PvpPreparePopup> self(this);
    UITweens::AnchorPosX(opponent, 0.f, SLIDE_IN_TIME)
        ->SetEase(Ease::OutCubic)
        ->SetUpdate(true)
        ->SetTarget(opponent)
        ->OnComplete([self] {
            if (PvpPreparePopup* p = self.get()) p->FakeRandomName(p->lastEnemy_);
        });
}

// Shuffles by giving each row a random key and sorting on it: keys 70, 5 and 40 for rows A, B and
// C give B, C, A. The first FAKE_NAMES rows are returned, or fewer if the table is shorter. The
// opponent passed in is left out, so the real name is not among the invented ones.
std::vector<Ledgerline::RandomNameDataSheet> PvpPreparePopup::PickFakeNames(const std::string& opponent) {
    std::vector<std::pair<int, Ledgerline::RandomNameDataSheet>> keyed;
    Rng rng = Rng::FreshlySeeded();
    for (const auto& [id, row] : Ledgerline::RandomNameDataSheet::GetDictionary())
        if (row.name != opponent) keyed.emplace_back(rng.Range(0, 1 << 30), row);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Ledgerline::RandomNameDataSheet> names;
    for (size_t i = 0; i < keyed.size() && i < static_cast<size_t>(FAKE_NAMES); ++i) names.push_back(keyed[i].second);
    return names;
}

void PvpPreparePopup::FakeRandomName(const LeaderInfo& enemy) {
    lastEnemy_ = enemy;
    SetShown(enemyNameTxt.get(), true);
    // The list is static and drawn only while empty, so later searches run through the same names.
    if (cacheFakeList.empty()) cacheFakeList = PickFakeNames(enemy.name);
    const int32_t count = static_cast<int32_t>(cacheFakeList.size());
    Ref<PvpPreparePopup> self(this);
    // The tween's getter and setter outlive this function, so they share the counter on the heap
    // instead of a local variable.
    auto value = std::make_shared<int32_t>(0);
    fakeFindEnemy =
        Tweens::To([value] { return *value; },
                   [value, self](const int32_t& v) {
                       *value = v;
                       PvpPreparePopup* p = self.get();
                       if (!p || cacheFakeList.empty()) return;
                       // The tween ends on count, one past the last index, so the value is
                       // clamped: with 20 names, 20 still shows entry 19.
                       const auto& row = cacheFakeList[static_cast<size_t>(
                           std::clamp<int32_t>(v, 0, static_cast<int32_t>(cacheFakeList.size()) - 1))];
                       if (Text* t = p->enemyNameTxt.get()) t->text = row.name;
                       SetRegionFlag(p->enemyRegionFlagImg.get(), row.country);
                   },
                   count, SEARCH_TIME)
            ->SetEase(Ease::Linear)
            ->SetUpdate(true)
            ->SetTarget(this)
            ->OnStart([self] {
                if (PvpPreparePopup* p = self.get()) SetShown(p->enemyRegionFlagImg.get(), true);
            })
            ->OnComplete([self] {
                PvpPreparePopup* p = self.get();
                if (!p) return;
                // Reads the popup's own copy, since the enemy reference passed to FakeRandomName
                // may no longer be valid here.
                if (Text* t = p->enemyNameTxt.get()) t->text = p->lastEnemy_.name;
                SetShown(p->enemyRegionFlagImg.get(), true);
                SetRegionFlag(p->enemyRegionFlagImg.get(), p->lastEnemy_.region);
                Image* emblem = p->battleImg.get();
                // The emblem's animation normally leads on to the hide, so without an emblem the
                // hide has to be started directly.
                if (!emblem) {
                    p->HideAnim();
                    return;
                }
                // Fade and scale run side by side for EMBLEM_TIME; only the scale has a completion
                // callback, so the hide starts once.
                UITweens::Fade(emblem, 1.f, EMBLEM_TIME)->SetEase(Ease::Linear)->SetUpdate(true)->SetTarget(emblem);
                emblem->transform().SetLocalScale(glm::vec3(EMBLEM_START_SCALE));
                Tweens::Scale(&emblem->transform(), 1.f, EMBLEM_TIME)
                    ->SetEase(Ease::OutQuart)
                    ->SetUpdate(true)
                    ->SetTarget(emblem->gameObject())
                    ->OnComplete([self] {
                        if (PvpPreparePopup* q = self.get()) q->HideAnim();
                    });
            });
}

// The handle is kept so that ShowAnim can stop a hide that is still waiting.
void PvpPreparePopup::HideAnim() { hideRoutine_ = StartRoutine(HideRoutine()); }

Routine PvpPreparePopup::HideRoutine() {
    co_await WaitRealtime(HOLD_TIME);
    SetShown(battleImg.get(), false);
    SetShown(shadow.get(), false);
    if (RectTransform* p = playerSite.get())
        UITweens::AnchorPosX(p, -SITE_OFFSET, SLIDE_OUT_TIME)->SetEase(Ease::Linear)->SetUpdate(true)->SetTarget(p);
    if (RectTransform* e = enemySite.get())
        UITweens::AnchorPosX(e, SITE_OFFSET, SLIDE_OUT_TIME)->SetEase(Ease::Linear)->SetUpdate(true)->SetTarget(e);
    // The closing runs as a routine of its own, so this one can finish while it is pending; that
    // is why ShowAnim stops both.
    delayHide_ = StartRoutine(DelayHide());
    SetShown(playerNameTxt.get(), false);
    SetShown(enemyNameTxt.get(), false);
}

Routine PvpPreparePopup::DelayHide() {
    if (PvpBattleHealthBar* bar = PvpBattleHealthBar::I()) bar->ShowAnim();
    // Counted from about the start of the slide-out, so a delay shorter than SLIDE_OUT_TIME would
    // begin closing while the halves still move.
    co_await WaitRealtime(CLOSE_DELAY);
    if (fakeFindEnemy) fakeFindEnemy->Kill();
    fakeFindEnemy.reset();
    // Goes off as the base's fade begins, not once the popup is gone; IsHiding covers that last
    // stretch.
    running_ = false;
    HidePopup();
}

void PvpPreparePopup::Test() {
    // ShowAnim does not put the names, flags and plates back itself, so a replay needs this reset
    // first.
    LoadData();
    ShowAnim(lastEnemy_);
}

// ---- the view ----

namespace {

const Color PLAYER_SITE = HexColor(0xE08A2E);  // warm like the player's units
const Color ENEMY_SITE = HexColor(0x2F6CC8);   // cool like the opponent's
const Color PLATE = Color(0.07f, 0.09f, 0.16f, 0.9f);

Text* PlateText(Transform* parent, const char* name, float size, Color color, glm::vec2 at, glm::vec2 box) {
    Text* t = UI::CreateText(name, parent, "", size, color, at, box);
    t->alignment = TextAnchor::MiddleLeft;
    t->outline = true;
    t->wrap = false;
    // With wrapping off, a long name shrinks to fit its box, down to the minimum size, instead of
    // breaking into a second line.
    t->bestFit = true;
    t->minFontSize = 36.f;
    t->raycastTarget = false;
    return t;
}

// Plain pointers into one built half, for the builder to wire into the popup. BuildHalf fills them
// by position, so the field order must match its return statement.
struct Half {
    RectTransform* site;
    RectTransform* plate;
    Image* plateBG;
    Image* flag;
    Text* name;
};

// One half: a band in the side's colour across the screen, with the side's caption
// and a plate holding the flag and the name.
Half BuildHalf(Transform* parent, const char* name, Color color, float y, const char* caption) {
    RectTransform* site = UI::CreateRect(name, parent, {0.f, y}, {1080.f, 520.f});
    // At 1400 wide on a 1080 rect, the band sticks out 160 on each side.
    Image* band = UI::CreateImage("Band", &site->transform(), color, SpriteFactory::RoundedRect(24), {0.f, 0.f},
                                  {1400.f, 380.f});
    band->raycastTarget = false;
    Text* title = PlateText(&site->transform(), "Caption", 64.f, Colors::white, {0.f, 110.f}, {880.f, 90.f});
    title->text = caption;
    title->alignment = TextAnchor::MiddleCenter;

    RectTransform* plate = UI::CreateRect("InfoTR", &site->transform(), {0.f, -40.f}, {820.f, 170.f});
    Image* bg = UI::CreateImage("InfoBG", &plate->transform(), PLATE, SpriteFactory::RoundedRect(40));
    bg->rectTransform()->Stretch();
    bg->raycastTarget = false;
    // No sprite yet, as SetRegionFlag supplies it later. The flag spans -375 to -225 and the name
    // box -190 to 370, which leaves a gap of 35 between them inside the 820 wide plate.
    Image* flag = UI::CreateImage("Flag", &plate->transform(), Colors::white, nullptr, {-300.f, 0.f}, {150.f, 100.f});
    flag->raycastTarget = false;
    Text* label = PlateText(&plate->transform(), "Name", 64.f, Colors::white, {90.f, 0.f}, {560.f, 110.f});
    return {site, plate, bg, flag, label};
}

// Sets neither transBG nor bgTR, so the base skips the panel's pop-in and the lending of the
// background.
GameObject* BuildPvpPreparePopup(Transform* parent) {
    GameObject* root = CreateObject("PvpPreparePopup", parent);
    root->AddComponent<RectTransform>()->Stretch();
    auto* p = root->AddComponent<PvpPreparePopup>();

    RectTransform* content = UI::CreateRect("Popup", &root->transform());
    content->Stretch();
    p->popup = content->gameObject();
    p->popAlpha = content->gameObject()->AddComponent<CanvasGroup>();
    Transform* c = &content->transform();

    // The dimming background also keeps presses off the board while the search runs.
    Image* dim = UI::CreateImage("Shadow", c, Color(0.02f, 0.03f, 0.08f, 0.82f));
    dim->rectTransform()->Stretch();
    p->shadow = dim;

    Half enemy = BuildHalf(c, "EnemySite", ENEMY_SITE, 380.f, "OPPONENT");
    Half player = BuildHalf(c, "PlayerSite", PLAYER_SITE, -380.f, "YOUR SQUAD");
    p->enemySite = enemy.site;
    p->enemyInfoTR = enemy.plate;
    p->enemyInfoRect = enemy.plate;
    p->enemyInfoBG = enemy.plateBG;
    p->enemyRegionFlagImg = enemy.flag;
    p->enemyNameTxt = enemy.name;
    p->playerSite = player.site;
    p->playerInfoTR = player.plate;
    p->playerInfoBG = player.plateBG;
    p->playerRegionFlagImg = player.flag;
    p->playerNameTxt = player.name;

    // Created last so that it draws over both halves: its box reaches 200 up and down from the
    // centre, while the bands begin at 190.
    Image* emblem = UI::CreateImage("BattleImg", c, Colors::white, SpriteArt::BattleEmblem(), {0.f, 0.f}, {400.f, 400.f});
    emblem->raycastTarget = false;
    p->battleImg = emblem;

    // Only the content starts switched off; the root stays active because the component on it runs
    // the routines.
    content->gameObject()->SetActive(false);
    return root;
}

}  // namespace

PopupTemplate<PvpPreparePopup> PvpPreparePopup::Template() {
    return PopupTemplate<PvpPreparePopup>::Of(Prefab{"PvpPreparePopup", BuildPvpPreparePopup});
}
