/*
 * Fills the profile strip from the player record and the device region, and makes its settings
 * button open the settings popup.
 */
#include "ui/UIProfile.h"

#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "progression/UserData.h"
#include "pvp/LeaderboardDatas.h"
#include "ui/AudioManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

// Any argument may be null; that part is skipped and the others are still filled.
void UIProfile::ShowProfile(Text* name, Text* region, Image* flag) {
    if (name) name->text = UserData::Cache()->playerName;
    if (region) region->text = LeaderboardDatas::GetAndroidRegionDisplayName();
    if (flag) {
        SpritePtr sprite = SpriteManager::GetSpriteFlagCountry(LeaderboardDatas::GetAndroidRegionCode());
        flag->sprite = sprite;
        // No flag: the image shows nothing rather than a white box.
        flag->SetEnabled(sprite != nullptr);
    }
}

void UIProfile::SetView() { ShowProfile(playerNameTxt.get(), regionNameTxt.get(), regionFlagImg.get()); }

void UIProfile::Start() {
    SetView();
    if (Button* b = settingButton.get())
        b->onClick.AddListener([] {
            AudioManager::PlayClick();
            // The host is looked up at tap time, so it needn't exist when Start runs; without one,
            // the tap only plays the click.
            if (UIMainMenuManager* host = UIMainMenuManager::I()) host->ShowPopupSetting();
        });
}
