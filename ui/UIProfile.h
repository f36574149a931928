#pragma once
// The main screen's profile strip: the player's name, the device region's name and flag.
// The strip also holds the settings button beside it.
#include "foundation/Singleton.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

class UIProfile : public Tessera::Singleton<UIProfile> {
public:
    platform::Ref<platform::Text> playerNameTxt, regionNameTxt;
    platform::Ref<platform::Image> regionFlagImg;
    platform::Ref<platform::Button> settingButton;  // opens the settings popup

    // Name from the player record, region name and flag from the device.
    void SetView();
    void Start() override;

    // Shared with the settings popup, which shows the same three things.
    static void ShowProfile(platform::Text* name, platform::Text* region, platform::Image* flag);
};
