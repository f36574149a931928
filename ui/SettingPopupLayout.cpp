// The settings popup's layout (reference canvas 1080 x 1920): a dimmed screen, a rounded
// panel with the title and close button, the profile box with the rename button, the
// three switch rows, and the player-name dialog over it all.
#include <string>

#include "platform/core/Scene.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/InputField.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "ui/SettingBtn.h"
#include "ui/SettingPopup.h"

using namespace platform;

namespace {

// The alpha of 0.7 lets the screen behind show through at 30 %.
const Color DIM{0.03f, 0.04f, 0.08f, 0.7f};
const Color BOX{0.11f, 0.14f, 0.24f, 1.f};
const Color MUTED{0.72f, 0.76f, 0.86f, 1.f};
const Color CLOSE{0.92f, 0.28f, 0.25f, 1.f};
const Color NEUTRAL{0.42f, 0.47f, 0.58f, 1.f};

// Makes a one-line label: with wrapping off and best fit on, a text too wide for its box, such as
// a long player name, shrinks instead of breaking, but not below 36.
Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, Color color, glm::vec2 at,
            glm::vec2 box, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UI::CreateText(name, parent, text, size, color, at, box);
    t->alignment = align;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 36.f;
    return t;
}

Image* Dim(Transform* parent) {
    Image* dim = UI::CreateImage("Dim", parent, DIM);
    dim->rectTransform()->Stretch();
    return dim;  // a ray-cast target: the screen behind takes no touches
}

// The icon scales with the button: a size of 130 gives an icon of 71.5. It takes no ray casts, so
// a tap on it reaches the button beneath.
Button* IconButton(const std::string& name, Transform* parent, Color color, IconKind icon, glm::vec2 at, float size) {
    Button* b = UI::CreateButton(name, parent, "", color, at, {size, size});
    Image* i = UI::CreateImage("Icon", &b->transform(), Colors::white, SpriteFactory::Icon(icon), {0.f, 6.f},
                               {size * 0.55f, size * 0.55f});
    i->raycastTarget = false;
    return b;
}

// One row: the setting's name on the left, its switch on the right.
SettingBtn* SwitchRow(const std::string& name, Transform* panel, const std::string& title, float y) {
    // Positions inside the row count from its centre. The title's box spans -370 to 70 and the
    // track 105 to 375, which keeps both within the row's half width of 400.
    RectTransform* row = UI::CreateRect(name, panel, {0.f, y}, {800.f, 150.f});
    Image* rowBg = UI::CreateImage("RowBG", &row->transform(), BOX, SpriteFactory::RoundedRect(32), {0, 0}, {800.f, 150.f});
    rowBg->raycastTarget = false;
    Label("Title", &row->transform(), title, 56.f, Colors::white, {-150.f, 0.f}, {440.f, 100.f}, TextAnchor::MiddleLeft)->outline = true;

    Image* track = UI::CreateImage("Switch", &row->transform(), Colors::white, SpriteFactory::RoundedRect(55), {240.f, 0.f}, {270.f, 120.f});
    // The button sits on the track's own object, so the whole track is the tap area, not just the
    // knob.
    auto* button = track->gameObject()->AddComponent<Button>();
    button->targetGraphic = track;
    button->pressedOffset = {0.f, -4.f};
    // SettingBtn reuses the size of these x offsets and sets only their sign. At 55 the label
    // covers -125 to 15 and at 70 the knob covers 20 to 120, so they don't overlap in either state
    // and stay inside the track's half width of 135.
    Text* status = Label("Status", &track->transform(), SettingBtn::ON_TEXT, 44.f, Colors::white, {-55.f, 0.f}, {140.f, 90.f});
    status->outline = true;
    Image* knob = UI::CreateImage("Knob", &track->transform(), Colors::white, SpriteFactory::Circle(), {70.f, 0.f}, {100.f, 100.f});
    knob->raycastTarget = false;

    auto* toggle = row->gameObject()->AddComponent<SettingBtn>();
    toggle->btnRec = track->rectTransform();
    toggle->statusTxt = status;
    toggle->onOffGO = knob->rectTransform();
    toggle->changeStatusBtn = button;
    toggle->track = track;
    return toggle;
}

// Builds the object tree and fills the popup's references as it goes. The root carries the
// SettingPopup component, while everything visible hangs under Content, so the visuals can be
// switched off without touching the component's object.
GameObject* BuildSettingPopup(Transform* parent) {
    RectTransform* root = UI::CreateRect("SettingPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject()->AddComponent<SettingPopup>();

    RectTransform* content = UI::CreateRect("Content", &root->transform());
    content->Stretch();
    popup->popup = content->gameObject();
    popup->popAlpha = content->gameObject()->AddComponent<CanvasGroup>();
    Dim(&content->transform());

    Image* panel = UI::CreatePanel("Panel", &content->transform(), UIStyle::panel, {0.f, 40.f}, {900.f, 1100.f});
    popup->transBG = &panel->transform();
    Transform* p = &panel->transform();
    Label("Title", p, "SETTINGS", 80.f, Colors::white, {0.f, 455.f}, {600.f, 120.f})->outline = true;
    popup->closeButton = IconButton("CloseButton", p, CLOSE, IconKind::Cross, {365.f, 475.f}, 130.f);

    // Profile: flag, name and region, and the rename button.
    Image* box = UI::CreateImage("Profile", p, BOX, SpriteFactory::RoundedRect(32), {0.f, 225.f}, {800.f, 270.f});
    box->raycastTarget = false;
    Transform* b = &box->transform();
    // Created without a sprite: SetView passes this image and the two empty labels below to
    // UIProfile::ShowProfile.
    Image* flag = UI::CreateImage("Flag", b, Colors::white, nullptr, {-290.f, 45.f}, {150.f, 100.f});
    flag->raycastTarget = false;
    popup->regionFlagImg = flag;
    popup->playerNameTxt = Label("PlayerName", b, "", 60.f, Colors::white, {90.f, 75.f}, {560.f, 90.f}, TextAnchor::MiddleLeft);
    popup->playerNameTxt->outline = true;
    popup->regionNameTxt = Label("RegionName", b, "", 40.f, MUTED, {90.f, 10.f}, {560.f, 60.f}, TextAnchor::MiddleLeft);
    popup->changeNameButton = UI::CreateButton("ChangeNameButton", b, "RENAME", UIStyle::go, {200.f, -75.f}, {340.f, 110.f}, 48.f);

    // The rows are 150 high and 185 apart, which leaves gaps of 35. The last one ends at -460,
    // above the panel's lower edge at -550.
    popup->musicToggle = SwitchRow("Music", p, "MUSIC", -15.f);
    popup->soundToggle = SwitchRow("Sound", p, "SOUND", -200.f);
    popup->vibrationToggle = SwitchRow("Vibration", p, "VIBRATION", -385.f);

    // The player-name dialog, over the panel.
    RectTransform* dialog = UI::CreateRect("NameDialog", &content->transform());
    dialog->Stretch();
    // The group sits on the dialog's root so that closing fades the dim and the box together,
    // while the scale tween touches the box alone and the dim keeps covering the screen.
    popup->inputNameAlpha = dialog->gameObject()->AddComponent<CanvasGroup>();
    // This second dim lies over the settings panel and keeps touches from its buttons while the
    // dialog is open.
    Dim(&dialog->transform());
    Image* dbox = UI::CreatePanel("Box", &dialog->transform(), UIStyle::panel, {0.f, 260.f}, {880.f, 640.f});
    popup->inputNamePopupContent = &dbox->transform();
    Transform* d = &dbox->transform();
    Label("Title", d, "YOUR NAME", 68.f, Colors::white, {0.f, 220.f}, {700.f, 100.f})->outline = true;
    // The placeholder text here is only a start value; ShowPopupChangeName replaces it with the
    // current name on opening.
    InputField* field = UI::CreateInputField("NameInput", d, "Type a name", {0.f, 70.f}, {720.f, 130.f});
    field->characterLimit = SettingPopup::NAME_CHARACTER_LIMIT;
    popup->nameInput = field;
    Label("Hint", d, "Up to " + std::to_string(SettingPopup::NAME_CHARACTER_LIMIT) + " characters", 36.f, MUTED, {0.f, -40.f},
          {700.f, 60.f});
    popup->cancelChangeNameBtn = UI::CreateButton("CancelButton", d, "CANCEL", NEUTRAL, {-190.f, -190.f}, {340.f, 130.f});
    popup->confirmChangeNameBtn = UI::CreateButton("ConfirmButton", d, "CONFIRM", UIStyle::go, {190.f, -190.f}, {340.f, 130.f});
    dialog->gameObject()->SetActive(false);

    // Only Content starts inactive; the root with the popup component stays active.
    content->gameObject()->SetActive(false);
    return root->gameObject();
}

}  // namespace

// Hands over the builder function itself; nothing is built by this call's own arguments.
PopupTemplate<SettingPopup> SettingPopup::Template() { return PopupTemplate<SettingPopup>::Of(Prefab{"SettingPopup", BuildSettingPopup}); }
