/*
 * Connects the settings popup's buttons to the stored settings, the audio and the player's name.
 * Start hooks up the buttons, and LoadData refreshes the view and puts the name dialog away. A
 * switch tap flips the value held in SettingData, and the switch is then redrawn from the result.
 * The name dialog goes from ShowPopupChangeName through typing, which unlocks the confirm button,
 * to ConfirmChangeName or CancelChangeName, and both end in HidePopupChangeName.
 */
#include "ui/SettingPopup.h"

#include "battle/hud/UIManager.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/InputField.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UITweens.h"
#include "progression/SettingData.h"
#include "progression/UserData.h"
#include "ui/AudioManager.h"
#include "ui/SettingBtn.h"
#include "ui/UIProfile.h"

using namespace platform;

// The listeners capture this, so the popup has to live as long as its buttons can fire.
void SettingPopup::Start() {
    if (vibrationToggle && vibrationToggle->changeStatusBtn)
        vibrationToggle->changeStatusBtn->onClick.AddListener([this] { ChangeVibrate(); });
    if (soundToggle && soundToggle->changeStatusBtn) soundToggle->changeStatusBtn->onClick.AddListener([this] { ChangeSound(); });
    if (musicToggle && musicToggle->changeStatusBtn) musicToggle->changeStatusBtn->onClick.AddListener([this] { ChangeMusic(); });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            AudioManager::PlayClick();
            HidePopup();
        });
    if (changeNameButton)
        changeNameButton->onClick.AddListener([this] {
            AudioManager::PlayClick();
            ShowPopupChangeName();
        });
    if (confirmChangeNameBtn)
        confirmChangeNameBtn->onClick.AddListener([this] {
            AudioManager::PlayClick();
            ConfirmChangeName();
        });
    if (cancelChangeNameBtn)
        cancelChangeNameBtn->onClick.AddListener([this] {
            AudioManager::PlayClick();
            CancelChangeName();
        });
    // The new text is ignored here: deleting back to an empty field also counts as a change and
    // leaves the confirm button enabled, so ConfirmChangeName does its own check.
    if (nameInput) nameInput->onValueChanged.AddListener([this](const std::string&) { ActiveConfirmChangeNameBtn(); });
}

void SettingPopup::LoadData() {
    SetView();
    if (inputNameAlpha) inputNameAlpha->gameObject()->SetActive(false);
}

void SettingPopup::SetView() {
    UIProfile::ShowProfile(playerNameTxt.get(), regionNameTxt.get(), regionFlagImg.get());
    if (vibrationToggle) vibrationToggle->SetStatus(SettingData::VibrationEnable());
    if (soundToggle) soundToggle->SetStatus(SettingData::SoundEnable());
    if (musicToggle) musicToggle->SetStatus(SettingData::MusicEnable());
}

void SettingPopup::ChangeVibrate() {
    AudioManager::PlayClick();
    // The new value is derived from the stored setting, not from the switch's isOn(), so the store
    // stays the single source and the switch only mirrors it.
    const bool on = !SettingData::VibrationEnable();
    SettingData::SetVibrationEnable(on);
    if (vibrationToggle) vibrationToggle->SetStatus(on);
}

void SettingPopup::ChangeSound() {
    AudioManager::PlayClick();  // before the change: switching sound off still clicks
    const bool on = !SettingData::SoundEnable();
    SettingData::SetSoundEnable(on);
    AudioManager::SetSound(on);
    if (soundToggle) soundToggle->SetStatus(on);
}

void SettingPopup::ChangeMusic() {
    AudioManager::PlayClick();
    const bool on = !SettingData::MusicEnable();
    SettingData::SetMusicEnable(on);
    AudioManager::SetMusic(on);
    if (musicToggle) musicToggle->SetStatus(on);
}

void SettingPopup::ShowPopupChangeName() {
    if (!inputNameAlpha) return;
    // Stops a close still in progress; its fade and its final SetActive(false) would otherwise
    // hide the dialog just reopened.
    Tweens::Kill(inputNameAlpha.get());
    if (inputNamePopupContent) Tweens::Kill(inputNamePopupContent);
    inputNameAlpha->gameObject()->SetActive(true);
    // The closing fade leaves alpha at 0, so it must be restored or the dialog would open
    // invisible.
    inputNameAlpha->alpha = 1.f;
    if (inputNamePopupContent) {
        inputNamePopupContent->SetLocalScale(glm::vec3(0.f));
        Tweens::Scale(inputNamePopupContent, 1.f, NAME_DIALOG_TIME)->SetEase(Ease::OutCubic)->SetUpdate(true);
    }
    if (InputField* field = nameInput.get()) {
        field->characterLimit = NAME_CHARACTER_LIMIT;
        // An empty field with the current name greyed in it; a tap on it starts typing (and
        // brings up an on-screen keyboard where there is one).
        field->DeactivateInputField();
        field->SetTextWithoutNotify("");
        if (auto* hint = dynamic_cast<Text*>(field->placeholder)) hint->text = UserData::Cache()->playerName;
    }
    // Stays locked until the first edit reaches ActiveConfirmChangeNameBtn.
    if (confirmChangeNameBtn) confirmChangeNameBtn->interactable = false;
}

void SettingPopup::ActiveConfirmChangeNameBtn() {
    if (confirmChangeNameBtn) confirmChangeNameBtn->interactable = true;
}

void SettingPopup::ConfirmChangeName() {
    // An empty name leaves the dialog open and saves nothing.
    if (!nameInput || nameInput->text().empty()) return;
    {
        // The block ends the life of user before the toast and the views below run.
        auto user = UserData::Load();
        user->playerName = nameInput->text();
        user->Save();
    }
    if (UIManager* ui = UIManager::I()) ui->ShowToastText(NAME_CHANGED);
    if (UIProfile* profile = UIProfile::I()) profile->SetView();
    SetView();
    HidePopupChangeName();
}

void SettingPopup::CancelChangeName() { HidePopupChangeName(); }

void SettingPopup::HidePopupChangeName() {
    if (!inputNameAlpha) return;
    if (nameInput) nameInput->DeactivateInputField();
    // The callbacks below keep this raw pointer, so the dialog object must outlive the tween.
    CanvasGroup* group = inputNameAlpha.get();
    // Without a box there is nothing to shrink, so the dialog disappears at once.
    if (!inputNamePopupContent) {
        group->gameObject()->SetActive(false);
        return;
    }
    Tweens::Kill(inputNamePopupContent);
    // The box shrinks while the whole group fades, both over 0.3 s. The object is deactivated only
    // when the shrink completes, which is why IsNameDialogOpen() still answers true during the
    // close.
    Tweens::Scale(inputNamePopupContent, 0.f, NAME_DIALOG_TIME)
        ->SetEase(Ease::OutCubic)
        ->SetUpdate(true)
        ->OnStart([group] { UITweens::Fade(group, 0.f, NAME_DIALOG_TIME)->SetEase(Ease::Linear)->SetUpdate(true); })
        ->OnComplete([group] { group->gameObject()->SetActive(false); });
}

bool SettingPopup::IsNameDialogOpen() const { return inputNameAlpha && inputNameAlpha->gameObject()->activeSelf(); }
