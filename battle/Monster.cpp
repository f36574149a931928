#include "battle/Monster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "battle/ActionController.h"
#include "battle/GameManager.h"
#include "battle/LevelResource.h"
#include "battle/MonsterIngameData.h"
#include "battle/UnitStats.h"
#include "battle/view/UnitView.h"
#include "platform/core/Log.h"
#include "progression/UserData.h"
#include "ui/AudioManager.h"
#include "ui/UIMainMenuManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace platform;

std::vector<Monster*> Monster::All;

namespace {
// Each woken unit by its object; the first to wake on an object keeps the entry, as the first
// component is what GetComponent finds. A handle, so an entry left by a unit that is gone reads
// null instead of pointing at it.
std::unordered_map<const GameObject*, Ref<Monster>>& UnitsByObject() {
    static std::unordered_map<const GameObject*, Ref<Monster>> units;
    return units;
}
}  // namespace

Monster* Monster::Of(const GameObject* obj) {
    if (!obj) return nullptr;
    auto& units = UnitsByObject();
    auto it = units.find(obj);
    if (it != units.end())
        if (Monster* m = it->second.get(); m && m->gameObject() == obj) return m;
    return obj->GetComponent<Monster>();
}

void Monster::Awake() {
    auto [it, added] = UnitsByObject().try_emplace(gameObject(), this);
    if (!added && !it->second.get()) it->second = this;
    SetActiveRootBar(false);
}

void Monster::OnDestroy() {
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    auto& units = UnitsByObject();
    if (auto it = units.find(gameObject()); it != units.end() && (it->second == this || !it->second.get()))
        units.erase(it);
}

bool Monster::OnBoard() const { return !gameObject()->IsDestroyed(); }

CellPos Monster::XZCellPos() const { return Cell::ToXZCellPos(transform().position()); }

bool Monster::TargetOK() const {
    Monster* t = Target.get();
    return t && t->OnBoard() && t->Hp > 0;
}

void Monster::Init(int level, bool isEnemy) {
    // A unit joins the battle here; a model made for a picture (never set up) stays out.
    if (std::find(All.begin(), All.end(), this) == All.end()) All.push_back(this);
    IsEnemy = isEnemy;
    isCanTakeDmg = true;
    ChangeLevel(level);
}

ActionController* Monster::SwapModel(const Prefab& model, float scale) {
    if (ActionController* old = AC.get()) {
        old->gameObject()->SetActive(false);
        Destroy(old->gameObject());
    }
    AC.reset();
    rootBar.reset();
    levelGO.reset();
    GameObject* obj = Scene::Current()->Instantiate(model, transformPtr());
    ActionController* ac = obj ? obj->GetComponent<ActionController>() : nullptr;
    if (!ac) {
        Log::Error("Model of " + DebugName() + " has no action controller");
        if (obj) Destroy(obj);
        return nullptr;
    }
    Transform& t = obj->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({scale, scale, scale});
    t.SetLocalRotation(Transform::Euler({0.f, IsEnemy ? 180.f : 0.f, 0.f}));
    ac->monster = this;
    AC = ac;
    rootBar = UnitHealthBar(obj);
    levelGO = UnitLevelBadge(obj);
    return ac;
}

bool Monster::ChangeLevel(int level) {
    if (level < 0 || level >= static_cast<int>(arrActionControllerTemplate.size())) {
        Log::Error("Max level");
        return false;
    }
    bool barShown = rootBar && rootBar->activeSelf();
    Scale = static_cast<float>(std::min(level, 8)) * SCALE_PER_LEVEL + BASE_SCALE;
    Level = level;
    SwapModel(arrActionControllerTemplate[static_cast<size_t>(level)], Scale);
    UnitStats s = GetUnitStats(Type(), level);
    Damage = s.damage;
    Hp = maxHp = s.hp;
    SetActiveRootBar(barShown);
    UpdateHealthBar();
    return true;
}

bool Monster::ChangeBossLevel(int levelId) {
    if (arrActionControllerTemplate.empty()) {
        Log::Error("Max level");
        return false;
    }
    GameManager* gm = GameManager::I();
    if (!gm || !gm->levelResource) throw std::runtime_error("A boss needs the campaign levels");
    const LevelData& level = gm->levelResource->levels.at(static_cast<size_t>(levelId));
    bool barShown = rootBar && rootBar->activeSelf();
    // The boss model is drawn at twice the size; Scale follows it so that shots aim at the
    // boss's body and a shield effect covers it.
    Scale = 2.f;
    SwapModel(arrActionControllerTemplate[0], 2.f);
    Level = 0;
    int64_t dmgSum = 0, hpSum = 0;
    for (const MonsterIngameData& e : level.enemies) {
        UnitStats s = GetUnitStats(MonsterType::Ranged, e.level);
        dmgSum += s.damage;
        hpSum += static_cast<int32_t>(s.hp);
    }
    Damage = static_cast<int32_t>(static_cast<float>(dmgSum) * 2.0f);
    Hp = maxHp = static_cast<int64_t>(static_cast<float>(hpSum) * 2.0f);
    SetActiveRootBar(barShown);
    UpdateHealthBar();
    return true;
}

bool Monster::LevelUp() {
    if (!ChangeLevel(Level + 1)) return false;
    glm::vec3 p = transform().position();
    SpawnEffect(levelUpFx, {p.x, 0.f, p.z});
    if (AudioManager* audio = AudioManager::I()) AudioManager::PlaySound(audio->levelUp);
    if (!IsEnemy && IsNewLevelForSquad()) {
        if (UIMainMenuManager* host = UIMainMenuManager::I()) host->ShowPopupNewUnit(Type(), Level);
    }
    return true;
}

// The saved squad (still the state before this level-up: callers save after it) holds no
// other unit of this kind at this level or above.
bool Monster::IsNewLevelForSquad() const {
    const CellPos here = XZCellPos();
    for (const MonsterIngameData& u : UserData::Cache()->units)
        if (u.type == Type() && u.level >= Level && CellPos(u.xzPos) != here) return false;
    return true;
}

Monster* Monster::GetMonster(const CellPos& cell) { return GetMonster(cell, nullptr); }

Monster* Monster::GetMonster(const CellPos& cell, const Monster* ignore) {
    for (Monster* m : All)
        if (m != ignore && m->OnBoard() && m->XZCellPos() == cell) return m;
    return nullptr;
}

std::vector<MonsterIngameData> Monster::PlayerUnitsOnBoard() {
    std::vector<MonsterIngameData> units;
    for (Monster* m : All)
        if (!m->IsEnemy && m->OnBoard()) units.push_back(MonsterIngameData::FromMonster(*m));
    return units;
}

void Monster::SaveAllMonsterData() {
    if (GameManager* gm = GameManager::I(); gm && gm->IsSettingUp()) {
        // Only part of the squad stands yet: writing it would drop the others from the record.
        Log::Error("The squad is not saved while the level is being set up");
        return;
    }
    BattleRecord record = GameManager::LoadRecord();
    record.units = GameManager::OwnedSquad();
    GameManager::SaveRecord(record);
}

void Monster::StartFight() {
    if (levelGO) levelGO->SetActive(false);
    if (fightRoutine.IsRunning()) StopRoutine(fightRoutine);
    fightRoutine = StartRoutine(FightRoutine());
}

Routine Monster::FightRoutine() {
    // Stagger the start: player melee at once, player ranged one frame later,
    // enemy melee two frames, enemy ranged three.
    int frames = (IsEnemy ? 2 : 0) + (Type() == MonsterType::Ranged ? 1 : 0);
    for (int i = 0; i < frames; ++i) co_await WaitFrame();
    SetActiveRootBar(true);
    UpdateHealthBar();
    for (;;) {
        Target = FindTarget();
        if (!Target) {
            if (ActionController* ac = AC.get()) ac->Victory();
            co_return;
        }
        co_await MoveAndAttack();
    }
}

float Monster::CalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b); }

Monster* Monster::FindTarget() const {
    Monster* best = nullptr;
    float bestDist = 0.f;
    glm::vec3 me = transform().position();
    for (Monster* m : All) {
        // A unit marked for destruction is not a target (TargetOK would refuse it, and the
        // fight routine would pick it again and again within one frame).
        if (m->IsEnemy == IsEnemy || m->Hp <= 0 || !m->OnBoard()) continue;
        float d = CalDistance(me, m->transform().position());
        if (!best || d < bestDist) {
            best = m;
            bestDist = d;
        }
    }
    return best;
}

Routine Monster::MoveToTarget() {
    for (;;) {
        if (!TargetOK()) co_return;
        glm::vec3 target = Target->transform().position();
        glm::vec3 me = transform().position();
        float dist = CalDistance(me, target);
        if (dist <= attackRange) co_return;
        float step = speed * Time::fixedDeltaTime();
        transform().SetPosition(dist <= step ? target : me + (target - me) / dist * step);
        if (ActionController* ac = AC.get()) ac->LookAtTarget(target);
        co_await WaitFixed();
    }
}

void Monster::OnAttack() {
    OnNormalAttack();
    Fury += Random::Range(FURY_PER_ATTACK_MIN, FURY_PER_ATTACK_MAX + 1);
    if (Fury == MAX_FURY)
        if (ActionController* ac = AC.get()) ac->Skill();
}

void Monster::OnSkill() { Fury = 0; }

void Monster::TakeDamage(int32_t damage) {
    if (!isCanTakeDmg) return;
    if (Hp >= 1) {
        if (AudioManager* audio = AudioManager::I()) AudioManager::PlaySound(audio->GetRandomHitSound(), 0.5f);
        glm::vec3 local(0.f, 0.8f, IsEnemy ? -0.2f : 0.2f);
        SpawnEffect(hitFx, transform().TransformPoint(local));
        if (ActionController* ac = AC.get()) FlashUnit(ac->gameObject());
    }
    if (OnTakeDmg.listenerCount() > 0) OnTakeDmg.Invoke(std::min<int64_t>(Hp, damage));
    Hp = std::max<int64_t>(Hp - damage, 0);
    if (rootBar && rootBar->activeInHierarchy()) UpdateHealthBar();
    if (Hp == 0) Die();
}

void Monster::Die() {
    if (fightRoutine.IsRunning()) StopRoutine(fightRoutine);
    // A fallen unit hit again (a lightning ball stops at it) runs these steps again, but its
    // fall, its death puff and its removal happen once.
    if (ActionController* ac = AC.get())
        if (ac->CurrentAction() != HeroActionType::Die) ac->Die();
    SetActiveRootBar(false);
    if (fallen_) return;
    fallen_ = true;
    SpawnEffect(dieFx, transform().position());
    Destroy(gameObject(), 10.f);
    if (GameManager* gm = GameManager::I()) gm->CheckEndgame();
}

int64_t Monster::PercentOf(int64_t maxHp, float percent) {
    float v = static_cast<float>(maxHp) * percent;
    double r = std::nearbyint(static_cast<double>(v));  // default rounding: halves to even
    return static_cast<int64_t>(r);
}

void Monster::Healing(float percent) {
    if (Hp < 1) return;
    SpawnEffect(boosterFXSO ? boosterFXSO->heal : EffectTemplate{}, transform().position() + glm::vec3(0, 0.5f, 0));
    Hp = std::min(Hp + PercentOf(maxHp, percent), maxHp);
    if (rootBar && rootBar->activeInHierarchy()) UpdateHealthBar();
}

void Monster::NukeDmg(float percent) {
    if (Hp <= 0) return;
    TakeDamage(static_cast<int32_t>(PercentOf(maxHp, percent)));
}

void Monster::ImmuneDamage(float seconds) {
    if (Hp <= 0) return;
    // A cast while a shield is up starts the shield over: one effect, lasting from the latest cast.
    if (shieldRoutine_.IsRunning()) {
        StopRoutine(shieldRoutine_);
        EndShieldEffect();
    }
    shieldRoutine_ = StartRoutine(ShieldRoutine(seconds));
}

void Monster::EndShieldEffect() {
    if (GameObject* s = shield.get()) {
        s->SetActive(false);  // stops the effect and clears its particles
        s->transform().SetParent(nullptr, true);
    }
    shield.reset();
}

Routine Monster::ShieldRoutine(float seconds) {
    isCanTakeDmg = false;
    GameObject* fx = SpawnEffect(boosterFXSO ? boosterFXSO->shield : EffectTemplate{},
                                 transform().position() + glm::vec3(0, 0.5f, 0), transformPtr());
    if (fx) {
        fx->transform().SetLocalScale({Scale, Scale, Scale});
        shield = fx;
    }
    co_await WaitRealtime(seconds);
    isCanTakeDmg = true;
    EndShieldEffect();
}

void Monster::SetActiveRootBar(bool active) {
    if (GameObject* bar = rootBar.get()) bar->SetActive(active);
}

void Monster::UpdateHealthBar() {
    ActionController* ac = AC.get();
    if (!ac) return;
    float fill = maxHp > 0 ? static_cast<float>(Hp) / static_cast<float>(maxHp) : 0.f;
    SetUnitBar(ac->gameObject(), fill, Level);
}

void Monster::UpdateLevelBadge() { UpdateHealthBar(); }

bool Monster::PrepareToPhoto(int level) {
    try {
        if (!ChangeLevel(level)) return false;
    } catch (const std::exception&) {
        // A sheet that is not loaded leaves the stats alone; the pose still goes on.
    }
    if (ActionController* ac = AC.get()) {
        Transform& t = ac->transform();
        t.SetLocalScale({1, 1, 1});
        glm::vec3 p = t.position();
        t.SetPosition({p.x, ac->offsetY, p.z});
    }
    SetActiveRootBar(false);
    if (levelGO) levelGO->SetActive(false);
    return true;
}
