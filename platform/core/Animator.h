#pragma once
// Animation state machines. An AnimatorController (authored as JSON under
// assets/) lists states with a clip length, looping or not, and events at
// given times; integer parameters; and transitions taken when a parameter
// equals a value. An Animator component plays one controller on its object,
// is advanced once per frame by AnimatorSystem::Update, and delivers each
// event to every enabled component of its object through
// Component::OnAnimationEvent(name). Renderers read the current state name
// and normalised time to pose the model procedurally.
//
// Controller JSON:
//   {
//     "defaultState": "Idle",                 // optional, else the first state
//     "parameters": { "stage": 0 },           // integer parameters with defaults
//     "states": [
//       { "name": "Idle",   "length": 1.0, "loop": true },
//       { "name": "Attack", "length": 0.8, "loop": true, "speed": 1.0,
//         "events": [ { "name": "OnAttack", "normalizedTime": 0.5 } ] },
//       { "name": "Skill",  "length": 1.2, "next": "Attack",
//         "events": [ { "name": "OnSkill", "time": 0.6 } ] }     // seconds into the clip
//     ],
//     "transitions": [                        // "from" omitted or "Any": from every state
//       { "from": "Any", "parameter": "stage", "equals": 2, "to": "Attack", "duration": 0.1 }
//     ]
//   }
// A non-looping state holds its last pose at the end, or goes on to "next".
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

struct AnimationEventDef {
    std::string name;
    double time = 0;  // seconds into the clip, 0 ... length
};

struct AnimatorTransition {
    int from = -1;  // state index; -1: any state
    int to = -1;
    std::string parameter;
    int equals = 0;
    float duration = 0;  // cross-fade length in seconds (for renderers)
};

struct AnimatorState {
    std::string name;
    double length = 1;  // seconds, > 0
    bool loop = false;
    float speed = 1;
    int next = -1;  // state entered when a non-looping clip ends; -1: hold the last pose
    std::vector<AnimationEventDef> events;  // sorted by time
};

class AnimatorController {
public:
    // Parses a controller; on bad input logs an error naming `source` and returns an empty controller.
    static std::shared_ptr<const AnimatorController> FromJson(const std::string& text,
                                                             const std::string& source = "<json>");
    // Loads assets/<path> once and caches it by path; a missing or bad file gives an empty
    // controller (with an error logged), never null.
    static std::shared_ptr<const AnimatorController> LoadFromAsset(const std::string& path);
    // For Resources::Get<AnimatorController>: null when the file does not exist.
    static std::shared_ptr<AnimatorController> LoadResource(const std::string& path);
    static void ClearCache();

    bool empty() const { return states.empty(); }
    int FindState(const std::string& name) const;  // -1 when absent

    std::string source;
    std::vector<AnimatorState> states;
    std::map<std::string, int> parameters;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Replaces the controller; parameters take its defaults and the default state starts.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Restarts the named state at once (time 0; events at time 0 fire on the next advance).
    // An unknown state logs a warning and changes nothing.
    void Play(const std::string& state);
    // Like Play, but renderers blend from the previous state over `duration` seconds.
    void CrossFade(const std::string& state, float duration);

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;  // 0 when unknown

    // Current state; empty when there is no controller.
    const std::string& currentStateName() const;
    int currentStateIndex() const { return state_; }
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    // Position inside the current cycle: 0 ... 1 (looping clips wrap to 0; a finished clip reads 1).
    float normalizedTime() const;
    // Seconds of clip time since the state was entered (not wrapped).
    double stateTime() const { return time_; }
    int loopCount() const;
    // The state being faded out and the weight of the current one (1 when no fade runs).
    const std::string& previousStateName() const;
    float blendWeight() const;

    // Multiplies every state's speed; negative values count as 0.
    float speed = 1;
    // When false (default), enabling the object again restarts the default state with default
    // parameters; what was played before the first enable is kept.
    bool keepStateOnDisable = false;

    // Advances by dt seconds: takes transitions, moves time, fires events. Called by AnimatorSystem.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

private:
    friend class AnimatorSystem;  // takes the quiet step itself (AdvanceQuietly)
    void Enter(int state, float fade);
    void Reset();
    bool TakeTransition();
    bool AdvanceQuietly(double remaining);  // remaining: std::max(0.f, dt), as the full advance takes it
    void AdvanceFully(float dt);
    void NoteQuietSpan();
    void Fire(const std::string& name);

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, int> params_;
    int state_ = -1;
    int previous_ = -1;
    double time_ = 0;
    bool fresh_ = true;  // events at time 0 still due
    float fade_ = 0, fadeElapsed_ = 0;
    uint64_t serial_ = 0;  // bumped by every state change, so an event handler's Play stops the old state's events
    bool registered_ = false;
    bool everEnabled_ = false;
    std::vector<Ref<Component>> scratch_;
    // Transitions depend on the state and the parameters only: once none applied, they are not
    // looked at again until one of them (or the controller) changes.
    uint64_t paramsVersion_ = 0;
    uint64_t idleSerial_ = 0, idleParams_ = 0;
    const AnimatorController* idleController_ = nullptr;
    // Left by a full advance that ended with nothing pending (no fade, no transition that
    // applies): the state, and for a looping one the clock time up to which a step fires nothing
    // (see NoteQuietSpan). Until then a step only moves the clock (AdvanceQuietly). Valid while
    // neither the state (serial_) nor the parameters change.
    uint64_t quietSerial_ = 0, quietParams_ = 0;  // serial 0: not known
    const AnimatorState* quietState_ = nullptr;
    double quietUntil_ = 0;
};

class AnimatorSystem {
public:
    AnimatorSystem();
    ~AnimatorSystem();
    static AnimatorSystem* Current();
    void Register(Animator* a);
    void Unregister(Animator* a);
    // Advances every active animator by the scaled delta and fires animation events.
    void Update(float dt);
    size_t count() const;

private:
    std::vector<Animator*> animators_;
    bool updating_ = false;
    bool holes_ = false;
};

}  // namespace platform
