#pragma once
// The desktop rewarded video as the player sees it: a full-screen overlay above every
// other canvas with an ad card, a countdown ("Reward in 5"), a progress bar and a close
// button. The video runs on unscaled time (a frozen game does not freeze it) and stops
// while the app is paused. It ends by itself with the reward when the countdown is over,
// or early without it through the close button.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/desktop/AdCatalog.h"

namespace platform {

class Image;
class Text;
class Button;

class RewardedAdOverlay : public Component {
public:
    static constexpr int SORTING_ORDER = 5000;

    // Builds the overlay on a canvas of its own; done(rewarded) runs once when it ends
    // (the overlay is then destroyed).
    static RewardedAdOverlay* Show(const CatalogAd& ad, float seconds, bool personalised,
                                   std::function<void(bool rewarded)> done);

    float duration = 5.f;
    float elapsed = 0.f;
    bool paused = false;
    Text* countdown = nullptr;
    Image* progress = nullptr;
    Button* closeButton = nullptr;
    Image* pulse = nullptr;

    // The close button's action: ends the video without the reward.
    void Close();
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool rewarded);
    std::function<void(bool)> done_;
};

}  // namespace platform
