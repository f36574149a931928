#pragma once
// The game's own yes / no consent popup for ads. Its answer is kept in the preferences
// under "ADS_GDPRP" (0 or absent: not asked yet, 1: agreed, 2: declined) and passed to the
// rewarded-video service, after which the ad manager is (re)initialised.
//
// At scene start the popup shows itself while the answer is 0; otherwise it stays hidden
// and hands the stored answer to the service. It must start after AdsManager (build it
// after the service pieces), so the stored answer is the last word on consent.
#include "ui/PopupSingleton.h"

class UIMainMenuManager;
namespace platform {
class Button;
}

class GDPRPopup : public PopupSingleton<GDPRPopup> {
public:
    static constexpr const char* PREF_KEY = "ADS_GDPRP";
    static constexpr int NOT_ASKED = 0, AGREED = 1, DECLINED = 2;

    platform::Button* yesButton = nullptr;
    platform::Button* noButton = nullptr;

    void YesClick();
    void NoClick();

    void Start() override;

protected:
    void LoadData() override {}

private:
    void Answer(int value);
};

// Builds the popup under the host's popup anchor (hidden until its start decides).
GDPRPopup* BuildGDPRPopup(UIMainMenuManager* host);
