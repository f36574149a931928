#pragma once
// The app's pause state as the platform sees it: a window minimised or sent to the
// background pauses the app, restored or brought back resumes it. Listeners (the ad
// service, for one) hear each change once, on the main thread.
#include "platform/core/Event.h"

namespace platform {

class AppPause {
public:
    static bool Paused() { return paused_; }
    // Called by the presenter; listeners hear only real changes.
    static void Set(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        onChange.Invoke(paused);
    }
    static inline Event<bool> onChange;

private:
    static inline bool paused_ = false;
};

}  // namespace platform
