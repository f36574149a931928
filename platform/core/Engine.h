#pragma once
// The engine: owns the scene and every per-frame system, and orders the frame
// in one place (Engine::Frame). Tests and tools drive it headless with a
// stepped clock; the game executable attaches a presenter (window + renderer).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Animator.h"
#include "platform/core/Physics.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace platform {

struct EngineOptions {
    bool headless = true;
    double frameStep = 1.0 / 60.0;  // the stepped clock's delta when no clock is given
    double maxDelta = 1.0 / 3.0;    // longer frames are clamped (a breakpoint, a stall)
    std::optional<uint64_t> seed;
    std::string dataDir;            // empty: the default data folder
    // Time each phase of the frame (FrameStats). Always on while a presenter is attached (the
    // developer overlay shows it); headless runs skip the clock reads unless asked.
    bool measurePhases = false;
};

// The window side of the frame: events in, pictures out.
class IPresenter {
public:
    virtual ~IPresenter() = default;
    virtual void PollEvents() = 0;             // into Input::Inject and Screen::Set
    virtual void Render(Scene& scene) = 0;     // 3D scene, screen-space UI, developer overlay
    virtual bool QuitRequested() const = 0;
    virtual void Pace(int /*targetFrameRate*/) {}  // sleeps to honour the target frame rate
};

enum class FramePhase { Input, Time, Fixed, Update, Routines, Tweens, Animators, LateUpdate, Render, EndOfFrame, Count };

struct FrameStats {
    std::array<double, static_cast<size_t>(FramePhase::Count)> phaseMs{};
    double totalMs = 0;
    int fixedSteps = 0;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {}, std::unique_ptr<IClock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine* Current();

    Scene& scene() { return *scene_; }
    RoutineRunner& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    AnimatorSystem& animators() { return *animators_; }
    const EngineOptions& options() const { return options_; }

    void SetPresenter(IPresenter* presenter) { presenter_ = presenter; }
    IPresenter* presenter() const { return presenter_; }

    // The scene builder creates the scene's objects in a fixed order; reload runs it again.
    void SetSceneBuilder(Scene::Builder builder) { builder_ = std::move(builder); }
    void BuildScene();
    // Takes effect at the end of the current frame: every object is destroyed (but those marked with
    // DontDestroyOnLoad) and the scene built again.
    void ReloadScene() { reloadRequested_ = true; }

    void Frame();
    void StepFrames(int frames);
    void StepSeconds(double seconds);
    // Steps frames until the predicate holds (checked after each frame); false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);

    // The stepped clock when the engine runs headless without a clock of its own; else null.
    SteppedClock* steppedClock() const { return stepped_; }
    const FrameStats& stats() const { return stats_; }
    bool quitRequested() const { return quit_; }
    void Quit() { quit_ = true; }

private:
    void AdvanceTime();
    void RunFixedSteps();

    EngineOptions options_;
    std::unique_ptr<IClock> clock_;
    SteppedClock* stepped_ = nullptr;
    // Order matters: the scene goes first on destruction so OnDestroy still finds the systems.
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AnimatorSystem> animators_;
    std::unique_ptr<Scene> scene_;
    IPresenter* presenter_ = nullptr;
    Scene::Builder builder_;
    bool reloadRequested_ = false;
    bool quit_ = false;
    double lastNow_ = 0;
    FrameStats stats_;
};

}  // namespace platform
