#include "platform/services/desktop/ConsentFormOverlay.h"

#include "platform/core/Scene.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"

namespace platform {

ConsentFormOverlay* ConsentFormOverlay::Show(std::function<void(bool)> done) {
    Canvas* canvas = Canvas::Create("ConsentFormOverlay", SORTING_ORDER);
    Transform* root = &canvas->transform();
    auto* self = canvas->gameObject()->AddComponent<ConsentFormOverlay>();
    self->done_ = std::move(done);

    UI::CreateImage("Backdrop", root, Color{0.03f, 0.04f, 0.07f, 0.8f})->rectTransform()->Stretch();
    Image* panel = UI::CreatePanel("Form", root, UIStyle::panelLight, {0, 0}, {940, 1240});
    Transform* p = &panel->transform();
    UI::CreateImage("Shield", p, UIStyle::gem, SpriteFactory::Circle(128), {0, 470}, {150, 150});
    UI::CreateText("Title", p, "Your privacy", 72, UIStyle::textDark, {0, 330}, {840, 110});
    UI::CreateText("Body", p,
                   "We and our ad partners use data from this device, such as an advertising identifier, "
                   "to show ads that fit your interests and to measure how they perform.\n\n"
                   "Agree to allow personalised ads. Decline to see ads that do not use your data. "
                   "Videos stay optional either way, and you can change your choice in the settings.",
                   40, UIStyle::textDark, {0, 20}, {820, 480});
    self->agreeButton = UI::CreateButton("Agree", p, "Agree", UIStyle::go, {0, -340}, {640, 150}, 56);
    self->declineButton = UI::CreateButton("Decline", p, "Decline", Color{0.55f, 0.58f, 0.64f, 1}, {0, -515}, {640, 130}, 48);
    Ref<ConsentFormOverlay> ref(self);
    self->agreeButton->onClick.AddListener([ref] { if (ref) ref->Answer(true); });
    self->declineButton->onClick.AddListener([ref] { if (ref) ref->Answer(false); });
    return self;
}

void ConsentFormOverlay::Answer(bool agreed) {
    if (!done_) return;
    auto done = std::move(done_);
    done_ = nullptr;
    Destroy(gameObject());
    done(agreed);
}

}  // namespace platform
