/*
 * Maps a progress value to an eased one by choosing a tweeny curve. Each curve runs from 0 to 1,
 * so the result is a fraction the caller can use to blend between its own start and end values.
 * There is no state: the same input gives the same output.
 */
#include "platform/core/Easing.h"

#include <algorithm>
#include <cstdint>  // tweeny needs it before its own headers
#include <tweeny/easing.h>

namespace platform {

float EvaluateEase(Ease ease, float p) {
    // Progress past either end is held there: 1.3 gives exactly 1 and -0.2 exactly 0, so a caller
    // that steps a little beyond the duration still lands on the end value.
    p = std::clamp(p, 0.f, 1.f);
    // Exact ends: some curves (the exponential ones) do not hit 0 and 1 by themselves.
    if (p <= 0.f) return 0.f;
    if (p >= 1.f) return 1.f;
    using namespace tweeny;
    // At p = 0.5 InQuad gives 0.25, OutQuad 0.75 and Linear 0.5. No default case, so a new Ease
    // value needs its own line here.
    switch (ease) {
        case Ease::Linear: return easing::linear.run(p, 0.f, 1.f);
        case Ease::InSine: return easing::sinusoidalIn.run(p, 0.f, 1.f);
        case Ease::OutSine: return easing::sinusoidalOut.run(p, 0.f, 1.f);
        case Ease::InOutSine: return easing::sinusoidalInOut.run(p, 0.f, 1.f);
        case Ease::InQuad: return easing::quadraticIn.run(p, 0.f, 1.f);
        case Ease::OutQuad: return easing::quadraticOut.run(p, 0.f, 1.f);
        case Ease::InOutQuad: return easing::quadraticInOut.run(p, 0.f, 1.f);
        case Ease::InCubic: return easing::cubicIn.run(p, 0.f, 1.f);
        case Ease::OutCubic: return easing::cubicOut.run(p, 0.f, 1.f);
        case Ease::InOutCubic: return easing::cubicInOut.run(p, 0.f, 1.f);
        case Ease::InQuart: return easing::quarticIn.run(p, 0.f, 1.f);
        case Ease::OutQuart: return easing::quarticOut.run(p, 0.f, 1.f);
        case Ease::InOutQuart: return easing::quarticInOut.run(p, 0.f, 1.f);
        case Ease::InQuint: return easing::quinticIn.run(p, 0.f, 1.f);
        case Ease::OutQuint: return easing::quinticOut.run(p, 0.f, 1.f);
        case Ease::InOutQuint: return easing::quinticInOut.run(p, 0.f, 1.f);
        case Ease::InExpo: return easing::exponentialIn.run(p, 0.f, 1.f);
        case Ease::OutExpo: return easing::exponentialOut.run(p, 0.f, 1.f);
        case Ease::InOutExpo: return easing::exponentialInOut.run(p, 0.f, 1.f);
        case Ease::InCirc: return easing::circularIn.run(p, 0.f, 1.f);
        case Ease::OutCirc: return easing::circularOut.run(p, 0.f, 1.f);
        case Ease::InOutCirc: return easing::circularInOut.run(p, 0.f, 1.f);
        case Ease::InElastic: return easing::elasticIn.run(p, 0.f, 1.f);
        case Ease::OutElastic: return easing::elasticOut.run(p, 0.f, 1.f);
        case Ease::InOutElastic: return easing::elasticInOut.run(p, 0.f, 1.f);
        // The Back and Elastic curves leave the 0 to 1 range on the way: InBack at 0.5 is about
        // -0.088. Only the input is clamped, so callers must cope with results below 0 or above 1.
        case Ease::InBack: return easing::backIn.run(p, 0.f, 1.f);
        case Ease::OutBack: return easing::backOut.run(p, 0.f, 1.f);
        case Ease::InOutBack: return easing::backInOut.run(p, 0.f, 1.f);
        case Ease::InBounce: return easing::bounceIn.run(p, 0.f, 1.f);
        case Ease::OutBounce: return easing::bounceOut.run(p, 0.f, 1.f);
        case Ease::InOutBounce: return easing::bounceInOut.run(p, 0.f, 1.f);
    }
    // Reached only by a value with no case above, which then moves linearly.
    return p;
}

}  // namespace platform
