// The settings popup on the game scene, driven by taps and typing: the switches persist and
// drive the volumes, the name dialog saves a new name that survives a restart, and the
// main screen's profile strip follows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/GameScene.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/UIManager.h"
#include "foundation/LocalData.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/media/Audio.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/InputField.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "progression/SettingData.h"
#include "progression/UserData.h"
#include "tests/ui/PopupFixture.h"
#include "ui/LoadingManager.h"
#include "ui/SettingBtn.h"
#include "ui/SettingPopup.h"
#include "ui/UIMainMenuManager.h"
#include "ui/UIProfile.h"

using namespace platform;

namespace {

// Plays the settings popup through injected taps, text and key presses, then checks the widgets,
// the stored settings, the sound volumes and the profile strip. Set-up picks a data folder and a
// locale before the game starts. Starting again on the same folder stands for a restart, so values
// seen afterwards must have come from storage. Popup pointers belong to one run and are fetched
// again after a restart.
class SettingPopupTest : public PopupFixture {
protected:
    void SetUp() override {
        UseDataFolder("settings_popup");
        Device::SetLocaleOverride("de_DE.UTF-8");
        Start();
    }
    void TearDown() override {
        PopupFixture::TearDown();
        Device::SetLocaleOverride("");
    }

    // A fresh run of the game on the same data folder (a restart).
    void Start() { StartGame(3); }

    // The whole text arrives in a single frame, and the field must have focus by then, so the name
    // dialog helper has to run first.
    void Type(const std::string& text) {
        Input::InjectText(text);
        engine->Frame();
    }
    void Backspaces(int n) {
        for (int i = 0; i < n; ++i) {
            // Press and release fall in separate frames, so every round is a full key press and
            // removes one character; n presses take 2n frames.
            Input::InjectKeyDown(KeyCode::Backspace);
            engine->Frame();
            Input::InjectKeyUp(KeyCode::Backspace);
            engine->Frame();
        }
    }
    SettingPopup* OpenSettings() {
        Tap(UIProfile::I()->settingButton.get());
        engine->StepSeconds(0.3);
        // The pointer is valid for the current run only; after a restart this has to be called
        // again.
        return SettingPopup::I();
    }
    // Opens the name dialog (an empty field showing the current name greyed, confirm off) and
    // taps the field to type.
    void OpenNameDialog(SettingPopup* s) {
        Tap(s->changeNameButton.get());
        engine->StepSeconds(0.35);
        EXPECT_TRUE(s->nameInput->text().empty());
        // The current name sits in the placeholder and not in the field, so typing starts from
        // nothing and need not delete the old name first.
        EXPECT_EQ(dynamic_cast<Text*>(s->nameInput->placeholder)->text, UserData::Cache()->playerName);
        EXPECT_TRUE(s->nameInput->placeholder->enabled());
        EXPECT_FALSE(s->confirmChangeNameBtn->IsInteractable()) << "nothing changed yet";
        Tap(s->nameInput.get());
        EXPECT_TRUE(s->nameInput->isFocused());
    }

};

TEST_F(SettingPopupTest, OpensFromTheMainScreenWithTheStoredSwitchesAndTheDialogClosed) {
    // The search has to include inactive objects, since the overlay it looks for is hidden.
    auto* loading = FindObjectOfType<LoadingManager>(true);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->popup->activeInHierarchy()) << "the loading overlay is never visible";

    // The two switches are stored with opposite values before the popup opens, so a popup that
    // showed one fixed state would fail on one of them.
    SettingData::SetMusicEnable(false);
    SettingData::SetVibrationEnable(true);
    SettingPopup* s = OpenSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->popup->activeSelf());
    EXPECT_TRUE(UIMainMenuManager::I()->HasPopActive());
    EXPECT_FALSE(s->musicToggle->isOn());
    EXPECT_EQ(s->musicToggle->statusTxt->text, "OFF");
    EXPECT_LT(s->musicToggle->onOffGO->anchoredPosition.x, 0.f) << "off: the knob stands left";
    // The label stands on the side the knob leaves free, so its x has the opposite sign.
    EXPECT_GT(s->musicToggle->statusTxt->rectTransform()->anchoredPosition.x, 0.f);
    EXPECT_TRUE(s->vibrationToggle->isOn());
    EXPECT_EQ(s->vibrationToggle->statusTxt->text, "ON");
    EXPECT_GT(s->vibrationToggle->onOffGO->anchoredPosition.x, 0.f);
    EXPECT_FALSE(s->IsNameDialogOpen());
    EXPECT_EQ(s->regionNameTxt->text, Device::CountryDisplayName());
    ASSERT_NE(s->regionFlagImg->sprite, nullptr);

    // The open dialog covers the popup: a tap on the close button behind it does nothing.
    Tap(s->changeNameButton.get());
    EXPECT_TRUE(s->IsNameDialogOpen());
    Tap(s->closeButton.get());
    EXPECT_TRUE(s->popup->activeSelf());
    // Closed with the dialog open and opened again: the dialog is closed.
    s->HidePopup();
    // The popup was hidden by a direct call because the open dialog keeps taps from reaching the
    // close button.
    engine->StepSeconds(0.3);
    EXPECT_FALSE(s->popup->activeSelf());
    EXPECT_FALSE(UIMainMenuManager::I()->HasPopActive());
    // The same popup object is used again, so an open dialog would still be there if opening or
    // closing did not reset it.
    EXPECT_EQ(OpenSettings(), s);
    EXPECT_FALSE(s->IsNameDialogOpen());
}

TEST_F(SettingPopupTest, SwitchTapsPersistAndDriveTheirVolumesAfterTheirClick) {
    SettingPopup* s = OpenSettings();
    // Full volume at the start is what makes the zeros below proof of the switch.
    ASSERT_EQ(SoundManager::GetVolume(SoundChannel::Interface), 1.f);

    const int clicksBefore = SoundManager::oneShotCount();
    Tap(s->soundToggle->changeStatusBtn.get());
    // The click must be started before the interface channel is silenced, otherwise the player
    // would get no answer to the tap.
    EXPECT_EQ(SoundManager::oneShotCount(), clicksBefore + 1) << "switching sound off still clicks once";
    EXPECT_FALSE(SettingData::SoundEnable());
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Effects), 0.f);
    // One switch drives two channels, effects and interface, while music has its own.
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Interface), 0.f);
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Music), 1.f);
    EXPECT_EQ(s->soundToggle->statusTxt->text, "OFF");

    Tap(s->musicToggle->changeStatusBtn.get());
    EXPECT_FALSE(SettingData::MusicEnable());
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Music), 0.f);
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Effects), 0.f) << "music leaves the effects alone";

    Tap(s->vibrationToggle->changeStatusBtn.get());
    EXPECT_FALSE(SettingData::VibrationEnable());

    // A restart reads them back: volumes from the stored settings, switches as stored.
    Start();
    // The volumes are read before the settings popup is opened, so start-up itself must apply the
    // stored switches.
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Music), 0.f);
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Interface), 0.f);
    // The old pointer belongs to the run that ended, so the popup is fetched anew before its
    // switches are read.
    s = OpenSettings();
    EXPECT_FALSE(s->soundToggle->isOn());
    EXPECT_FALSE(s->musicToggle->isOn());
    EXPECT_FALSE(s->vibrationToggle->isOn());
    Tap(s->soundToggle->changeStatusBtn.get());
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Effects), 1.f);
}

TEST_F(SettingPopupTest, TypedNamesWithAnyCharactersAreSavedExactlyAndSurviveARestart) {
    const std::string names[] = {
        "Zoë \"Ace\" \\o/",  // quotes and backslashes in the JSON record
        "東京の勇者",          // non-ASCII throughout
        "   ",               // spaces only are a name too
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SettingPopup* s = OpenSettings();
        OpenNameDialog(s);
        Type(name);
        EXPECT_TRUE(s->confirmChangeNameBtn->IsInteractable()) << "the text changed";
        // Capturing starts just before the tap, so the message found can only come from this
        // confirmation.
        LogCapture log;
        Tap(s->confirmChangeNameBtn.get());
        EXPECT_TRUE(log.Contains("Name Changed"));
        // The data, the strip and the popup are compared before another step is made here, so the
        // confirm handler must update them itself and not leave it to the closing animation.
        EXPECT_EQ(UserData::Cache()->playerName, name);
        EXPECT_EQ(UIProfile::I()->playerNameTxt->text, name) << "the strip follows at once";
        EXPECT_EQ(s->playerNameTxt->text, name);
        engine->StepSeconds(0.4);
        EXPECT_FALSE(s->IsNameDialogOpen());

        // The next name starts from this fresh run, with the name just saved as its placeholder.
        Start();
        EXPECT_EQ(UserData::Cache()->playerName, name);
        EXPECT_EQ(UIProfile::I()->playerNameTxt->text, name);
    }
}

TEST_F(SettingPopupTest, EmptyNameIsRefusedAndTheFieldStopsAtItsLimit) {
    const std::string before = UserData::Cache()->playerName;
    SettingPopup* s = OpenSettings();
    OpenNameDialog(s);
    ASSERT_TRUE(s->nameInput->text().empty());
    // Called directly because the confirm button is off while the field is empty; the method has
    // to refuse an empty name by itself.
    s->ConfirmChangeName();
    EXPECT_TRUE(s->IsNameDialogOpen()) << "an empty name leaves the dialog open";
    EXPECT_EQ(UserData::Cache()->playerName, before);

    Type("ÄÖÜäöüßàéîõçñ€ABCDEFG");  // 21 characters, most of them two or three bytes
    // The limit is 16 characters, not bytes: 13 two-byte letters, the three-byte euro sign, A and
    // B make 31 bytes. C to G are dropped.
    EXPECT_EQ(s->nameInput->text(), "ÄÖÜäöüßàéîõçñ€AB");
    Backspaces(3);  // whole characters go, never half of one
    // B, A and the euro sign are gone. Removing single bytes would have taken only B, A and a
    // third of the euro sign.
    EXPECT_EQ(s->nameInput->text(), "ÄÖÜäöüßàéîõçñ");
    Tap(s->cancelChangeNameBtn.get());
    engine->StepSeconds(0.4);
    EXPECT_FALSE(s->IsNameDialogOpen());
    EXPECT_EQ(UserData::Cache()->playerName, before) << "cancel saves nothing";
}

TEST_F(SettingPopupTest, RegionWithoutAFlagShowsNoFlag) {
    Device::SetLocaleOverride("en_QQ.UTF-8");
    // Set-up has already started a game with the German locale, so a second start is needed for
    // the new region to show.
    Start();
    Image* flag = UIProfile::I()->regionFlagImg.get();
    EXPECT_EQ(flag->sprite, nullptr);
    // The image is switched off as well as left without a sprite, while the region's name is still
    // shown in the popup below.
    EXPECT_FALSE(flag->enabled());
    SettingPopup* s = OpenSettings();
    EXPECT_FALSE(s->regionFlagImg->enabled());
    EXPECT_EQ(s->regionNameTxt->text, Device::CountryDisplayName());
}

}  // namespace
