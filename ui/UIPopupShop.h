#pragma once
// The booster shop: one row per booster of the bar with its icon, name and owned count, and
// a buy button that shows the gem price, or a video icon when the gems are short (the
// booster is then bought by watching a rewarded video). A booster is locked, with
// "Reach Lvl N", below its unlock level. The rules are BoosterPurchase's (progression/).
#include <memory>
#include <vector>

#include "boosters/BoosterSkill.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/PopupSingleton.h"
#include "ui/PopupTemplate.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

// One booster row of the shop.
class UIBoosterShopItem : public platform::Component {
public:
    platform::Ref<platform::Text> boosterNameTxt, priceTxt, boosterUnlockRequiredTxt, boosterNumberTxt;
    platform::Ref<platform::Image> boosterIconImg, boosterBGIconImg, boosterBGImg;
    platform::Ref<platform::GameObject> lockGO, adsGO;
    platform::Ref<platform::Button> buyBtn;
    std::shared_ptr<BoosterSkill> boosterSkill;

    // Shows that booster: locked below its unlock level, otherwise its look and RefreshView.
    void SetView(std::shared_ptr<BoosterSkill> booster);
    // The price or the video offer (and the button's one action), and the owned count.
    void RefreshView();
    void BuyByCoin();
    void BuyByAds();
    // One booster granted (the video's reward).
    void BuyBooster();

    bool IsLocked() const { return locked_; }
    bool OffersVideo() const { return offersVideo_; }

private:
    bool locked_ = false;
    bool offersVideo_ = false;
};

class UIPopupShop : public PopupSingleton<UIPopupShop> {
public:
    std::vector<platform::Ref<UIBoosterShopItem>> boosterUnits;
    platform::Ref<platform::Text> gemText;  // the player's gems
    platform::Ref<platform::Button> closeButton;

    void Show();
    // Row i shows the bar's booster i (BoosterActiveManager::boosterSkills).
    void RefreshBoosterView();

    void Start() override;
    static PopupTemplate<UIPopupShop> Template();

protected:
    void LoadData() override { Show(); }
};
