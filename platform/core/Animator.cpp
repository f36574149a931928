#include "platform/core/Animator.h"

#include <algorithm>

namespace platform {
namespace {
AnimatorSystem* g_system = nullptr;
}

AnimatorSystem::AnimatorSystem() { g_system = this; }
AnimatorSystem::~AnimatorSystem() {
    if (g_system == this) g_system = nullptr;
}
AnimatorSystem* AnimatorSystem::Current() { return g_system; }
void AnimatorSystem::Register(Animator* a) { animators_.push_back(a); }
void AnimatorSystem::Unregister(Animator* a) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end());
}
void AnimatorSystem::Update(float) {}

}  // namespace platform
