#pragma once
// Tweens: values eased over time. Every tween is owned by the TweenManager and
// configured fluently:
//
//   Tweens::Move(&transform, target, 0.3f)->SetEase(Ease::OutBack)->OnComplete([] { ... });
//
// Start values are taken when the tween starts (after its delay). A tween whose
// target object is destroyed dies with it, silently. Default easing OutQuad.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Easing.h"
#include "platform/core/Object.h"

namespace platform {

class Transform;
class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    TweenPtr SetEase(Ease ease) { ease_ = ease; return shared_from_this(); }
    TweenPtr SetDelay(float seconds) { delay_ = seconds; return shared_from_this(); }
    // loops = -1 repeats for ever.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return shared_from_this(); }
    // true: runs on unscaled time, untouched by the time scale.
    TweenPtr SetUpdate(bool unscaled) { unscaled_ = unscaled; return shared_from_this(); }
    // The duration given at creation is a speed (units per second) instead.
    TweenPtr SetSpeedBased(bool speedBased = true) { speedBased_ = speedBased; return shared_from_this(); }
    // Ties the tween to an object: it dies with it and Tweens::Kill(target) reaches it.
    TweenPtr SetTarget(const Object* target);
    // Kill key and lifetime owner apart (a Transform dies with its GameObject).
    TweenPtr SetTarget(const void* key, const Object* lifeOwner);
    TweenPtr SetId(int id) { id_ = id; return shared_from_this(); }
    TweenPtr OnStart(std::function<void()> f) { onStart_ = std::move(f); return shared_from_this(); }
    TweenPtr OnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return shared_from_this(); }
    TweenPtr OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return shared_from_this(); }
    TweenPtr OnKill(std::function<void()> f) { onKill_ = std::move(f); return shared_from_this(); }

    // complete = true jumps to the end state and runs OnComplete first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsComplete() const { return completed_; }
    float Duration() const { return duration_; }  // one loop, after speed conversion
    float Elapsed() const { return static_cast<float>(elapsed_); }
    float Delay() const { return delay_; }
    bool unscaled() const { return unscaled_; }
    const void* target() const { return targetPtr_; }
    int id() const { return id_; }
    // Total length including the delay and every loop; infinite loops give -1.
    float FullDuration() const;

    // Advances the tween; the manager and sequences call this.
    void Advance(double dt);
    // Positions the tween at a time from its creation (delay included); used by sequences.
    void Goto(double time);
    bool TargetGone() const;

protected:
    explicit Tween(float duration) : duration_(duration) {}
    // Captures start values. Returns the distance that a speed-based tween covers.
    virtual float Startup() { return 1.f; }
    // Applies eased progress (0 = start value, 1 = end value; overshoot allowed).
    virtual void Apply(float easedProgress) = 0;
    friend class Sequence;
    friend class TweenManager;

    Ease ease_ = Ease::OutQuad;
    float duration_;
    float delay_ = 0.f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool speedBased_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool inSequence_ = false;
    double elapsed_ = 0;
    int id_ = 0;
    const void* targetPtr_ = nullptr;
    std::weak_ptr<bool> targetLife_;
    const bool* targetAlive_ = nullptr;  // the flag targetLife_ guards
    bool hasTarget_ = false;
    std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;

private:
    void Evaluate(double time, bool allowComplete);
    void Begin();
    float EndProgress() const;
    void Finish();
};

// A timeline of tweens and callbacks.
class Sequence : public Tween {
public:
    Sequence() : Tween(0.f) { ease_ = Ease::Linear; }
    SequencePtr Append(const TweenPtr& t);
    SequencePtr Join(const TweenPtr& t);  // starts with the previously appended one
    SequencePtr Insert(float atTime, const TweenPtr& t);
    SequencePtr Prepend(const TweenPtr& t);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> f);
    SequencePtr InsertCallback(float atTime, std::function<void()> f);

protected:
    float Startup() override;
    void Apply(float easedProgress) override;

private:
    struct Entry {
        float at;
        TweenPtr tween;             // or null for a callback
        std::function<void()> callback;
    };
    void Adopt(const TweenPtr& t);
    std::vector<Entry> entries_;
    float lastAppendAt_ = 0.f;
    float end_ = 0.f;
    double lastTime_ = -1;
};

// A tween of any value through a getter and a setter.
template <class V>
class ValueTween : public Tween {
public:
    ValueTween(std::function<V()> getter, std::function<void(const V&)> setter, V end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    // Start from this value instead of the current one.
    std::shared_ptr<ValueTween> From(V start) {
        hasFrom_ = true;
        from_ = start;
        return std::static_pointer_cast<ValueTween>(shared_from_this());
    }

protected:
    float Startup() override {
        start_ = hasFrom_ ? from_ : getter_();
        return Distance(start_, end_);
    }
    void Apply(float p) override { setter_(Lerp(start_, end_, p)); }

private:
    static float Distance(const V& a, const V& b);
    static V Lerp(const V& a, const V& b, float p);
    std::function<V()> getter_;
    std::function<void(const V&)> setter_;
    V start_{}, end_{}, from_{};
    bool hasFrom_ = false;
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    static TweenManager* Current();

    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> t) {
        pending_.push_back(t);
        return t;
    }
    // Advances game-time tweens by the scaled delta and unscaled ones by the unscaled delta.
    void Update(double scaledDelta, double unscaledDelta);
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    size_t ActiveCount() const;

private:
    std::vector<TweenPtr> active_;
    std::vector<TweenPtr> pending_;
    bool updating_ = false;  // inside Update's pass over active_
};

// Factories. Each returns a tween already registered with the manager.
namespace Tweens {
TweenPtr To(std::function<float()> get, std::function<void(const float&)> set, float end, float duration);
TweenPtr To(std::function<double()> get, std::function<void(const double&)> set, double end, float duration);
TweenPtr To(std::function<int32_t()> get, std::function<void(const int32_t&)> set, int32_t end, float duration);
TweenPtr To(std::function<int64_t()> get, std::function<void(const int64_t&)> set, int64_t end, float duration);
TweenPtr To(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set, glm::vec2 end, float duration);
TweenPtr To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, glm::vec3 end, float duration);
TweenPtr To(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, glm::vec4 end, float duration);

TweenPtr Move(Transform* t, glm::vec3 end, float duration);
TweenPtr MoveLocal(Transform* t, glm::vec3 end, float duration);
TweenPtr MoveY(Transform* t, float endY, float duration);
TweenPtr Scale(Transform* t, glm::vec3 end, float duration);
TweenPtr Scale(Transform* t, float end, float duration);
TweenPtr Rotate(Transform* t, glm::vec3 endEuler, float duration);       // world, shortest way
TweenPtr RotateLocal(Transform* t, glm::vec3 endEuler, float duration);  // local, shortest way
// Shakes around the current value and comes back to it.
TweenPtr PunchPosition(Transform* t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
TweenPtr PunchScale(Transform* t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
TweenPtr PunchRotation(Transform* t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
// Calls back with progress 0..1 (eased) every update: for anything without a getter.
TweenPtr Progress(std::function<void(float)> apply, float duration);
TweenPtr DelayedCall(float seconds, std::function<void()> action, bool unscaled = false);

SequencePtr NewSequence();
int Kill(const void* target, bool complete = false);
void KillAll(bool complete = false);
}  // namespace Tweens

}  // namespace platform
