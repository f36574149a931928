#pragma once
// The settings popup: three switches (vibration, sound, music) that store the player's
// settings and drive the volumes, the profile (name, region, flag) and the player-name dialog.
//
// The name field takes up to NAME_CHARACTER_LIMIT characters (code points, so any script
// counts alike), no control characters; the text is saved exactly as typed, spaces
// included. The dialog opens with an empty field that shows the current name greyed;
// an empty field confirms nothing.
#include "platform/core/Object.h"
#include "platform/core/Tween.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

namespace platform {
class Button;
class Image;
class InputField;
class Text;
}  // namespace platform
class SettingBtn;

class SettingPopup : public PopupSingleton<SettingPopup> {
public:
    static constexpr int NAME_CHARACTER_LIMIT = 16;
    static constexpr float NAME_DIALOG_TIME = 0.3f;
    static constexpr const char* NAME_CHANGED = "Name Changed";

    platform::Ref<SettingBtn> vibrationToggle, soundToggle, musicToggle;
    platform::Ref<platform::Text> playerNameTxt, regionNameTxt;
    platform::Ref<platform::Image> regionFlagImg;
    platform::Ref<platform::CanvasGroup> inputNameAlpha;  // its object is the dialog's root
    platform::Transform* inputNamePopupContent = nullptr;  // the dialog's box
    platform::Ref<platform::InputField> nameInput;
    platform::Ref<platform::Button> confirmChangeNameBtn;
    // Buttons the prefab wires (and the bot presses).
    platform::Ref<platform::Button> closeButton, changeNameButton, cancelChangeNameBtn;

    void ShowPopupChangeName();
    void HidePopupChangeName();
    void ConfirmChangeName();
    void ActiveConfirmChangeNameBtn();
    void CancelChangeName();

    // True while the name dialog is shown (also while it closes).
    bool IsNameDialogOpen() const;

    void Start() override;

    // The popup's layout, built in code.
    static PopupTemplate<SettingPopup> Template();

protected:
    void LoadData() override;

private:
    void SetView();
    void ChangeVibrate();
    void ChangeSound();
    void ChangeMusic();
};
