/*
 * Runs the boosters of a fight: the player's bar, the tutorial that freezes the fight around its
 * first item, the opponent's casting and the falling-bolt strike. Awake loads the skills and Start
 * hands them to the bar by index; the opponent's pool, boostersCanUse, is filled from the same
 * shared skill objects. CalculateRatioUseBooster must refill that pool before EnemyCastBooster
 * starts, because each cast removes a skill from it. The tutorial and the strike both write the
 * global time scale, and the tutorial also moves item 0 in the hierarchy, so its old placement is
 * kept until DoneTutoBooster.
 */
#include "boosters/BoosterActiveManager.h"

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "boosters/BoosterAssets.h"
#include "boosters/BoosterServices.h"
#include "boosters/BoosterStock.h"
#include "boosters/UIBoosterItem.h"
#include "data/DataSheets.h"
#include "foundation/Utils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/media/ui/RectTransform.h"
#include "progression/UserData.h"

using namespace platform;

// ---- start-up ----

void BoosterActiveManager::Awake() {
    Singleton::Awake();
    // A second instance stops here, so only the one that I() returns loads the skills.
    if (I() != this) return;
    if (boosterSkills.empty()) LoadBoosterSkills();
}

// On failure the error text stays in startupError_, which makes Start do nothing while the engine
// is asked to quit.
bool BoosterActiveManager::LoadBoosterSkills() {
    BoosterAssetsResult loaded = BoosterAssets::Load();
    if (!loaded.ok()) {
        startupError_ = loaded.error;
        Log::Error("Cannot start: " + startupError_);
        if (Engine* e = Engine::Current()) e->Quit();
        return false;
    }
    boosterSkills = loaded.skills;
    return true;
}

void BoosterActiveManager::Start() {
    if (!startupError_.empty()) return;
    SetView();
    for (Ref<GameObject>& bolt : nukeGOs)
        if (GameObject* g = bolt.get()) g->SetActive(false);
}

// ---- the bar ----

void BoosterActiveManager::SetView() {
    // Items and skills pair up by index and the shorter list ends the loop: with 4 items and 3
    // skills the fourth item is left as it is.
    for (size_t i = 0; i < uIBoosterItems.size() && i < boosterSkills.size(); ++i)
        if (UIBoosterItem* item = uIBoosterItems[i].get()) item->SetView(boosterSkills[i]);
}

void BoosterActiveManager::ResetBoosterCooldown() {
    for (Ref<UIBoosterItem>& r : uIBoosterItems)
        if (UIBoosterItem* item = r.get()) item->ResetBoosterCooldown();
    // Checked after the cooldowns are reset, since the tutorial needs item 0 to be usable.
    CheckTutorialBooster();
}

void BoosterActiveManager::RefreshBoosterUI() {
    for (Ref<UIBoosterItem>& r : uIBoosterItems)
        if (UIBoosterItem* item = r.get()) item->RefreshUI();
}

// ---- tutorial ----

bool BoosterActiveManager::IsTutorialShowing() const {
    // The overlay's own active flag is the tutorial state, so there is no second flag to keep in
    // step. Without an overlay the answer is false.
    const GameObject* overlay = bgOverlay.get();
    return overlay && overlay->activeSelf();
}

void BoosterActiveManager::CheckTutorialBooster() {
    if (!UserData::Cache()->IsNotTutoBooster()) return;
    UIBoosterItem* item = uIBoosterItems.empty() ? nullptr : uIBoosterItems.front().get();
    GameObject* overlay = bgOverlay.get();
    if (!item || !overlay) return;
    // The freeze ends only with a press that uses item 0; without one to use (a damaged or
    // edited record, a booster locked at this level) the fight would stay frozen for good.
    if (!item->boosterSkill || item->IsLocked() || BoosterStock::Count(item->boosterSkill->type) <= 0) {
        Log::Warning("Booster tutorial skipped: the first booster cannot be used now");
        return;
    }
    overlay->SetActive(true);
    // Item 0 goes under the overlay, where it is drawn above it, at the same place on screen.
    auto* rt = item->GetComponent<RectTransform>();
    auto* overlayRect = overlay->GetComponent<RectTransform>();
    // The lifted flag keeps a repeated call from saving the placement under the overlay as if it
    // were the one in the bar.
    if (rt && overlayRect && !tutorialPlacement_.lifted) {
        tutorialPlacement_ = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition,
                              item->transform().GetSiblingIndex(), true};
        // Both rectangles and the scale are read before SetParent, because the item's world
        // rectangle depends on its parent.
        const Rect world = rt->WorldRect();
        const Rect overlayWorld = overlayRect->WorldRect();
        const glm::vec2 scale = overlayRect->WorldScale();
        item->transform().SetParent(&overlay->transform(), false);
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt->pivot = {0.5f, 0.5f};
        // With the anchors at the overlay's origin and the pivot in the middle, this is the item's
        // centre in overlay units. A centre of (300, 200), an overlay origin of (100, 0) and a
        // scale of 2 give (100, 100).
        rt->anchoredPosition = (world.center() - glm::vec2(overlayWorld.x, overlayWorld.y)) / scale;
    }
    if (GameObject* hand = item->tutoHand.get()) hand->SetActive(true);
    Time::SetTimeScale(TUTORIAL_TIME_SCALE);
}

// Undoes the layout part of CheckTutorialBooster: overlay, item placement and hand. The time scale
// is not changed here.
void BoosterActiveManager::DoneTutoBooster() {
    if (GameObject* overlay = bgOverlay.get()) overlay->SetActive(false);
    UIBoosterItem* item = uIBoosterItems.empty() ? nullptr : uIBoosterItems.front().get();
    if (!item) return;
    if (tutorialPlacement_.lifted && listBoosterTR) {
        item->transform().SetParent(listBoosterTR, false);
        // The index counts among the children of the bar, so it can be set only after the item is
        // back under that parent.
        item->transform().SetSiblingIndex(tutorialPlacement_.siblingIndex);
        if (auto* rt = item->GetComponent<RectTransform>()) {
            rt->SetAnchors(tutorialPlacement_.anchorMin, tutorialPlacement_.anchorMax);
            rt->pivot = tutorialPlacement_.pivot;
            rt->anchoredPosition = tutorialPlacement_.anchoredPosition;
        }
    }
    // Lets the next tutorial record the placement afresh.
    tutorialPlacement_.lifted = false;
    if (GameObject* hand = item->tutoHand.get()) hand->SetActive(false);
}

// ---- the opponent's casting ----

void BoosterActiveManager::RandomEnemyCastSkill() {
    const BoosterServices::PvpStanding standing = BoosterServices::ReadPvpStanding();
    if (standing.firstThreeWinCount > 0) return;  // the first wins are protected: no opponent boosters
    // Two running loops would draw from the same pool, so the old one is stopped before the pool
    // is refilled.
    if (enemyCastSkill.IsRunning()) StopRoutine(enemyCastSkill);
    const float ratio = CalculateRatioUseBooster();
    enemyCastSkill = StartRoutine(EnemyCastBooster(ratio));
}

// Returns the chance of a cast per try and, as a side effect, refills boostersCanUse with the
// skills the opponent may use in this fight.
float BoosterActiveManager::CalculateRatioUseBooster() {
    boostersCanUse.clear();
    const int32_t streak = BoosterServices::ReadPvpStanding().winStreak;
    const Ledgerline::PvpBoosterUseChangeSheet* row = nullptr;
    // The first row whose condition reaches the streak wins, so the rows have to come in ascending
    // order of condition. With conditions 2 and 5, a streak of 3 passes the first row and takes
    // the second.
    for (const auto& [id, r] : Ledgerline::PvpBoosterUseChangeSheet::GetDictionary())
        if (r.condition >= streak) {
            row = &r;
            break;
        }
    if (!row) {
        // A streak above every row: every booster, tried with certainty.
        boostersCanUse = boosterSkills;
        return 1.f;
    }
    int32_t useTime = row->useTime;
    const int32_t available = static_cast<int32_t>(boosterSkills.size());
    if (useTime > available) {
        // The start-up check keeps this out of the shipped sheet; a sheet loaded otherwise
        // still never grants a booster twice.
        Log::Error("PvpBoosterUseChangeSheet row id " + std::to_string(row->id) + ": useTime " +
                   std::to_string(useTime) + " exceeds the " + std::to_string(available) +
                   " boosters; the opponent may cast each of them once");
        useTime = available;
    }
    // Each pass adds the first skill not yet in the pool, so the pool becomes the first useTime
    // skills in list order. A useTime of 0 leaves it empty, and the opponent casts nothing.
    for (int32_t k = 0; k < useTime; ++k)
        for (const std::shared_ptr<BoosterSkill>& skill : boosterSkills)
            if (std::find(boostersCanUse.begin(), boostersCanUse.end(), skill) == boostersCanUse.end()) {
                boostersCanUse.push_back(skill);
                break;
            }
    return row->change;
}

// Makes one try per lap for as long as the stage is Fight. The one-second wait comes before the
// try, and a successful cast adds its own delay before the next lap.
Routine BoosterActiveManager::EnemyCastBooster(float ratioUse) {
    for (;;) {
        GameManager* gm = GameManager::I();
        if (!gm || gm->Stage != GameStage::Fight) co_return;
        co_await WaitRealtime(1.f);
        co_await CastRandomBooster(ratioUse);
    }
}

Routine BoosterActiveManager::CastRandomBooster(float ratioUse) {
    const float v = Random::value();
    // With a ratio of 0.3, a draw of 0.45 gives up this try and a draw of 0.2 goes on to cast.
    if (v > ratioUse) co_return;
    if (boostersCanUse.empty()) co_return;
    std::shared_ptr<BoosterSkill>& picked = Tessera::Utils::GetRandom(boostersCanUse);
    // GetRandom returns a reference into the vector. The skill is copied before the erase, which
    // would leave that reference on another element or past the end; the element's address gives
    // its index.
    std::shared_ptr<BoosterSkill> skill = picked;
    boostersCanUse.erase(boostersCanUse.begin() + (&picked - boostersCanUse.data()));
    skill->UseSkill(false);
    // EnemyCastBooster awaits this routine, so the random pause holds back its next try.
    co_await WaitRealtime(Random::Range(delayUseBoosterMin, delayUseBoosterMax));
}

// ---- the Thunder strike ----

void BoosterActiveManager::NukeBooster(std::function<void()> nukeEffectEnd, bool isPlayerCast) {
    // The slow-down is short: NukeCor sets the scale to 1 after waiting one frame, whether or not
    // the bolts have landed.
    Time::SetTimeScale(NUKE_TIME_SCALE);
    StartRoutine(NukeCor(std::move(nukeEffectEnd), isPlayerCast));
}

Routine BoosterActiveManager::NukeCor(std::function<void()> nukeEffectEnd, bool isPlayerCast) {
    // Only the first entry is used, as the start offset for every bolt; without one they start 10
    // units above their landing points.
    const glm::vec3 offset = effectNukePos.empty() ? glm::vec3(0.f, 10.f, 0.f) : effectNukePos.front();
    for (size_t i = 0; i < nukeGOs.size(); ++i) {
        GameObject* bolt = nukeGOs[i].get();
        if (!bolt) continue;
        Transform* t = &bolt->transform();
        Tweens::Kill(t);  // a bolt still falling from the last strike starts over
        const glm::vec2 p = Random::insideUnitCircle();
        // The random point in the unit circle is scaled to the strike radius and laid on the
        // ground, its y becoming z. With a radius of 4, (0.5, -0.5) lands at x = 2, z =
        // NUKE_CENTER_Z - 2.
        const glm::vec3 landing(p.x * radiusNukeBooster, 0.f, p.y * radiusNukeBooster + NUKE_CENTER_Z);
        t->SetPosition(landing + offset);
        bolt->SetActive(true);
        // The bolt can be destroyed while it falls, so the callback holds a Ref and checks it
        // before landing.
        Ref<GameObject> boltRef(bolt);
        // Bolt i waits i staggers before falling, so the third one waits two. An empty slot still
        // uses up its turn.
        Tweens::Move(t, landing, NUKE_FALL_TIME)
            ->SetEase(Ease::InQuad)
            ->SetDelay(static_cast<float>(i) * NUKE_BOLT_STAGGER)
            ->SetUpdate(true)
            ->OnComplete([this, boltRef, isPlayerCast] {
                if (GameObject* b = boltRef.get()) LandBolt(b, isPlayerCast);
            });
    }
    // Called as soon as the bolts are launched, not when they land; an empty function is allowed.
    if (nukeEffectEnd) nukeEffectEnd();
    co_await WaitFrame();
    Time::SetTimeScale(1.f);
}

void BoosterActiveManager::LandBolt(GameObject* bolt, bool isPlayerCast) {
    const size_t fx = isPlayerCast ? PLAYER_CAST_FX : OPPONENT_CAST_FX;
    // A list too short for the caster's index means no effect, but the camera punch and the hiding
    // of the bolt still follow.
    if (fx < nukeEffect.size()) SpawnEffect(nukeEffect[fx], bolt->transform().position());
    if (Camera* cam = Camera::main()) {
        // One punch at a time: the last one is brought home first, so the camera never drifts.
        if (cameraPunch_ && cameraPunch_->IsActive()) cameraPunch_->Kill(true);
        cameraPunch_ = Tweens::PunchPosition(&cam->transform(), glm::vec3(0.2f), 0.5f, 10, 1.f)
                           ->SetEase(Ease::OutCubic)
                           ->SetUpdate(true);
    }
    // The bolt is only hidden, because NukeCor places and shows the same objects again on the next
    // strike.
    bolt->SetActive(false);
}
