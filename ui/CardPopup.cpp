/*
 * Runs the unit card popup and builds its summon version. Opening it or pressing a tab goes
 * through OnBtnChooseClick, which switches the lists and highlights and refreshes each card of the
 * chosen kind against the best level owned. The builder creates the cards in level order, because
 * a card's index in its array is used as its unit level. SummonPopup adds the shop button and the
 * widgets for buying with gems, while the tab logic stays in CardPopup.
 */
#include "ui/CardPopup.h"

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "battle/MonsterResource.h"
#include "data/DataSheets.h"
#include "foundation/Utils.h"
#include "platform/core/Scene.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "progression/UserData.h"
#include "ui/AudioManager.h"
#include "ui/RewardPopupKit.h"
#include "ui/SummonCard.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

void CardPopup::Start() {
    if (tabWarrior) tabWarrior->onClick.AddListener([this] { BtnChooseWarrior(); });
    if (tabRanger) tabRanger->onClick.AddListener([this] { BtnChooseRanger(); });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            AudioManager::PlayClick();
            HidePopup();
        });
}

void CardPopup::Update() {
    // Polls the cached record each frame while the window is open, so gems spent or gained
    // elsewhere show up without a notification.
    if (Text* t = gemText.get(); t && popup && popup->activeSelf())
        t->text = Tessera::Utils::NumberToKMB(UserData::Cache()->Gem());
}

// Also called by LoadData, so loading the popup selects the warriors tab and plays the click
// sound.
void CardPopup::BtnChooseWarrior() { OnBtnChooseClick(arrWarriorCardItem, MonsterType::Melee); }
void CardPopup::BtnChooseRanger() { OnBtnChooseClick(arrRangeCardItem, MonsterType::Ranged); }

void CardPopup::OnBtnChooseClick(const std::vector<Ref<CardItem>>& cardItems, MonsterType type) {
    AudioManager::PlayClick();
    shownType_ = type;
    const bool melee = type == MonsterType::Melee;
    if (listWarrior) listWarrior->SetActive(melee);
    if (listRanger) listRanger->SetActive(!melee);
    if (highlightTabWarrior) highlightTabWarrior->SetActive(melee);
    if (highlightTabRanger) highlightTabRanger->SetActive(!melee);
    const int best = UserData::Cache()->GetMaxLevel(type);
    // The index is the unit level: with a best level of 2, cards 0 to 2 are unlocked and the rest
    // are silhouettes. As cache is true, a card loads its avatar and numbers only on its first
    // refresh.
    for (size_t i = 0; i < cardItems.size(); ++i)
        if (CardItem* card = cardItems[i].get()) card->SetUI(static_cast<int>(i), best, type, true);
    // Brings the gem count up to date together with the tab instead of on the next frame.
    Update();
}

void SummonPopup::Start() {
    // The base wires the tabs and the close button; without this call they would not respond.
    CardPopup::Start();
    if (shopButton) shopButton->onClick.AddListener([this] { ShowGemShop(); });
}

void SummonPopup::ShowGemShop() {
    AudioManager::PlayClick();
    // The shop is opened by the main menu manager; if the scene has none, the press only makes the
    // click sound.
    if (UIMainMenuManager* host = UIMainMenuManager::I()) host->ShowPopupShop();
}

namespace {

using RewardPopupKit::BOX;

const Color TAB{0.24f, 0.30f, 0.48f, 1.f};
const Color NEW_TAG{0.93f, 0.26f, 0.36f, 1.f};
const Color AVATAR_BACK{0.07f, 0.09f, 0.16f, 1.f};
const glm::vec2 CARD{220.f, 300.f};
constexpr int COLUMNS = 4;
constexpr float GAP = 16.f;

Text* Small(const std::string& name, Transform* parent, const std::string& text, float size, Color color, glm::vec2 at,
            glm::vec2 box, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UI::CreateText(name, parent, text, size, color, at, box);
    t->alignment = align;
    t->wrap = false;
    // Text too long for its box shrinks, down to size 20, instead of wrapping onto a second line.
    t->bestFit = true;
    t->minFontSize = 20.f;
    t->outline = true;
    return t;
}

Image* Icon(Transform* parent, IconKind kind, glm::vec2 at, float size) {
    Image* i = UI::CreateImage("Icon", parent, Colors::white, SpriteFactory::Icon(kind), at, {size, size});
    i->raycastTarget = false;
    return i;
}

// How many unit levels each list offers: the kind's models, else the sheet's rows.
int CardCount(MonsterType type) {
    GameManager* gm = GameManager::I();
    // The sheet's row count is used only when there is no manager, resource or template, or when
    // the template reports no levels.
    if (gm && gm->monsterResource)
        if (const UnitTemplate* t = gm->monsterResource->FindTemplate(type); t && t->levelCount > 0) return t->levelCount;
    return static_cast<int>(type == MonsterType::Ranged ? Ledgerline::RangedDataSheet::GetDictionary().Count()
                                                        : Ledgerline::MeleeDataSheet::GetDictionary().Count());
}

// A card: the whole card is its buy button; level, avatar, hit points and damage, price, "NEW".
SummonCard* BuildCard(Transform* parent, int level, glm::vec2 at) {
    // Object names and labels count from 1 while level counts from 0, so level 0 becomes "Card1"
    // and "Lv 1".
    Button* button = UI::CreateButton("Card" + std::to_string(level + 1), parent, "", BOX, at, CARD, 40.f);
    auto* card = button->gameObject()->AddComponent<SummonCard>();
    card->mainButton = button;
    Transform* c = &button->transform();
    Small("Level", c, "Lv " + std::to_string(level + 1), 38.f, Colors::white, {0.f, 118.f}, {200.f, 48.f});
    Image* back = UI::CreateImage("AvatarBack", c, AVATAR_BACK, SpriteFactory::RoundedRect(24), {0.f, 44.f}, {150.f, 104.f});
    back->raycastTarget = false;
    // Has no sprite yet; CardItem::Init sets it when the card is first refreshed.
    Image* avatar = UI::CreateImage("Avatar", c, Colors::white, nullptr, {0.f, 44.f}, {100.f, 100.f});
    avatar->raycastTarget = false;
    avatar->preserveAspect = true;
    card->imgAvatar = avatar;
    // Hit points over damage, each after its icon.
    Icon(c, IconKind::Heart, {-70.f, -28.f}, 36.f);
    // The "?" stays until SetUI finds the level unlocked and its numbers known.
    card->txtHP = Small("HP", c, "?", 36.f, Colors::white, {24.f, -28.f}, {140.f, 40.f}, TextAnchor::MiddleLeft);
    Icon(c, IconKind::Star, {-70.f, -68.f}, 36.f);
    card->txtDamage = Small("Damage", c, "?", 36.f, Colors::white, {24.f, -68.f}, {140.f, 40.f}, TextAnchor::MiddleLeft);
    Image* priceBar = UI::CreateImage("PriceBar", c, UIStyle::gem, SpriteFactory::RoundedRect(20), {0.f, -118.f}, {190.f, 50.f});
    priceBar->raycastTarget = false;
    Icon(&priceBar->transform(), IconKind::Gem, {-62.f, 0.f}, 44.f);
    card->priceBar = priceBar;
    card->txtPrice = Small("Price", &priceBar->transform(), "-", 38.f, Colors::white, {18.f, 0.f}, {120.f, 46.f});
    Image* tag = UI::CreateImage("NewTag", c, NEW_TAG, SpriteFactory::RoundedRect(18), {-84.f, 154.f}, {96.f, 44.f});
    tag->raycastTarget = false;
    // A child of the tag, so switching newTag on or off takes the text with it.
    Small("New", &tag->transform(), "NEW", 32.f, Colors::white, {0.f, 0.f}, {92.f, 40.f});
    card->newTag = tag->gameObject();
    tag->gameObject()->SetActive(false);
    return card;
}

// One list: its cards in rows of four, from level 1 at the top left.
GameObject* BuildList(const char* name, Transform* parent, MonsterType type, std::vector<Ref<CardItem>>& cards) {
    RectTransform* list = UI::CreateRect(name, parent, {0.f, -10.f}, {960.f, 960.f});
    const int count = CardCount(type);
    // Four cards and three gaps: 4 * 220 + 3 * 16 = 928, which fits the list's width of 960.
    const float width = COLUMNS * CARD.x + (COLUMNS - 1) * GAP;
    for (int i = 0; i < count; ++i) {
        // Centres the row on the list: the columns lie at -354, -118, 118 and 354.
        const float x = -width * 0.5f + CARD.x * 0.5f + static_cast<float>(i % COLUMNS) * (CARD.x + GAP);
        // Rows go down in steps of 316, with centres at 320, 4 and -312. The third row ends at
        // -462, near the list's lower edge at -480, so the area holds 12 cards; a larger count
        // would run below it.
        const float y = 470.f - CARD.y * 0.5f - static_cast<float>(i / COLUMNS) * (CARD.y + GAP);
        // Cards must be added in level order, since OnBtnChooseClick takes the position in this
        // array as the level.
        cards.emplace_back(BuildCard(&list->transform(), i, {x, y}));
    }
    return list->gameObject();
}

// A tab button with its highlight frame behind it.
Button* Tab(Transform* parent, const char* name, const std::string& label, glm::vec2 at, Ref<GameObject>& highlight) {
    // Created before the button and slightly larger (436 by 146 against 410 by 122), so it shows
    // as a border of 13 at the sides and 12 above and below.
    Image* frame = UI::CreateImage(std::string(name) + "Highlight", parent, UIStyle::gold, SpriteFactory::RoundedRect(36), at,
                                   {436.f, 146.f});
    frame->raycastTarget = false;
    highlight = frame->gameObject();
    return UI::CreateButton(name, parent, label, TAB, at, {410.f, 122.f}, 50.f);
}

GameObject* BuildSummonPopup(Transform* parent) {
    using namespace RewardPopupKit;
    RectTransform* root = UI::CreateRect("SummonPopup", parent);
    root->Stretch();
    auto* popup = root->gameObject()->AddComponent<SummonPopup>();
    Transform* p = Frame(popup, root, "SUMMON", {1000.f, 1500.f});

    popup->tabWarrior = Tab(p, "TabWarrior", "WARRIORS", {-220.f, 540.f}, popup->highlightTabWarrior);
    popup->tabRanger = Tab(p, "TabRanger", "RANGERS", {220.f, 540.f}, popup->highlightTabRanger);
    // Fills the card array as well as returning the list object; the array serves the refresh and
    // the object serves the tab switch.
    popup->listWarrior = BuildList("ListWarrior", p, MonsterType::Melee, popup->arrWarriorCardItem);
    popup->listRanger = BuildList("ListRanger", p, MonsterType::Ranged, popup->arrRangeCardItem);

    Image* gems = UI::CreateImage("GemBox", p, BOX, SpriteFactory::RoundedRect(30), {-250.f, -590.f}, {320.f, 110.f});
    gems->raycastTarget = false;
    Icon(&gems->transform(), IconKind::Gem, {-110.f, 0.f}, 76.f);
    popup->gemText = Small("Gems", &gems->transform(), "0", 52.f, UIStyle::gem, {40.f, 0.f}, {200.f, 80.f});
    popup->shopButton = IconLabelButton("ShopButton", p, "   BOOSTERS", UIStyle::go, IconKind::Star, {190.f, -590.f},
                                        {460.f, 130.f});
    popup->popup->SetActive(false);
    return root->gameObject();
}

}  // namespace

PopupTemplate<CardPopup> SummonPopup::Template() {
    // Builds a SummonPopup but hands it out as a CardPopup, the type its inherited singleton base
    // is made for.
    return PopupTemplate<CardPopup>::Of<SummonPopup>(Prefab{"SummonPopup", BuildSummonPopup});
}
