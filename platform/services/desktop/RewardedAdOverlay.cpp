#include "platform/services/desktop/RewardedAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"

namespace platform {

namespace {
// Rounds up, so 4.2 seconds left shows 5 and the text reaches 0 only when no time is left.
// Negative values are held at 0.
std::string CountdownText(float left) {
    int s = static_cast<int>(std::ceil(std::max(0.f, left)));
    return "Reward in " + std::to_string(s);
}
}  // namespace

RewardedAdOverlay* RewardedAdOverlay::Show(const CatalogAd& ad, float seconds, bool personalised,
                                           std::function<void(bool)> done) {
    Canvas* canvas = Canvas::Create("RewardedAdOverlay", SORTING_ORDER);
    Transform* root = &canvas->transform();
    auto* self = canvas->gameObject()->AddComponent<RewardedAdOverlay>();
    // The lower bound keeps Update from dividing by zero when a caller passes no length.
    self->duration = std::max(0.1f, seconds);
    self->done_ = std::move(done);

    // The backdrop takes every touch, so nothing under the video reacts.
    Image* backdrop = UI::CreateImage("Backdrop", root, Color{0.04f, 0.05f, 0.08f, 0.97f});
    backdrop->rectTransform()->Stretch();

    // The ad card: the advertised app's colour, its name and line, a playing "video" disc.
    Image* card = UI::CreatePanel("AdCard", root, ad.color, {0, 40}, {900, 1180});
    Transform* c = &card->transform();
    self->pulse = UI::CreateImage("Video", c, Color{1, 1, 1, 0.22f}, SpriteFactory::Circle(256), {0, 200}, {420, 420});
    UI::CreateImage("Play", c, Color{1, 1, 1, 0.9f}, SpriteFactory::Circle(128), {0, 200}, {150, 150});
    Text* headline = UI::CreateText("Headline", c, ad.headline, 76, Colors::white, {0, -120}, {840, 110});
    headline->outline = true;
    headline->wrap = false;
    headline->bestFit = true;
    UI::CreateText("Tagline", c, ad.tagline, 46, Color{1, 1, 1, 0.92f}, {0, -250}, {840, 80});
    UI::CreateText("Sponsor", c, "Ad · " + ad.network + (personalised ? "" : " · not personalised"), 36,
                   Color{1, 1, 1, 0.8f}, {0, -480}, {820, 60});

    // Countdown at the top left, close button at the top right, progress along the bottom.
    RectTransform* top = UI::CreateRect("TopBar", root);
    top->Place({0.5f, 1.f}, {0, -200}, {1080, 140}, {0.5f, 0.5f});
    self->countdown = UI::CreateText("Countdown", &top->transform(), CountdownText(self->duration), 52, Colors::white,
                                     {-230, 0}, {560, 120});
    self->countdown->outline = true;
    self->closeButton = UI::CreateButton("Close", &top->transform(), "X", UIStyle::warning, {420, 0}, {130, 130}, 60);
    // The listener tests a Ref before use instead of holding the bare self pointer.
    Ref<RewardedAdOverlay> ref(self);
    self->closeButton->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });

    RectTransform* bar = UI::CreateRect("ProgressBar", root);
    bar->Place({0.5f, 0.f}, {0, 240}, {900, 36}, {0.5f, 0.5f});
    UI::CreateImage("Track", &bar->transform(), Color{1, 1, 1, 0.2f})->rectTransform()->Stretch();
    self->progress = UI::CreateImage("Fill", &bar->transform(), UIStyle::gold);
    self->progress->rectTransform()->Stretch();
    self->progress->type = Image::Type::Filled;
    self->progress->fillMethod = Image::FillMethod::Horizontal;
    // Starts empty; Update fills it from the elapsed time.
    self->progress->fillAmount = 0.f;
    return self;
}

void RewardedAdOverlay::Update() {
    // After the end the component may still be updated; without this test it would go on animating
    // a finished ad.
    if (!done_) return;
    if (!paused) elapsed += Time::unscaledDeltaTime();
    // At 1.25 of 5 seconds the bar is a quarter full and the countdown, with 3.75 left, shows 4.
    // The clamp covers the last frame, which usually overshoots.
    float t = std::clamp(elapsed / duration, 0.f, 1.f);
    if (progress) progress->fillAmount = t;
    if (countdown) countdown->text = CountdownText(duration - elapsed);
    if (pulse) {
        // The disc swings between 0.92 and 1.08 of its size about once a second. It follows
        // elapsed, so it stands still while paused.
        float s = 1.f + 0.08f * std::sin(elapsed * 6.f);
        pulse->transform().SetLocalScale({s, s, 1.f});
    }
    if (elapsed >= duration) Finish(true);
}

void RewardedAdOverlay::Close() { Finish(false); }

// The callback is moved to a local and done_ cleared before Destroy, so OnDestroy finds nothing to
// call and cannot report a second result. After Destroy only the local is used, as this object may
// no longer be relied on. A late Close returns at the first line.
void RewardedAdOverlay::Finish(bool rewarded) {
    if (!done_) return;
    auto done = std::move(done_);
    done_ = nullptr;
    Destroy(gameObject());
    done(rewarded);
}

void RewardedAdOverlay::OnDestroy() {
    // Torn down with its scene mid-video: the video ends without the reward.
    if (done_) {
        auto done = std::move(done_);
        // Cleared explicitly, because a moved-from std::function is not guaranteed to be empty,
        // and before the call, so a callback that leads back here finds nothing left to run.
        done_ = nullptr;
        done(false);
    }
}

}  // namespace platform
