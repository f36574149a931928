#include "platform/core/Animator.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

AnimatorSystem* g_system = nullptr;
const std::string kEmpty;
constexpr int kMaxLoopsPerAdvance = 1000;  // bounds the work of one absurdly long step
constexpr int kMaxExitsPerAdvance = 64;    // chains of "next" states within one step

// std::floor without the library call for the usual case: a non-negative value below 2^52
// truncates to the same whole number.
inline double FloorOf(double x) {
    if (x >= 0 && x < 4.5e15) return static_cast<double>(static_cast<int64_t>(x));
    return std::floor(x);
}

using nlohmann::json;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

int ResolveState(const std::map<std::string, int>& names, const json& value, const std::string& where) {
    if (!value.is_string()) Fail(where + " must be a state name");
    auto it = names.find(value.get<std::string>());
    if (it == names.end()) Fail(where + " names an unknown state '" + value.get<std::string>() + "'");
    return it->second;
}

std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& source) {
    auto c = std::make_shared<AnimatorController>();
    c->source = source;
    json doc = json::parse(text);  // throws on bad syntax
    if (!doc.is_object()) Fail("the document must be an object");
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
        Fail("\"states\" must be a non-empty array");

    std::map<std::string, int> names;
    for (const json& s : doc["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) Fail("every state needs a \"name\"");
        std::string name = s["name"].get<std::string>();
        if (names.count(name)) Fail("state '" + name + "' is defined twice");
        names[name] = static_cast<int>(c->states.size());
        AnimatorState st;
        st.name = name;
        st.length = s.value("length", 1.0);
        if (!(st.length > 0) || !std::isfinite(st.length)) Fail("state '" + name + "' needs a positive \"length\"");
        st.loop = s.value("loop", false);
        st.speed = s.value("speed", 1.0f);
        if (s.contains("events")) {
            if (!s["events"].is_array()) Fail("\"events\" of state '" + name + "' must be an array");
            for (const json& e : s["events"]) {
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                    Fail("every event of state '" + name + "' needs a \"name\"");
                AnimationEventDef ev;
                ev.name = e["name"].get<std::string>();
                if (e.contains("normalizedTime")) ev.time = e["normalizedTime"].get<double>() * st.length;
                else if (e.contains("time")) ev.time = e["time"].get<double>();
                else Fail("event '" + ev.name + "' of state '" + name + "' needs \"time\" or \"normalizedTime\"");
                if (!(ev.time >= 0 && ev.time <= st.length + 1e-9))
                    Fail("event '" + ev.name + "' of state '" + name + "' lies outside the clip");
                ev.time = std::min(ev.time, st.length);
                st.events.push_back(std::move(ev));
            }
            std::stable_sort(st.events.begin(), st.events.end(),
                             [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
        }
        c->states.push_back(std::move(st));
    }
    // Second pass: references between states.
    size_t i = 0;
    for (const json& s : doc["states"]) {
        if (s.contains("next")) c->states[i].next = ResolveState(names, s["next"], "\"next\" of state '" + c->states[i].name + "'");
        ++i;
    }
    if (doc.contains("defaultState")) c->defaultState = ResolveState(names, doc["defaultState"], "\"defaultState\"");
    if (doc.contains("parameters")) {
        if (!doc["parameters"].is_object()) Fail("\"parameters\" must be an object of integers");
        for (auto& [k, v] : doc["parameters"].items()) {
            if (!v.is_number_integer()) Fail("parameter '" + k + "' must be an integer");
            c->parameters[k] = v.get<int>();
        }
    }
    if (doc.contains("transitions")) {
        if (!doc["transitions"].is_array()) Fail("\"transitions\" must be an array");
        for (const json& t : doc["transitions"]) {
            if (!t.is_object()) Fail("every transition must be an object");
            AnimatorTransition tr;
            if (t.contains("from") && !(t["from"].is_string() && t["from"].get<std::string>() == "Any"))
                tr.from = ResolveState(names, t["from"], "\"from\" of a transition");
            if (!t.contains("to")) Fail("every transition needs \"to\"");
            tr.to = ResolveState(names, t["to"], "\"to\" of a transition");
            if (!t.contains("parameter") || !t["parameter"].is_string()) Fail("every transition needs a \"parameter\"");
            tr.parameter = t["parameter"].get<std::string>();
            if (!t.contains("equals") || !t["equals"].is_number_integer())
                Fail("transition on '" + tr.parameter + "' needs an integer \"equals\"");
            tr.equals = t["equals"].get<int>();
            tr.duration = std::max(0.f, t.value("duration", 0.f));
            if (!c->parameters.count(tr.parameter)) c->parameters[tr.parameter] = 0;
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

}  // namespace

// ---------------------------------------------------------------- controller

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const std::string& text,
                                                                      const std::string& source) {
    try {
        return Parse(text, source);
    } catch (const std::exception& e) {
        Log::Error("Animator controller '" + source + "' is invalid: " + e.what());
        auto empty = std::make_shared<AnimatorController>();
        empty->source = source;
        return empty;
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFromAsset(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        auto it = Cache().find(path);
        if (it != Cache().end()) return it->second;
    }
    std::shared_ptr<const AnimatorController> c;
    auto text = Files::ReadAll(Files::AssetPath(path));
    if (!text) {
        Log::Error("Animator controller '" + path + "' not found in assets");
        auto empty = std::make_shared<AnimatorController>();
        empty->source = path;
        c = empty;
    } else {
        c = FromJson(*text, path);
    }
    std::lock_guard<std::mutex> lock(CacheMutex());
    return Cache().emplace(path, c).first->second;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadResource(const std::string& path) {
    if (!Files::Exists(Files::AssetPath(path))) return nullptr;
    return std::const_pointer_cast<AnimatorController>(LoadFromAsset(path));
}

void AnimatorController::ClearCache() {
    std::lock_guard<std::mutex> lock(CacheMutex());
    Cache().clear();
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- animator

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
    Reset();
}

Animator::~Animator() {
    if (registered_ && AnimatorSystem::Current()) AnimatorSystem::Current()->Unregister(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

void Animator::Reset() {
    params_ = controller_ ? controller_->parameters : std::map<std::string, int>{};
    ++paramsVersion_;
    if (controller_ && !controller_->empty())
        Enter(std::clamp(controller_->defaultState, 0, static_cast<int>(controller_->states.size()) - 1), 0);
    else {
        state_ = previous_ = -1;
        time_ = 0;
        ++serial_;
    }
}

void Animator::Enter(int state, float fade) {
    previous_ = fade > 0 ? state_ : -1;
    state_ = state;
    time_ = 0;
    fresh_ = true;
    fade_ = previous_ >= 0 ? fade : 0;
    fadeElapsed_ = 0;
    ++serial_;
}

void Animator::Play(const std::string& state) { CrossFade(state, 0); }

void Animator::CrossFade(const std::string& state, float duration) {
    int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        std::string where = gameObject() ? gameObject()->name : std::string("?");
        Log::Warning("Animator on '" + where + "': state '" + state + "' not found" +
                     (controller_ ? " in controller '" + controller_->source + "'" : " (no controller)"));
        return;
    }
    Enter(index, std::max(0.f, duration));
}

void Animator::SetInteger(const std::string& name, int value) {
    params_[name] = value;
    ++paramsVersion_;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0 : it->second;
}

const std::string& Animator::currentStateName() const {
    return state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : kEmpty;
}

const std::string& Animator::previousStateName() const {
    return previous_ >= 0 && fade_ > 0 ? controller_->states[static_cast<size_t>(previous_)].name : kEmpty;
}

float Animator::blendWeight() const {
    if (previous_ < 0 || fade_ <= 0) return 1.f;
    return std::clamp(fadeElapsed_ / fade_, 0.f, 1.f);
}

float Animator::normalizedTime() const {
    if (state_ < 0) return 0.f;
    const AnimatorState& st = controller_->states[static_cast<size_t>(state_)];
    if (st.loop) return static_cast<float>(std::fmod(time_, st.length) / st.length);
    return static_cast<float>(std::min(time_ / st.length, 1.0));
}

int Animator::loopCount() const {
    if (state_ < 0) return 0;
    const AnimatorState& st = controller_->states[static_cast<size_t>(state_)];
    return st.loop ? static_cast<int>(std::floor(time_ / st.length)) : 0;
}

bool Animator::TakeTransition() {
    if (idleController_ == controller_.get() && idleSerial_ == serial_ && idleParams_ == paramsVersion_) return false;
    for (const AnimatorTransition& t : controller_->transitions) {
        if ((t.from >= 0 && t.from != state_) || t.to == state_) continue;
        auto it = params_.find(t.parameter);
        if ((it == params_.end() ? 0 : it->second) != t.equals) continue;
        Enter(t.to, t.duration);
        return true;
    }
    idleController_ = controller_.get();
    idleSerial_ = serial_;
    idleParams_ = paramsVersion_;
    return false;
}

void Animator::Fire(const std::string& name) {
    // Handlers may add or destroy components, play states or destroy this animator, so the
    // targets are collected first as weak handles, and nothing of `this` is used once it is gone.
    Ref<Animator> self(this);
    size_t base = scratch_.size();
    for (auto& owned : gameObject()->components())
        if (owned->wantsAnimationEvent()) scratch_.emplace_back(owned.get());
    size_t end = scratch_.size();
    for (size_t i = base; i < end; ++i) {
        Component* c = scratch_[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            c->OnAnimationEvent(name);
        } catch (const std::exception& e) {
            Log::Exception(std::string(e.what()) + " in OnAnimationEvent(" + name + ") of " + c->DebugName());
        }
        if (!self) return;
    }
    scratch_.resize(base);
}

// Most steps of most animators fire nothing and take no transition: a looping clip between two
// events, or a finished clip holding its last pose. Such a step moves the clock the way the full
// advance below would and returns true; anything else returns false.
inline bool Animator::AdvanceQuietly(double remaining) {
    if (quietSerial_ != serial_ || quietParams_ != paramsVersion_) return false;
    const AnimatorState& st = *quietState_;
    // The same sums as the full advance.
    const double rate = std::max(0.f, speed) * std::max(0.f, st.speed);
    const double t1 = time_ + remaining * rate;
    if (!st.loop) {
        // An ended clip with no state after it: every event lies at or before its end.
        time_ = std::min(t1, st.length);
        return true;
    }
    // Short of quietUntil_, no event is due and the step ends at most one cycle on.
    if (!(t1 < quietUntil_)) return false;
    time_ = t1;
    return true;
}

// Called where a full advance leaves the state with no event left due in this step: a looping
// clip, or an ended one with no state after it. Notes the quiet span when nothing else is pending.
void Animator::NoteQuietSpan() {
    const bool transitionsIdle = idleController_ == controller_.get() && idleSerial_ == serial_;
    if (fade_ > 0 || fresh_ || !transitionsIdle) return;
    const AnimatorState& st = controller_->states[static_cast<size_t>(state_)];
    if (st.loop) {
        // The first event after time_ in this cycle or the next, as the full advance sums it; and
        // at most one and a half cycles on, so a step that stops short of that ends in one of the
        // two cycles (t1 / length cannot round up to the cycle after them).
        const double cycle = FloorOf(time_ / st.length);
        double next = (cycle + 1.5) * st.length;
        for (double k = cycle; k <= cycle + 1; k += 1)
            for (const AnimationEventDef& e : st.events) {
                const double at = k * st.length + e.time;
                if (at > time_ && at < next) next = at;
            }
        quietUntil_ = next;
    } else if (st.next >= 0 || time_ < st.length) {
        return;
    }
    quietState_ = &st;
    quietParams_ = idleParams_;
    quietSerial_ = serial_;
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0 || !gameObject()) return;
    if (!AdvanceQuietly(std::max(0.f, dt))) AdvanceFully(dt);
}

void Animator::AdvanceFully(float dt) {
    Ref<Animator> self;  // taken before the first event, whose handlers may destroy this animator
    double remaining = std::max(0.f, dt);
    for (int exits = 0; exits < kMaxExitsPerAdvance; ++exits) {
        TakeTransition();
        if (fade_ > 0) {
            fadeElapsed_ += static_cast<float>(remaining);
            if (fadeElapsed_ >= fade_) previous_ = -1, fade_ = 0;
        }
        const AnimatorState& st = controller_->states[static_cast<size_t>(state_)];
        double rate = std::max(0.f, speed) * std::max(0.f, st.speed);
        double t0 = time_;
        double t1 = t0 + remaining * rate;
        bool fresh = fresh_;
        fresh_ = false;
        uint64_t serial = serial_;
        auto due = [&](double at) { return (at > t0 || (fresh && at >= t0)) && at <= t1; };

        if (st.loop) {
            time_ = t1;
            if (st.events.empty()) {
                NoteQuietSpan();
                return;
            }
            const double lastCycle = FloorOf(t1 / st.length);
            double firstCycle = FloorOf(t0 / st.length);
            if (lastCycle - firstCycle > kMaxLoopsPerAdvance) {
                // Skip the cycles nobody could watch; the last ones still fire in order.
                t0 = (lastCycle - kMaxLoopsPerAdvance) * st.length;
                fresh = false;
                firstCycle = std::floor(t0 / st.length);
            }
            for (double k = firstCycle; k <= lastCycle; k += 1) {
                for (const AnimationEventDef& e : st.events) {
                    if (!due(k * st.length + e.time)) continue;
                    if (!self.get()) self = Ref<Animator>(this);
                    Fire(e.name);
                    if (!self || serial_ != serial) return;
                }
            }
            NoteQuietSpan();
            return;
        }

        double end = std::min(t1, st.length);
        time_ = end;
        for (const AnimationEventDef& e : st.events) {
            if (!due(e.time)) continue;
            if (!self.get()) self = Ref<Animator>(this);
            Fire(e.name);
            if (!self || serial_ != serial) return;
        }
        if (t1 < st.length || st.next < 0 || rate <= 0) {
            NoteQuietSpan();
            return;
        }
        // The clip ended inside this step: the rest of the step belongs to the next state.
        remaining = (t1 - st.length) / rate;
        Enter(st.next, 0);
    }
}

void Animator::OnEnable() {
    // The first enable keeps what was set up before (a prefab build may Play before its object wakes).
    if (everEnabled_ && !keepStateOnDisable) Reset();
    everEnabled_ = true;
    if (AnimatorSystem* s = AnimatorSystem::Current()) {
        s->Register(this);
        registered_ = true;
    }
}

void Animator::OnDisable() {
    if (registered_ && AnimatorSystem::Current()) AnimatorSystem::Current()->Unregister(this);
    registered_ = false;
}

// ---------------------------------------------------------------- system

AnimatorSystem::AnimatorSystem() { g_system = this; }
AnimatorSystem::~AnimatorSystem() {
    if (g_system == this) g_system = nullptr;
}
AnimatorSystem* AnimatorSystem::Current() { return g_system; }

void AnimatorSystem::Register(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    if (updating_) {
        *it = nullptr;  // compacted after the pass
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

size_t AnimatorSystem::count() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::Update(float dt) {
    updating_ = true;
    // Animators registered during the pass start next frame.
    size_t n = animators_.size();
    const double remaining = std::max(0.f, dt);  // the same for every animator's quiet step
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || a->gameObject()->IsDestroyed()) continue;
        if (!a->AdvanceQuietly(remaining)) a->Advance(dt);  // the quiet step alone needs no call
    }
    updating_ = false;
    if (holes_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        holes_ = false;
    }
}

}  // namespace platform
