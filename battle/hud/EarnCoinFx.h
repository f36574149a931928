#pragma once
// Flying coins (or gems) of a counter: each coin image jumps from its resting place to its
// waypoint, then to the counter, in 0.5 s per leg, and hides on arrival. A new Play
// finishes the flights still under way and starts them all again.
//
// The coins are UI elements anchored at the centre of their common parent; the waypoints
// and the target may sit anywhere on the canvas (their pivots are where the coins fly).
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace platform {
class RectTransform;
}

class EarnCoinFx : public platform::Component {
public:
    static constexpr float ANIM_TIME = 0.5f;

    platform::Ref<platform::RectTransform> target;                // where the coins fly to
    std::vector<platform::Ref<platform::RectTransform>> arrPoint;    // one waypoint per coin
    std::vector<platform::Ref<platform::RectTransform>> coinImages;  // the coins (hidden at rest)
    std::vector<glm::vec2> arrStartPos;                           // filled on the first Play
    std::vector<platform::TweenPtr> tweens;                       // one flight per coin

    void Play();
};
