#pragma once
// Animation state machines driven once per frame (see AnimatorSystem::Update).
#include <vector>

namespace platform {

class Animator;

class AnimatorSystem {
public:
    AnimatorSystem();
    ~AnimatorSystem();
    static AnimatorSystem* Current();
    void Register(Animator* a);
    void Unregister(Animator* a);
    // Advances every active animator by the scaled delta and fires animation events.
    void Update(float dt);

private:
    std::vector<Animator*> animators_;
};

}  // namespace platform
