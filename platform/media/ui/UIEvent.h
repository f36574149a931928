#pragma once
// UI events (button clicks, value changes) are the engine's multicast callback lists.
#include "platform/core/Event.h"

namespace platform {

template <class... Args>
using UIEvent = Event<Args...>;

}  // namespace platform
