/*
 * Builds a consent form in code on a canvas of its own and reports the player's choice once. Show
 * creates the canvas, attaches this component to it, stores the callback and wires two buttons to
 * Answer. Answer takes the callback out, destroys the canvas object and then calls back with true
 * for agree or false for decline.
 */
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
    // The component sits on the canvas's own object, so Answer can remove the form by destroying
    // gameObject().
    auto* self = canvas->gameObject()->AddComponent<ConsentFormOverlay>();
    self->done_ = std::move(done);

    UI::CreateImage("Backdrop", root, Color{0.03f, 0.04f, 0.07f, 0.8f})->rectTransform()->Stretch();
    Image* panel = UI::CreatePanel("Form", root, UIStyle::panelLight, {0, 0}, {940, 1240});
    Transform* p = &panel->transform();
    // A padlock on a gem-coloured disc, drawn in code.
    UI::CreateImage("Badge", p, UIStyle::gem, SpriteFactory::Circle(128), {0, 470}, {160, 160});
    UI::CreateImage("Shackle", p, Colors::white, SpriteFactory::Ring(128, 22), {0, 492}, {76, 76});
    UI::CreateImage("Lock", p, Colors::white, SpriteFactory::RoundedRect(16), {0, 448}, {94, 68});
    UI::CreateImage("Keyhole", p, UIStyle::gem, SpriteFactory::Circle(64), {0, 451}, {20, 20});
    UI::CreateText("Title", p, "Your privacy", 72, UIStyle::textDark, {0, 330}, {840, 110});
    UI::CreateText("Body", p,
                   "We and our ad partners use data from this device, such as an advertising identifier, "
                   "to show ads that fit your interests and to measure how they perform.\n\n"
                   "Agree to allow personalised ads. Decline to see ads that do not use your data. "
                   "Videos stay optional either way, and you can change your choice in the settings.",
                   40, UIStyle::textDark, {0, 10}, {820, 520});
    self->agreeButton = UI::CreateButton("Agree", p, "Agree", UIStyle::go, {0, -355}, {640, 150}, 56);
    self->declineButton = UI::CreateButton("Decline", p, "Decline", Color{0.55f, 0.58f, 0.64f, 1}, {0, -525}, {640, 130}, 48);
    // The listeners hold a Ref and test it before use, instead of capturing the raw pointer.
    Ref<ConsentFormOverlay> ref(self);
    self->agreeButton->onClick.AddListener([ref] { if (ref) ref->Answer(true); });
    self->declineButton->onClick.AddListener([ref] { if (ref) ref->Answer(false); });
    return self;
}

void ConsentFormOverlay::Answer(bool agreed) {
    // An empty done_ means the form was already answered, so a second click, or one on the other
    // button, does nothing. A form shown with an empty callback would therefore never close.
    if (!done_) return;
    // Moved to a local so that the callback does not depend on this object once it is destroyed.
    auto done = std::move(done_);
    // A moved-from std::function has an unspecified value, so the check above needs this explicit
    // clearing.
    done_ = nullptr;
    Destroy(gameObject());
    // Called last, since the callback may run code that expects the form to be dismissed.
    done(agreed);
}

}  // namespace platform
