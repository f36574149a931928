#pragma once
// Clips the element's children (drawing and ray casts) to its rect.
#include "platform/core/Component.h"

namespace platform {

class RectMask2D : public Component {};
// The same clipping (rectangular; the image's shape does not clip).
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace platform
