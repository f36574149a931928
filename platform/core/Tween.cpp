/*
 * Animates values and transforms over time. A factory in Tweens builds a tween and registers it
 * with the current manager, whose Update advances it by scaled or unscaled time. Advance adds up
 * elapsed time, Evaluate turns that into eased progress, and the subclass's Apply writes the
 * result; Startup takes the start values once, just before the first Apply. A sequence takes its
 * children away from the manager and drives them itself through Goto. Callbacks may create or kill
 * tweens at any point, so the flags are checked again after them.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {
// The manager that new tweens join: the last one constructed, or null. Without one the factories
// still return a tween, but nothing advances it.
TweenManager* g_manager = nullptr;

// Callbacks are game code: a std::exception from one is logged here, so it does not cut short the
// manager's pass over the other tweens.
void SafeCall(const std::function<void()>& f, const char* what) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(e.what()) + " in a tween's " + what + " callback");
    }
}

template <class T>
std::shared_ptr<T> Register(std::shared_ptr<T> t) {
    if (g_manager) g_manager->Add(t);
    return t;
}
// std::floor without the library call for the usual case: a non-negative value below 2^52
// truncates to the same whole number.
inline double FloorOf(double x) {
    // The upper bound keeps the cast within int64 range. Negative values need the real floor,
    // because a cast rounds towards zero: -0.5 would give 0, not -1.
    if (x >= 0 && x < 4.5e15) return static_cast<double>(static_cast<int64_t>(x));
    return std::floor(x);
}

// EvaluateEase(Ease::Linear, p) without the call (projectiles fly linear tweens every frame):
// clamped to 0 ... 1, the ends exact.
inline float LinearEase(float p) { return p <= 0.f ? 0.f : p >= 1.f ? 1.f : p; }

}  // namespace

// ---- Tween -----------------------------------------------------------------

TweenPtr Tween::SetTarget(const Object* target) {
    targetPtr_ = target;
    // With a null target the tween has no life to watch, so TargetGone stays false.
    hasTarget_ = target != nullptr;
    if (target) {
        targetLife_ = target->LifeToken();
        targetAlive_ = targetLife_.lock().get();
    }
    return shared_from_this();
}

// Splits the key that Kill looks for from the object whose life ends the tween; a transform's
// tweens use the transform and its game object.
TweenPtr Tween::SetTarget(const void* key, const Object* lifeOwner) {
    SetTarget(lifeOwner);
    // Must follow the call above, which writes targetPtr_ too.
    targetPtr_ = key;
    return shared_from_this();
}

bool Tween::TargetGone() const {
    // The order matters: the raw flag may be read only once the token is known not to have
    // expired.
    if (!hasTarget_) return false;
    // The flag lives as long as the token has not expired; no lock (an atomic round trip) is needed to read it.
    return targetLife_.expired() || !*targetAlive_;
}

// Total seconds with the delay counted once, or -1 for an endless tween. Delay 0.5, duration 2 and
// 3 loops give 6.5; 0 loops count as one.
float Tween::FullDuration() const {
    if (loops_ < 0) return -1.f;
    return delay_ + duration_ * static_cast<float>(std::max(1, loops_));
}

void Tween::Advance(double dt) {
    if (killed_ || paused_) return;
    if (TargetGone()) {
        // Ends the tween silently: callbacks may use the object that has just gone, so none is
        // run.
        killed_ = true;
        return;
    }
    elapsed_ += dt;
    Evaluate(elapsed_, true);
}

// Sets the time outright instead of adding to it, and ignores the pause flag, so a child follows
// its sequence's clock. A child that has finished is marked killed and returns at once.
void Tween::Goto(double time) {
    if (killed_) return;
    if (TargetGone()) {
        killed_ = true;
        return;
    }
    elapsed_ = time;
    Evaluate(time, true);
}

// The time includes the delay: with delay 0.5 and duration 2, time 1.5 gives p = 1 and progress
// 0.5. During the delay nothing happens, and the start values are not taken yet.
void Tween::Evaluate(double time, bool allowComplete) {
    double p = time - delay_;
    if (p < 0) return;
    if (!started_) {
        Begin();
        SafeCall(onStart_, "start");
        if (killed_) return;
    }
    // Read only after Begin, which may change duration_ (a speed turned into seconds, or a
    // sequence's length).
    double d = duration_;
    int loops = loops_ == 0 ? 1 : loops_;
    if (d <= 0 || (loops > 0 && p >= d * loops - 1e-6)) {  // float steps must not miss the end
        if (!allowComplete) return;
        // The end skips the easing curve, so the final value is exactly the end, or the start for
        // an even yoyo. A zero duration also lands here, before any division by it.
        Apply(EndProgress());
        SafeCall(onUpdate_, "update");
        Finish();
        return;
    }
    float progress;
    if (loops == 1) {
        // One loop (nearly every tween): 0 <= p < d here, so the loop index is 0 and
        // (p - 0 * d) / d is p / d to the bit.
        progress = static_cast<float>(p / d);
    } else {
        // With d = 2 and p = 3.5 the loop index is 1 and progress 0.75. A yoyo runs odd loops
        // backwards, giving 0.25; the flip comes before the easing, so the way back retraces the
        // same curve.
        double loopIndex = FloorOf(p / d);
        progress = static_cast<float>((p - loopIndex * d) / d);
        if (loopType_ == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1) progress = 1.f - progress;
    }
    Apply(ease_ == Ease::Linear ? LinearEase(progress) : EvaluateEase(ease_, progress));
    if (onUpdate_) SafeCall(onUpdate_, "update");  // most tweens have none: no call to find that out
}

// Start values are taken now; a speed-based duration becomes seconds.
void Tween::Begin() {
    started_ = true;
    float distance = Startup();
    if (speedBased_) {
        // Until now duration_ held units per second: a distance of 10 at speed 5 becomes 2
        // seconds. A speed of zero gives no duration, so the tween ends at once.
        duration_ = duration_ > 0.f ? distance / duration_ : 0.f;
        speedBased_ = false;
    }
}

// A yoyo with an even number of loops ends back at its start.
float Tween::EndProgress() const {
    int loops = loops_ == 0 ? 1 : loops_;
    // An endless tween reaches this only when Kill completes it, and then takes the end value.
    return loopType_ == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.f : 1.f;
}

void Tween::Finish() {
    if (completed_) return;
    // Set before the callback: if that calls Kill, even with complete, Kill skips Finish and only
    // runs the kill callback. The test of killed_ below then keeps the kill callback from running
    // twice.
    completed_ = true;
    SafeCall(onComplete_, "complete");
    if (!killed_) {
        killed_ = true;
        SafeCall(onKill_, "kill");
    }
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // Completing writes to the target, so a tween whose target is gone is only killed.
    if (complete && !completed_ && !TargetGone()) {
        // Apply needs start values, which a tween still in its delay has not taken. The start
        // callback is not run on this path.
        if (!started_) Begin();
        Apply(EndProgress());
        Finish();
        return;
    }
    killed_ = true;
    SafeCall(onKill_, "kill");
}

// ---- Sequence --------------------------------------------------------------

void Sequence::Adopt(const TweenPtr& t) {
    // Callers may pass null: they still add an entry, which has neither tween nor callback and
    // does nothing.
    if (!t) return;
    t->inSequence_ = true;  // the manager drops it; the sequence drives it now
}

// Places the child at the current end. After a 2 second child, a 3 second one starts at 2 and
// moves the end to 5; joining a 4 second one then starts it at 2 as well and moves the end to 6.
SequencePtr Sequence::Append(const TweenPtr& t) {
    Adopt(t);
    lastAppendAt_ = end_;
    entries_.push_back({end_, t, {}});
    // The length is read now, so set the child's delay and loops before adding it. An endless
    // child reports -1 and adds nothing.
    if (t) end_ += std::max(0.f, t->FullDuration());
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::Join(const TweenPtr& t) {
    Adopt(t);
    entries_.push_back({lastAppendAt_, t, {}});
    if (t) end_ = std::max(end_, lastAppendAt_ + std::max(0.f, t->FullDuration()));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

// Uses an absolute time and leaves lastAppendAt_ alone, so a later Join still starts with the last
// appended child.
SequencePtr Sequence::Insert(float at, const TweenPtr& t) {
    Adopt(t);
    entries_.push_back({at, t, {}});
    if (t) end_ = std::max(end_, at + std::max(0.f, t->FullDuration()));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::Prepend(const TweenPtr& t) {
    float shift = t ? std::max(0.f, t->FullDuration()) : 0.f;
    // Shifted before the new entry goes in, so that one stays at 0. Callbacks move along with the
    // tweens.
    for (auto& e : entries_) e.at += shift;
    end_ += shift;
    lastAppendAt_ += shift;
    Adopt(t);
    entries_.insert(entries_.begin(), {0.f, t, {}});
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::AppendInterval(float s) {
    // A Join after an interval starts where the gap starts, not where it ends.
    lastAppendAt_ = end_;
    end_ += std::max(0.f, s);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::PrependInterval(float s) {
    for (auto& e : entries_) e.at += s;
    end_ += s;
    lastAppendAt_ += s;
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

// Takes no time and does not move lastAppendAt_, so Join still pairs with the tween before it.
SequencePtr Sequence::AppendCallback(std::function<void()> f) {
    entries_.push_back({end_, nullptr, std::move(f)});
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::InsertCallback(float at, std::function<void()> f) {
    entries_.push_back({at, nullptr, std::move(f)});
    // The end is stretched so that playback reaches the callback.
    end_ = std::max(end_, at);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

float Sequence::Startup() {
    // The length is fixed when the sequence first runs; add all children before that.
    duration_ = end_;
    return 1.f;
}

void Sequence::Apply(float progress) {
    double now = static_cast<double>(progress) * duration_;
    if (now < lastTime_) {  // a new loop: replay the children from their start values
        for (auto& e : entries_)
            if (e.tween) {
                // Only these are reset: started_ stays set, so a child keeps its first start
                // values and does not run its start callback again.
                e.tween->killed_ = false;
                e.tween->completed_ = false;
                e.tween->elapsed_ = 0;
            }
        // Below zero, so that a callback placed at 0 passes the "later than lastTime_" test again.
        lastTime_ = -1;
    }
    for (auto& e : entries_) {
        if (e.tween) {
            // The child's own clock, which still includes its delay. Children whose time has not
            // come are left untouched.
            double local = now - e.at;
            if (local >= 0) e.tween->Goto(local);
        } else if (e.callback && e.at > lastTime_ && e.at <= now + 1e-9) {
            // Runs when its time falls in the step just made: for one at 1.0, a step from 0.98 to
            // 1.01 runs it, and the step from 1.01 to 1.03 does not.
            SafeCall(e.callback, "sequence");
        }
        if (killed_) return;  // a callback killed the sequence
    }
    lastTime_ = now;
}

// ---- Value tweens ----------------------------------------------------------

template <> float ValueTween<float>::Distance(const float& a, const float& b) { return std::fabs(b - a); }
template <> float ValueTween<float>::Lerp(const float& a, const float& b, float p) { return a + (b - a) * p; }
template <> float ValueTween<double>::Distance(const double& a, const double& b) { return static_cast<float>(std::fabs(b - a)); }
template <> double ValueTween<double>::Lerp(const double& a, const double& b, float p) { return a + (b - a) * p; }
template <> float ValueTween<int32_t>::Distance(const int32_t& a, const int32_t& b) {
    // Subtracts in double, as the difference of two int32 values may not fit in one.
    return static_cast<float>(std::fabs(static_cast<double>(b) - a));
}
template <> int32_t ValueTween<int32_t>::Lerp(const int32_t& a, const int32_t& b, float p) {
    // Rounds to the nearest whole number instead of cutting off: from 0 to 10 at 0.26 gives 3.
    return static_cast<int32_t>(std::nearbyint(a + (static_cast<double>(b) - a) * p));
}
template <> float ValueTween<int64_t>::Distance(const int64_t& a, const int64_t& b) {
    return static_cast<float>(std::fabs(static_cast<double>(b) - static_cast<double>(a)));
}
template <> int64_t ValueTween<int64_t>::Lerp(const int64_t& a, const int64_t& b, float p) {
    // The ends are returned as they are, because a double cannot hold every int64 above 2^53. In
    // between, only the difference goes through double.
    if (p >= 1.f) return b;
    if (p <= 0.f) return a;
    return a + static_cast<int64_t>(std::nearbyint((static_cast<double>(b) - static_cast<double>(a)) * p));
}
template <> float ValueTween<glm::vec2>::Distance(const glm::vec2& a, const glm::vec2& b) { return glm::length(b - a); }
template <> glm::vec2 ValueTween<glm::vec2>::Lerp(const glm::vec2& a, const glm::vec2& b, float p) { return a + (b - a) * p; }
template <> float ValueTween<glm::vec3>::Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(b - a); }
template <> glm::vec3 ValueTween<glm::vec3>::Lerp(const glm::vec3& a, const glm::vec3& b, float p) { return a + (b - a) * p; }
template <> float ValueTween<glm::vec4>::Distance(const glm::vec4& a, const glm::vec4& b) { return glm::length(b - a); }
template <> glm::vec4 ValueTween<glm::vec4>::Lerp(const glm::vec4& a, const glm::vec4& b, float p) { return a + (b - a) * p; }

namespace {

// Turns from the rotation found at the start to a fixed end. Slerp takes the shorter arc, so an
// end 270 degrees away is reached by turning 90 the other way.
class RotateTween : public Tween {
public:
    RotateTween(Transform* t, glm::quat end, bool local, float duration)
        : Tween(duration), t_(t), end_(end), local_(local) {}

protected:
    float Startup() override {
        start_ = local_ ? t_->localRotation() : t_->rotation();
        // In degrees, so a speed-based turn is given in degrees per second.
        return glm::degrees(glm::angle(glm::inverse(start_) * end_));
    }
    void Apply(float p) override {
        glm::quat q = glm::slerp(start_, end_, p);
        if (local_) t_->SetLocalRotation(q);
        else t_->SetRotation(q);
    }

private:
    Transform* t_;
    glm::quat start_{}, end_;
    bool local_;
};

// Swings a transform around its starting value and brings it back to rest. With vibrato 4 and
// elasticity 0.5, progress 0.125 gives 0.875 of the punch, and 0.375 gives -0.3125 of it. For
// rotation the punch is Euler degrees.
class PunchTween : public Tween {
public:
    enum Kind { Position, Scale, Rotation };
    PunchTween(Transform* t, Kind kind, glm::vec3 punch, float duration, int vibrato, float elasticity)
        : Tween(duration), t_(t), kind_(kind), punch_(punch), vibrato_(std::max(1, vibrato)), elasticity_(elasticity) {
        // The fade and the wave are both computed from plain progress; a curve on top would
        // distort them.
        ease_ = Ease::Linear;
    }

protected:
    float Startup() override {
        if (kind_ == Position) base_ = t_->localPosition();
        else if (kind_ == Scale) base_ = t_->localScale();
        else baseRot_ = t_->localRotation();
        return glm::length(punch_);
    }
    void Apply(float p) override {
        float wave = std::sin(p * static_cast<float>(vibrato_) * glm::pi<float>());
        // Scales only the swings against the punch; with 0 the object moves to one side only.
        if (wave < 0) wave *= elasticity_;
        glm::vec3 offset = punch_ * wave * (1.f - p);
        // Comes to rest exactly on the base value, also for p above 1, where the fade would turn
        // negative.
        if (p >= 1.f) offset = glm::vec3(0.f);
        if (kind_ == Position) t_->SetLocalPosition(base_ + offset);
        else if (kind_ == Scale) t_->SetLocalScale(base_ + offset);
        else t_->SetLocalRotation(baseRot_ * Transform::Euler(offset));
    }

private:
    Transform* t_;
    Kind kind_;
    glm::vec3 punch_, base_{};
    glm::quat baseRot_{};
    int vibrato_;
    float elasticity_;
};

// Moves or scales a transform, as a value tween through a getter and a setter would (the same
// start, distance and lerp), without the two calls through std::function on every update:
// projectiles fly and grow on these every frame.
class TransformTween : public Tween {
public:
    enum Kind { Position, LocalPosition, LocalScale };
    TransformTween(Transform* t, Kind kind, glm::vec3 end, float duration)
        : Tween(duration), t_(t), kind_(kind), end_(end) {}

protected:
    float Startup() override {
        // Read when the tween begins, not when it is made, so a delayed one starts from wherever
        // the transform is by then.
        start_ = kind_ == Position ? t_->position() : kind_ == LocalPosition ? t_->localPosition() : t_->localScale();
        return glm::length(end_ - start_);
    }
    void Apply(float p) override {
        glm::vec3 v = start_ + (end_ - start_) * p;
        if (kind_ == Position) t_->SetPosition(v);
        else if (kind_ == LocalPosition) t_->SetLocalPosition(v);
        else t_->SetLocalScale(v);
    }

private:
    Transform* t_;
    Kind kind_;
    glm::vec3 start_{0.f}, end_;
};

class ProgressTween : public Tween {
public:
    ProgressTween(std::function<void(float)> f, float duration) : Tween(duration), f_(std::move(f)) {}

protected:
    // The function must not be empty: it is called without a check.
    void Apply(float p) override { f_(p); }

private:
    std::function<void(float)> f_;
};

// Sets no target: if the getter or setter captures an object, the caller must add SetTarget for
// the tween to end with it.
template <class V>
TweenPtr MakeValue(std::function<V()> get, std::function<void(const V&)> set, V end, float duration) {
    return Register(std::make_shared<ValueTween<V>>(std::move(get), std::move(set), end, duration));
}

TweenPtr TargetTransform(TweenPtr t, Transform* tr) {
    t->SetTarget(tr, tr->gameObject());
    return t;
}

}  // namespace

// ---- Manager ---------------------------------------------------------------

TweenManager::TweenManager() { g_manager = this; }
TweenManager::~TweenManager() {
    // A newer manager may have taken over already; it must stay current.
    if (g_manager == this) g_manager = nullptr;
}
TweenManager* TweenManager::Current() { return g_manager; }

void TweenManager::Update(double scaled, double unscaled) {
    // Tweens made since the last pass join here; those made by callbacks during this pass wait for
    // the next one.
    for (auto& t : pending_) active_.push_back(std::move(t));
    pending_.clear();
    updating_ = true;
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        // No count of its own is taken: active_ keeps every tween alive until the erase below
        // (callbacks only add to pending_ or mark tweens killed).
        Tween* t = active_[i].get();
        // An earlier callback in this same pass may have killed the tween or put it in a sequence.
        if (t->inSequence_ || !t->IsActive()) continue;
        t->Advance(t->unscaled() ? unscaled : scaled);
    }
    updating_ = false;
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const TweenPtr& t) { return t->inSequence_ || !t->IsActive(); }),
                  active_.end());
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    auto killIn = [&](std::vector<TweenPtr>& list) {
        // Works on a copy, since kill and complete callbacks may create tweens and so change the
        // list being walked. Children of a sequence are passed over.
        std::vector<TweenPtr> copy = list;
        for (auto& t : copy)
            if (t->IsActive() && !t->inSequence_ && t->target() == target) {
                t->Kill(complete);
                ++n;
            }
    };
    killIn(active_);
    killIn(pending_);
    return n;
}

void TweenManager::KillAll(bool complete) {
    std::vector<TweenPtr> all = active_;
    all.insert(all.end(), pending_.begin(), pending_.end());
    for (auto& t : all)
        if (!t->inSequence_) t->Kill(complete);
    // From a callback inside Update, the pass still walks active_: the killed tweens leave it there.
    if (!updating_) active_.clear();
    pending_.clear();
}

// Counts waiting tweens too, and a sequence as one, without its children.
size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto& t : active_) n += t->IsActive() && !t->inSequence_;
    for (auto& t : pending_) n += t->IsActive() && !t->inSequence_;
    return n;
}

// ---- Factories -------------------------------------------------------------

namespace Tweens {

TweenPtr To(std::function<float()> g, std::function<void(const float&)> s, float e, float d) { return MakeValue<float>(g, s, e, d); }
TweenPtr To(std::function<double()> g, std::function<void(const double&)> s, double e, float d) { return MakeValue<double>(g, s, e, d); }
TweenPtr To(std::function<int32_t()> g, std::function<void(const int32_t&)> s, int32_t e, float d) { return MakeValue<int32_t>(g, s, e, d); }
TweenPtr To(std::function<int64_t()> g, std::function<void(const int64_t&)> s, int64_t e, float d) { return MakeValue<int64_t>(g, s, e, d); }
TweenPtr To(std::function<glm::vec2()> g, std::function<void(const glm::vec2&)> s, glm::vec2 e, float d) { return MakeValue<glm::vec2>(g, s, e, d); }
TweenPtr To(std::function<glm::vec3()> g, std::function<void(const glm::vec3&)> s, glm::vec3 e, float d) { return MakeValue<glm::vec3>(g, s, e, d); }
TweenPtr To(std::function<glm::vec4()> g, std::function<void(const glm::vec4&)> s, glm::vec4 e, float d) { return MakeValue<glm::vec4>(g, s, e, d); }

TweenPtr Move(Transform* t, glm::vec3 end, float d) {
    return TargetTransform(Register(std::make_shared<TransformTween>(t, TransformTween::Position, end, d)), t);
}
TweenPtr MoveLocal(Transform* t, glm::vec3 end, float d) {
    return TargetTransform(Register(std::make_shared<TransformTween>(t, TransformTween::LocalPosition, end, d)), t);
}
TweenPtr MoveY(Transform* t, float endY, float d) {
    return TargetTransform(To([t] { return t->position().y; },
                              [t](const float& y) {
                                  // Reads x and z afresh on each update, so other code can move
                                  // the object along them meanwhile.
                                  glm::vec3 p = t->position();
                                  p.y = y;
                                  t->SetPosition(p);
                              },
                              endY, d),
                           t);
}
TweenPtr Scale(Transform* t, glm::vec3 end, float d) {
    return TargetTransform(Register(std::make_shared<TransformTween>(t, TransformTween::LocalScale, end, d)), t);
}
TweenPtr Scale(Transform* t, float end, float d) { return Scale(t, glm::vec3(end), d); }
TweenPtr Rotate(Transform* t, glm::vec3 e, float d) {
    // The angles are turned into one world rotation here, so whole extra turns are lost.
    return TargetTransform(Register(std::make_shared<RotateTween>(t, Transform::Euler(e), false, d)), t);
}
TweenPtr RotateLocal(Transform* t, glm::vec3 e, float d) {
    return TargetTransform(Register(std::make_shared<RotateTween>(t, Transform::Euler(e), true, d)), t);
}
TweenPtr PunchPosition(Transform* t, glm::vec3 p, float d, int v, float el) {
    return TargetTransform(Register(std::make_shared<PunchTween>(t, PunchTween::Position, p, d, v, el)), t);
}
TweenPtr PunchScale(Transform* t, glm::vec3 p, float d, int v, float el) {
    return TargetTransform(Register(std::make_shared<PunchTween>(t, PunchTween::Scale, p, d, v, el)), t);
}
TweenPtr PunchRotation(Transform* t, glm::vec3 p, float d, int v, float el) {
    return TargetTransform(Register(std::make_shared<PunchTween>(t, PunchTween::Rotation, p, d, v, el)), t);
}
TweenPtr Progress(std::function<void(float)> apply, float d) { return Register(std::make_shared<ProgressTween>(std::move(apply), d)); }

TweenPtr DelayedCall(float seconds, std::function<void()> action, bool unscaled) {
    // With no duration, the tween finishes on the first update that reaches the delay, and its
    // complete callback is the action.
    auto t = Register(std::make_shared<ProgressTween>([](float) {}, 0.f));
    t->SetDelay(seconds)->SetUpdate(unscaled)->OnComplete(std::move(action));
    return t;
}

// Fill it before the manager's next Update: an empty sequence has no length and finishes there.
SequencePtr NewSequence() { return Register(std::make_shared<Sequence>()); }
int Kill(const void* target, bool complete) { return g_manager ? g_manager->Kill(target, complete) : 0; }
void KillAll(bool complete) {
    if (g_manager) g_manager->KillAll(complete);
}

}  // namespace Tweens
}  // namespace platform
