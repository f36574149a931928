/*
 * Builds the booster shop popup and keeps its rows in step with the player's gems, level and
 * stock. Loading the popup runs RefreshBoosterView, which pairs rows with the booster bar by index
 * and gives each shown row its booster through SetView; an unlocked row then goes on to
 * RefreshView. Tapping a buy button goes to BoosterPurchase, and the row re-reads its state
 * afterwards instead of adjusting it by hand. The builder functions at the end create the objects
 * those methods fill, so the texts they set are placeholders.
 */
#include "ui/UIPopupShop.h"

#include <string>

#include "boosters/BoosterActiveManager.h"
#include "boosters/BoosterStock.h"
#include "foundation/Utils.h"
#include "platform/core/Scene.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "progression/BoosterPurchase.h"
#include "progression/UserData.h"
#include "ui/AudioManager.h"
#include "ui/RewardPopupKit.h"
#include "ui/SpriteManager.h"

using namespace platform;

namespace {

void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.get()) g->SetActive(active);
}

}  // namespace

// A null booster is stored too: the row keeps its old look, but refreshing and buying then do
// nothing, since each of them checks boosterSkill first.
void UIBoosterShopItem::SetView(std::shared_ptr<BoosterSkill> booster) {
    boosterSkill = std::move(booster);
    if (!boosterSkill) return;
    const BoosterType type = boosterSkill->type;
    if (Text* t = boosterNameTxt.get()) t->text = BoosterTypeName(type);
    if (SpriteManager* sprites = SpriteManager::I()) {
        if (Image* i = boosterIconImg.get()) i->sprite = sprites->GetBoosterIcon(type);
        if (Image* i = boosterBGIconImg.get()) i->sprite = sprites->GetBoosterBGIcon(type);
        if (Image* i = boosterBGImg.get()) i->sprite = sprites->GetBoosterBG(type);
    }
    // The player record is dereferenced unchecked, so it must exist before a row is given a
    // booster.
    locked_ = BoosterPurchase::IsLocked(*boosterSkill, *UserData::Cache());
    SetActive(lockGO, locked_);
    // The lock takes the name's and the button's places.
    if (Text* t = boosterNameTxt.get()) t->gameObject()->SetActive(!locked_);
    if (Button* b = buyBtn.get()) b->gameObject()->SetActive(!locked_);
    if (locked_) {
        if (Text* t = boosterUnlockRequiredTxt.get()) t->text = "Reach Lvl " + std::to_string(boosterSkill->levelUnlock);
        // The count sits outside the lock object, so it has to be hidden separately. The early
        // return skips RefreshView, which would show it again for a booster already owned.
        if (Text* t = boosterNumberTxt.get()) t->gameObject()->SetActive(false);
        SetActive(adsGO, false);
        return;
    }
    RefreshView();
}

void UIBoosterShopItem::RefreshView() {
    if (!boosterSkill) return;
    // This one result picks the icon, the price's visibility and the tap action, so what the
    // button shows and what it does can't disagree.
    offersVideo_ = BoosterPurchase::OffersVideo(*boosterSkill, *UserData::Cache());
    SetActive(adsGO, offersVideo_);
    if (Text* t = priceTxt.get()) {
        t->gameObject()->SetActive(!offersVideo_);
        t->text = std::to_string(boosterSkill->price);
    }
    if (Button* b = buyBtn.get()) {
        // RefreshView runs after every purchase, so without this the listeners would pile up and
        // one tap would buy several times.
        b->onClick.RemoveAllListeners();
        if (offersVideo_) b->onClick.AddListener([this] { BuyByAds(); });
        else b->onClick.AddListener([this] { BuyByCoin(); });
    }
    const int32_t owned = BoosterStock::Count(boosterSkill->type);
    if (Text* t = boosterNumberTxt.get()) {
        // Owning none hides the count instead of showing "X0"; owning 3 shows "X3".
        t->gameObject()->SetActive(owned > 0);
        t->text = "X" + std::to_string(owned);
    }
}

void UIBoosterShopItem::BuyByCoin() {
    AudioManager::PlayClick();
    if (!boosterSkill) return;
    // The outcome isn't checked here: RefreshView reads stock and offer again, which also turns
    // the button to the video offer if this purchase left the gems short.
    BoosterPurchase::BuyForGems(*boosterSkill);
    RefreshView();
}

void UIBoosterShopItem::BuyByAds() {
    AudioManager::PlayClick();
    if (!boosterSkill) return;
    // The video may finish after the row is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Ref<UIBoosterShopItem> self(this);
    BoosterPurchase::BuyForVideo(*boosterSkill, [self] {
        if (UIBoosterShopItem* item = self.get()) item->RefreshView();
    });
}

void UIBoosterShopItem::BuyBooster() {
    if (!boosterSkill) return;
    BoosterPurchase::Grant(boosterSkill->type);
    RefreshView();
}

void UIPopupShop::Start() {
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            AudioManager::PlayClick();
            HidePopup();
        });
}

// Only fills in the content; LoadData calls it, so each load picks up current gems, unlocks and
// counts.
void UIPopupShop::Show() { RefreshBoosterView(); }

void UIPopupShop::RefreshBoosterView() {
    if (Text* t = gemText.get()) t->text = Tessera::Utils::NumberToKMB(UserData::Cache()->Gem());
    BoosterActiveManager* bar = BoosterActiveManager::I();
    for (size_t i = 0; i < boosterUnits.size(); ++i) {
        UIBoosterShopItem* row = boosterUnits[i].get();
        if (!row) continue;
        // A row is hidden when there is no bar, the bar is shorter than the row list, or its slot
        // is null. With 2 boosters in the bar, rows 0 and 1 show and row 2 onwards are hidden.
        const bool shown = bar && i < bar->boosterSkills.size() && bar->boosterSkills[i];
        row->gameObject()->SetActive(shown);
        if (shown) row->SetView(bar->boosterSkills[i]);
    }
}

namespace {

using RewardPopupKit::BOX;

// Width and height of a row; the height also sets the spacing between rows in BuildShopPopup.
const glm::vec2 ROW{840.f, 230.f};

Text* RowText(const std::string& name, Transform* parent, const std::string& text, float size, Color color, glm::vec2 at,
              glm::vec2 box, TextAnchor align = TextAnchor::MiddleCenter) {
    // Text stays on one line, and best fit may shrink it to 24 to stay inside the box, so long
    // names don't wrap.
    Text* t = UI::CreateText(name, parent, text, size, color, at, box);
    t->alignment = align;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 24.f;
    t->outline = true;
    return t;
}

// For decoration only: with raycastTarget off, a picture lying on the buy button doesn't take its
// taps. Sprites passed as null are set later by SetView.
Image* Picture(const std::string& name, Transform* parent, Color color, SpritePtr sprite, glm::vec2 at, glm::vec2 size) {
    Image* i = UI::CreateImage(name, parent, color, std::move(sprite), at, size);
    i->raycastTarget = false;
    return i;
}

UIBoosterShopItem* BuildRow(Transform* parent, int index, glm::vec2 at) {
    RectTransform* rowRect = UI::CreateRect("Booster" + std::to_string(index + 1), parent, at, ROW);
    auto* row = rowRect->gameObject()->AddComponent<UIBoosterShopItem>();
    Transform* r = &rowRect->transform();
    Picture("Card", r, BOX, SpriteFactory::RoundedRect(36), {0.f, 0.f}, ROW);
    row->boosterBGImg = Picture("BoosterBG", r, Color(1.f, 1.f, 1.f, 0.35f), nullptr, {0.f, 0.f}, ROW - glm::vec2(24.f, 24.f));
    row->boosterBGIconImg = Picture("IconBG", r, Colors::white, nullptr, {-300.f, 0.f}, {180.f, 180.f});
    row->boosterIconImg = Picture("Icon", r, Colors::white, nullptr, {-300.f, 0.f}, {130.f, 130.f});
    row->boosterNumberTxt = RowText("Count", r, "X0", 40.f, Colors::white, {-235.f, -65.f}, {100.f, 56.f});
    row->boosterNameTxt = RowText("Name", r, "", 60.f, Colors::white, {-20.f, 0.f}, {300.f, 90.f}, TextAnchor::MiddleLeft);

    // No listener is attached here; RefreshView does that once the row has an unlocked booster.
    Button* buy = UI::CreateButton("BuyButton", r, "", UIStyle::go, {270.f, 0.f}, {250.f, 130.f});
    row->buyBtn = buy;
    Transform* b = &buy->transform();
    // The gem icon is the price text's child, so both hide together for the video offer.
    Text* price = RowText("PriceText", b, "0", 56.f, Colors::white, {34.f, 4.f}, {120.f, 80.f});
    // Placed relative to the price text: 34 - 96 puts it at x = -62 on the button, left of the
    // number.
    Picture("GemIcon", &price->transform(), Colors::white, SpriteFactory::Icon(IconKind::Gem), {-96.f, 0.f}, {70.f, 70.f});
    row->priceTxt = price;
    row->adsGO = Picture("VideoIcon", b, Colors::white, SpriteFactory::Icon(IconKind::Video), {0.f, 4.f}, {90.f, 90.f})
                     ->gameObject();

    // The lock covers the whole row and takes its taps.
    Image* lock = UI::CreateImage("Lock", r, Color(0.02f, 0.03f, 0.06f, 0.6f), SpriteFactory::RoundedRect(36), {0.f, 0.f}, ROW);
    // The lock icon and unlock text reuse the positions of the buy button (x 270) and the name (x
    // -20), which SetView hides while locked.
    Picture("LockIcon", &lock->transform(), Colors::white, SpriteFactory::Icon(IconKind::Lock), {270.f, 0.f}, {96.f, 96.f});
    row->boosterUnlockRequiredTxt = RowText("UnlockText", &lock->transform(), "Reach Lvl 1", 54.f, Colors::white,
                                            {-20.f, 0.f}, {300.f, 90.f}, TextAnchor::MiddleLeft);
    row->lockGO = lock->gameObject();
    return row;
}

GameObject* BuildShopPopup(Transform* parent) {
    using namespace RewardPopupKit;
    RectTransform* root = UI::CreateRect("UIPopupShop", parent);
    root->Stretch();
    auto* popup = root->gameObject()->AddComponent<UIPopupShop>();
    Transform* p = Frame(popup, root, "BOOSTERS", {940.f, 1100.f});
    Image* gems = UI::CreateImage("GemBox", p, BOX, SpriteFactory::RoundedRect(30), {0.f, 360.f}, {340.f, 110.f});
    gems->raycastTarget = false;
    Picture("GemIcon", &gems->transform(), Colors::white, SpriteFactory::Icon(IconKind::Gem), {-115.f, 0.f}, {76.f, 76.f});
    popup->gemText = RowText("Gems", &gems->transform(), "0", 52.f, UIStyle::gem, {40.f, 0.f}, {220.f, 80.f});
    // Rows step down by 230 + 30 = 260, so they sit at y = 170, -90, -350 and so on. The order
    // matters, as row i shows the bar's booster i.
    for (int i = 0; i < BOOSTER_TYPE_COUNT; ++i)
        popup->boosterUnits.emplace_back(BuildRow(p, i, {0.f, 170.f - static_cast<float>(i) * (ROW.y + 30.f)}));
    // Only the inner popup object starts inactive; the root that carries the component is left as
    // it is.
    popup->popup->SetActive(false);
    return root->gameObject();
}

}  // namespace

PopupTemplate<UIPopupShop> UIPopupShop::Template() {
    return PopupTemplate<UIPopupShop>::Of(Prefab{"UIPopupShop", BuildShopPopup});
}
