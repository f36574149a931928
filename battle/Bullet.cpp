#include "battle/Bullet.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/Monster.h"
#include "battle/UnitTemplates.h"
#include "battle/view/UnitView.h"
#include "platform/core/Physics.h"
#include "platform/core/Scene.h"
#include "platform/media/ParticleSystem.h"
#include "ui/AudioManager.h"

using namespace platform;

glm::vec3 Bullet::Direction(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    return len < 0.00001f ? glm::vec3(0.f) : d / len;
}

void Bullet::Launch(int, Monster* target, int dmg, bool isEnemySide) {
    startTarget = target;
    damage = dmg;
    targetIsEnemy = isEnemySide;
}

void Bullet::OnHitTarget(Monster* target) {
    if (target) target->TakeDamage(damage);
}

namespace {
// Projectiles put away by Remove, by template name (the units' templates are copies of one
// library entry per name). An entry reads null once the scene destroys its object (and with it
// the component).
std::unordered_map<std::string, std::vector<Ref<Bullet>>>& Kept() {
    static std::unordered_map<std::string, std::vector<Ref<Bullet>>> kept;
    return kept;
}
}  // namespace

GameObject* Bullet::Take(const Prefab& bulletTemplate, Bullet** bullet) {
    if (bullet) *bullet = nullptr;
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    auto found = Kept().find(bulletTemplate.name);
    if (found != Kept().end()) {
        auto& kept = found->second;
        while (!kept.empty()) {
            Bullet* b = kept.back().get();
            kept.pop_back();
            // One destroyed meanwhile (a set-up clears the projectiles), or of another scene, is left.
            GameObject* obj = b ? b->gameObject() : nullptr;
            if (!obj || obj->IsDestroyed() || obj->scene() != scene || obj->activeSelf()) continue;
            if (!b->removed_) continue;
            b->ResetForReuse();
            if (UnitTemplates::BuildViews()) {
                // As on a new one, the look joins the projectile while it is active.
                obj->SetActive(true);
                BuildProjectileView(obj, b->LookKind());
                obj->SetActive(false);
            }
            if (bullet) *bullet = b;
            return obj;
        }
    }
    GameObject* obj = scene->Instantiate(bulletTemplate, nullptr);
    if (!obj) return nullptr;
    obj->SetActive(false);
    Bullet* b = obj->GetComponent<Bullet>();
    if (b) b->keptAs_ = bulletTemplate.name;
    if (bullet) *bullet = b;
    return obj;
}

void Bullet::ResetForReuse() {
    removed_ = false;
    startTarget.reset();
    damage = 0;
    targetIsEnemy = true;
    move.reset();
    // As built: at the origin, unturned, at full size (only what differs is set: each set
    // marks the transform and its children changed). Compared as bits, so a -0 is set too.
    Transform& t = transform();
    const glm::vec3 origin(0.f), one(1.f);
    const glm::quat unturned(1.f, 0.f, 0.f, 0.f);
    if (std::memcmp(&t.localPosition(), &origin, sizeof origin) != 0) t.SetLocalPosition(origin);
    if (std::memcmp(&t.localRotation(), &unturned, sizeof unturned) != 0) t.SetLocalRotation(unturned);
    if (std::memcmp(&t.localScale(), &one, sizeof one) != 0) t.SetLocalScale(one);
}

void Bullet::Remove() {
    if (removed_) return;
    removed_ = true;
    if (destroyFx) {
        SpawnEffect(destroyFx, transform().position());
        if (destroySound) AudioManager::PlaySound(AudioManager::LoadClip("impact"), 0.5f);
    }
    ReleaseProjectileView(gameObject());  // the look is kept for the next shot
    if (keptAs_.empty() || gameObject()->IsDestroyed()) {
        Destroy(gameObject());
        return;
    }
    // The flight must not go on moving the object once it is put away (or under its next shot).
    if (move) move->Kill(false);
    gameObject()->SetActive(false);
    Kept()[keptAs_].emplace_back(this);
}

namespace {
// A straight flight at `speed` units per second to `end`, then removal.
TweenPtr Fly(Bullet* b, const glm::vec3& end, float speed) {
    Transform* t = b->transformPtr();
    float duration = speed > 0.f ? glm::distance(t->position(), end) / speed : 0.f;
    TweenPtr tw = Tweens::Move(t, end, duration);
    tw->SetEase(Ease::Linear);
    return tw;
}

// The unit whose collider the contact touched, if any.
Monster* UnitOf(Collider& other) { return Monster::Of(other.gameObject()); }
}  // namespace

// ---- SimpleBullet ----

void SimpleBullet::Launch(int level, Monster* target, int dmg, bool isEnemySide) {
    Bullet::Launch(level, target, dmg, isEnemySide);
    if (!target) {
        Remove();
        return;
    }
    glm::vec3 tp = target->transform().position();
    glm::vec3 aim(tp.x, 0.5f * target->Scale, tp.z);
    glm::vec3 pos = transform().position();
    glm::vec3 dir = Direction(pos, aim);
    if (dir != glm::vec3(0.f)) transform().LookAt(aim);
    Ref<SimpleBullet> self(this);
    move = Fly(this, pos + RANGE * dir, speed);
    move->SetTarget(gameObject())->OnComplete([self] {
        if (SimpleBullet* b = self.get()) b->Remove();
    });
}

void SimpleBullet::OnTriggerEnter(Collider& other) {
    if (removed()) return;
    Monster* m = UnitOf(other);
    if (!m || m->Hp <= 0 || m->IsEnemy != targetIsEnemy) return;
    OnHitTarget(m);
    if (move) move->Kill(false);
    Remove();
}

// ---- LightningBall ----

void LightningBall::Launch(int level, Monster* target, int dmg, bool isEnemySide) {
    Bullet::Launch(level, target, dmg, isEnemySide);
    if (!target) {
        Remove();
        return;
    }
    glm::vec3 tp = target->transform().position();
    glm::vec3 aim(tp.x, 0.4f, tp.z);
    glm::vec3 pos = transform().position();
    glm::vec3 dir = Direction(pos, aim);
    if (dir != glm::vec3(0.f)) transform().LookAt(aim);
    transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Transform* t = transformPtr();
    glm::vec3 end = pos + RANGE * dir;
    float flight = speed > 0.f ? RANGE * glm::length(dir) / speed : 0.f;
    TweenPtr grow = Tweens::Scale(t, glm::vec3(1.f), GROW_TIME);
    TweenPtr fly = Tweens::Move(t, end, flight);
    fly->SetEase(Ease::Linear);
    SequencePtr seq = Tweens::NewSequence();
    seq->Append(grow)->Append(fly);
    Ref<LightningBall> self(this);
    seq->SetTarget(gameObject())->OnComplete([self] {
        if (LightningBall* b = self.get()) b->Remove();
    });
    move = seq;
}

void LightningBall::OnHitTarget(Monster* target) {
    if (target) target->TakeDamage(3 * damage);
}

void LightningBall::OnTriggerEnter(Collider& other) {
    if (removed()) return;
    Monster* m = UnitOf(other);
    if (!m || m->IsEnemy != targetIsEnemy) return;  // a fallen unit still standing stops the ball too
    OnHitTarget(m);
    if (move) move->Kill(false);
    Remove();
}

// ---- FireArrow ----

namespace {
// A fire arrow's arc, peaking at 0.3 of its length; what stays the same along it is worked out
// once (the arrow asks for two points of it every frame).
struct Arc {
    glm::vec3 start, delta;
    float lift;
    Arc(const glm::vec3& from, const glm::vec3& to)
        : start(from), delta(to - from), lift(4.f * (0.3f * glm::distance(from, to))) {}
    glm::vec3 At(float t) const {
        glm::vec3 p = start + delta * std::clamp(t, 0.f, 1.f);
        p.y += lift * (t - t * t);
        return p;
    }
};
// The arrow's flight along its arc: each step of the tween places and turns the arrow itself (the
// flight is the arrow's work of every frame; a progress callback would add two calls through
// std::function to each step).
class ArcFlight : public Tween {
public:
    ArcFlight(FireArrow* arrow, const Arc& arc, float duration) : Tween(duration), arrow_(arrow), arc_(arc) {}

protected:
    void Apply(float t) override {
        FireArrow* a = arrow_.get();
        if (!a) return;
        Transform& tr = a->transform();
        tr.SetPosition(arc_.At(t));
        if (t + 0.01f < 1.f) {
            glm::vec3 ahead = arc_.At(t + 0.01f);
            if (glm::distance(ahead, tr.position()) > 1e-6f) tr.LookAt(ahead);
        }
    }

private:
    Ref<FireArrow> arrow_;
    Arc arc_;
};
}  // namespace

glm::vec3 FireArrow::Parabola(const glm::vec3& start, const glm::vec3& end, float t) { return Arc(start, end).At(t); }

void FireArrow::Launch(int level, Monster* target, int dmg, bool isEnemySide) {
    Bullet::Launch(level, target, dmg, isEnemySide);
    if (!colorByLevel.empty()) {
        gradientIndex = std::min(level, static_cast<int>(colorByLevel.size()) - 1);
        if (gradientIndex < 0) gradientIndex = 0;
        if (arrFireFx.empty()) arrFireFx = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
        for (ParticleSystem* fx : arrFireFx) fx->colorOverLifetime = colorByLevel[static_cast<size_t>(gradientIndex)];
    }
    if (!target) {
        Remove();
        return;
    }
    glm::vec3 tp = target->transform().position();
    end_ = glm::vec3(tp.x, targetPosY, tp.z);
    glm::vec3 p = transform().position();
    start_ = glm::vec3(p.x, 0.f, p.z);
    float duration = speed > 0.f ? glm::distance(start_, end_) / speed : 0.f;
    Ref<FireArrow> self(this);
    move = std::make_shared<ArcFlight>(this, Arc(start_, end_), duration);
    if (TweenManager* tweens = TweenManager::Current()) tweens->Add(move);
    move->SetEase(Ease::Linear)->SetTarget(gameObject())->OnComplete([self] {
        if (FireArrow* a = self.get()) a->Land();
    });
}

void FireArrow::ResetForReuse() {
    Bullet::ResetForReuse();
    arrFireFx.clear();  // the next look has effects of its own
    gradientIndex = -1;
    start_ = end_ = glm::vec3(0.f);
}

void FireArrow::Land() {
    if (removed()) return;
    glm::vec3 here = transform().position();
    std::vector<Monster*> units = Monster::All;  // a hit may change the registry
    for (Monster* m : units) {
        if (m->Hp <= 0 || m->IsEnemy != targetIsEnemy) continue;
        if (glm::distance(here, m->transform().position()) < aoeDamageRange) m->TakeDamage(damage);
    }
    Remove();
}
