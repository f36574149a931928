/*
 * Builds the battle screen's overlay in code and assembles the playable scene around it.
 * BuildBattleHud makes one full-screen object holding UIManager, then hands that component to the
 * part builders, which create widgets and store references to them in it, so UIManager is the
 * state the pieces share. BuildGroup instead returns its references as a struct, one for each unit
 * kind. Order matters: the top bar must exist before the flying coins, which aim at its counters.
 * BuildPlayableGameScene runs AddSquadPieces between the base scene and the boosters.
 */
#include "battle/hud/BattleHud.h"

#include <string>

#include "battle/GameScene.h"
#include "battle/Grabber.h"
#include "battle/PlayerSquad.h"
#include "boosters/BoosterBar.h"
#include "platform/core/Scene.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "battle/hud/BattleHudParts.h"
#include "battle/hud/BuyUnitButton.h"
#include "battle/hud/SaveNoticeBanner.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/RewardButtons.h"
#include "progression/CampaignMapBuild.h"
#include "ui/CheatPopup.h"
#include "ui/MainMenuBuild.h"

using namespace platform;

namespace {

// Reference-pixel layout of the bottom bar (canvas 1080 wide).
constexpr float BOT_HEIGHT = 470.f;
// With 390-wide buttons a group covers 135 to 525 from the middle: 10 clear of the fight button's
// edge at 125, and 15 inside the canvas edge at 540. Widening either button uses up these gaps.
constexpr float GROUP_X = 330.f;             // centre of each buy group from the middle
const glm::vec2 FIGHT_SIZE{250.f, 172.f};    // the fight button, between the buy groups
// Half of 300 is 150, which leaves 15 to the inner edge of the high-level buy buttons (330 - 165 =
// 165) in the same row.
const glm::vec2 LEVEL_SIZE{300.f, 84.f};     // the level label's pill, above the fight button
const glm::vec2 BUY_SIZE{390.f, 172.f};      // main buy / upgrade button
// A margin of 24 plus half the button's height of 172, so the button covers 24 to 196. The 86 here
// and in MAX_Y must follow BUY_SIZE.y.
constexpr float BUY_Y = 24.f + 86.f;         // its centre above the bottom edge
const glm::vec2 MAX_SIZE{330.f, 124.f};      // direct high-level buy
// Stacked above the main button, the pair stays below the board on a 9:16 screen.
constexpr float MAX_Y = BUY_Y + 86.f + 14.f + 62.f;

const Color MELEE_COLOR{0.94f, 0.47f, 0.22f, 1.f};
const Color RANGED_COLOR{0.36f, 0.50f, 0.96f, 1.f};
const Color MAX_COLOR{0.62f, 0.33f, 0.86f, 1.f};
const Color BADGE_COLOR{0.86f, 0.20f, 0.25f, 1.f};
using BattleHudParts::DARK;
using BattleHudParts::Outlined;

// The level-0 portrait of the kind sits on the main button; the HUD sets it at start.
UIManager::SpawnGroupUI BuildGroup(Transform* parent, MonsterType type, const std::string& kindLabel, Color color,
                                   float x) {
    // Collects the references UIManager needs to update this group later; the widgets themselves
    // belong to the object tree under `parent`.
    UIManager::SpawnGroupUI group;
    const std::string name = std::string(MonsterTypeName(type));

    // Main button.
    Button* buy = UI::CreateButton("Buy" + name, parent, "", color, {0, 0}, BUY_SIZE);
    // Anchored to the bar's bottom centre, so `x` counts from the middle: negative is left,
    // positive is right.
    buy->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {x, BUY_Y}, BUY_SIZE);
    Transform* bt = &buy->transform();
    // Added to the object that already has the Button, because BuyUnitButton::Awake looks for it
    // there to bind the click.
    auto* bub = buy->gameObject()->AddComponent<BuyUnitButton>();
    bub->type = type;
    bub->background = buy->GetComponent<Image>();
    // Keeps the sprite the button was created with; SetUI puts it back on each refresh.
    bub->baseBackground = bub->background->sprite;

    Image* avatarBack = UI::CreateImage("AvatarBack", bt, Color(1.f, 1.f, 1.f, 0.25f), SpriteFactory::Circle(),
                                        {-BUY_SIZE.x * 0.5f + 84.f, 4.f}, {136.f, 136.f});
    // Decorations over the button take no raycasts, so a tap on them still reaches the button
    // below.
    avatarBack->raycastTarget = false;
    Image* avatar = UI::CreateImage("Avatar", bt, Colors::white, nullptr, {-BUY_SIZE.x * 0.5f + 84.f, 10.f},
                                    {156.f, 156.f});
    avatar->raycastTarget = false;
    avatar->preserveAspect = true;
    group.buyAvatar = avatar;

    Text* kind = Outlined(UI::CreateText("Kind", bt, kindLabel, 40.f, Colors::white, {48.f, 40.f}, {200.f, 52.f}),
                          TextAnchor::MiddleCenter);
    (void)kind;
    Image* coin = UI::CreateImage("CoinIcon", bt, Colors::white, SpriteFactory::Icon(IconKind::Coin),
                                  {-12.f, -26.f}, {66.f, 66.f});
    coin->raycastTarget = false;
    bub->coinIcon = coin;
    // The "200" is only a placeholder until SetUI writes the real price.
    bub->costText = Outlined(UI::CreateText("Cost", bt, "200", 60.f, Colors::white, {95.f, -26.f}, {150.f, 68.f}),
                             TextAnchor::MiddleLeft);

    // Centred at (-155, 82) on a button whose corner is at (-195, 86), so the badge sticks out 6
    // to the left and 26 above.
    Image* badge = UI::CreateImage("Badge", bt, BADGE_COLOR, SpriteFactory::RoundedRect(28),
                                   {-BUY_SIZE.x * 0.5f + 40.f, BUY_SIZE.y * 0.5f - 4.f}, {92.f, 60.f});
    badge->raycastTarget = false;
    bub->number = Outlined(UI::CreateText("Number", &badge->transform(), "+1", 40.f, Colors::white, {0, 2}, {90.f, 56.f}),
                           TextAnchor::MiddleCenter);

    Image* up = UI::CreateImage("UpgradeIcon", bt, UIStyle::go, SpriteFactory::Circle(),
                                {BUY_SIZE.x * 0.5f - 14.f, BUY_SIZE.y * 0.5f - 14.f}, {78.f, 78.f});
    up->raycastTarget = false;
    Image* arrow = UI::CreateImage("Arrow", &up->transform(), Colors::white, SpriteFactory::Icon(IconKind::Arrow),
                                   {0, 0}, {54.f, 54.f});
    arrow->raycastTarget = false;
    // Hidden from the start, its arrow with it as a child; SetUI shows it when the click would
    // upgrade instead of buy.
    up->gameObject()->SetActive(false);
    bub->upgradeIcon = up;
    group.buyBtn = bub;

    // Direct high-level buy, above the main button.
    Button* max = UI::CreateButton("BuyMax" + name, parent, "", MAX_COLOR, {0, 0}, MAX_SIZE);
    // Shares the main button's x, and MAX_Y works out to 272, so it covers 210 to 334 and leaves
    // 14 above the main button.
    max->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {x, MAX_Y}, MAX_SIZE);
    Transform* mt = &max->transform();
    Image* maxAvatar = UI::CreateImage("Avatar", mt, Colors::white, nullptr, {-MAX_SIZE.x * 0.5f + 62.f, 10.f},
                                       {116.f, 116.f});
    maxAvatar->raycastTarget = false;
    maxAvatar->preserveAspect = true;
    Image* levelBadge = UI::CreateImage("LevelBadge", mt, UIStyle::gold, SpriteFactory::Circle(),
                                        {-MAX_SIZE.x * 0.5f + 24.f, MAX_SIZE.y * 0.5f - 20.f}, {64.f, 64.f});
    levelBadge->raycastTarget = false;
    // A child of the badge, so the number moves and hides with it; it stays empty until a level is
    // written.
    group.buyMaxLevel = Outlined(UI::CreateText("Level", &levelBadge->transform(), "", 40.f, Colors::white, {0, 1},
                                                {60.f, 56.f}),
                                 TextAnchor::MiddleCenter);
    Image* maxCoin = UI::CreateImage("CoinIcon", mt, Colors::white, SpriteFactory::Icon(IconKind::Coin),
                                     {0.f, 0.f}, {56.f, 56.f});
    maxCoin->raycastTarget = false;
    Text* maxCost = Outlined(UI::CreateText("Cost", mt, "", 48.f, Colors::white, {100.f, 0.f}, {140.f, 64.f}),
                             TextAnchor::MiddleLeft);
    // Starts hidden with empty cost and level and no portrait, so nothing unfinished shows before
    // the group is filled in.
    max->gameObject()->SetActive(false);
    group.buyMaxButton = max;
    group.buyMaxCost = maxCost;
    group.buyMaxAvatar = maxAvatar;
    return group;
}

// The bottom bar's middle column: the fight button, the level label and the boss button.
void BuildMiddleColumn(Transform* campaign, UIManager& ui) {
    // The pill and the boss button hang under the campaign container too, so hiding that container
    // hides the whole column.
    Transform* bot = campaign;
    Button* fight = UI::CreateButton("StartFightBtn", campaign, "FIGHT", UIStyle::go, {0, 0}, FIGHT_SIZE, 60.f);
    fight->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {0.f, BUY_Y}, FIGHT_SIZE);
    UIManager* self = &ui;
    // Captures a plain pointer, which holds because the button sits below the UIManager's own
    // object in the tree.
    fight->onClick.AddListener([self] { self->StartFight(); });
    ui.startFightBtn = fight;

    Image* pill = UI::CreateImage("LevelPill", bot, DARK, SpriteFactory::RoundedRect(40));
    pill->rectTransform()->Place({0.5f, 0.f}, {0.f, MAX_Y}, LEVEL_SIZE);
    pill->raycastTarget = false;
    Text* level = Outlined(UI::CreateText("LevelText", &pill->transform(), "LEVEL 1/1", 44.f), TextAnchor::MiddleCenter);
    // The insets leave the text a box of 256 by 72 inside the 300 by 84 pill, and Outlined shrinks
    // longer text to fit it.
    level->rectTransform()->Stretch(22.f, 6.f, 22.f, 6.f);
    level->raycastTarget = false;
    ui.levelText = level;

    RectTransform* boss = UI::CreateRect("ShowBossButtonContainer", bot);
    // Centred at 402 and 130 high, it reaches 467, just under the bar's height of 470.
    boss->Place({0.5f, 0.f}, {0.f, MAX_Y + 130.f}, {170.f, 130.f});
    ui.showBossButtonContainer = boss->gameObject();
    Button* bossBtn = UI::CreateButton("ShowBossButton", &boss->transform(), "BOSS", UIStyle::warning, {0, 0},
                                       {170.f, 120.f}, 44.f);
    bossBtn->onClick.AddListener([self] { self->ShowBossPopup(); });
    // Only the button is switched off; its container stays active, so showing the boss button
    // needs the button itself activated.
    bossBtn->gameObject()->SetActive(false);
    ui.showBossButton = bossBtn;
}

}  // namespace

UIManager* BuildBattleHud(Canvas* canvas) {
    if (!canvas) canvas = Canvas::Create("HUD Canvas", 0);
    Transform* root = &canvas->transform();

    GameObject* hud = CreateObject("UIManager", root);
    hud->AddComponent<RectTransform>()->Stretch();
    // Must exist before the builders below run, since they write their references straight into
    // it.
    auto* ui = hud->AddComponent<UIManager>();
    Transform* h = &hud->transform();
    // The camera's change for a fight: up and back a little, looking a little further down,
    // so the whole board shows once the bottom bar has gone.
    ui->camOffsetPos = {0.f, 0.9f, -0.7f};
    ui->camOffsetRot = {3.f, 0.f, 0.f};
    ui->camOffsetRotPvp = {3.f, 0.f, 0.f};

    BattleHudParts::BuildTopBar(h, *ui);
    BattleHudParts::BuildModeBars(h, *ui);

    // Bottom bar: the campaign's buy groups and fight button, the level label; versus mode's contents.
    RectTransform* bot = UI::CreateRect("Bot", h);
    // Anchored along the bottom edge with a width delta of 0, the bar follows the canvas width and
    // has a fixed height of BOT_HEIGHT.
    bot->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    bot->pivot = {0.5f, 0.f};
    bot->anchoredPosition = {0.f, 0.f};
    bot->sizeDelta = {0.f, BOT_HEIGHT};
    ui->bot = bot->gameObject();
    RectTransform* campaign = UI::CreateRect("CampaignBotUI", &bot->transform());
    campaign->Stretch();
    ui->campaignBotUI = campaign->gameObject();
    // The array is indexed by the MonsterType value, so each group must be stored under the same
    // kind it is built with.
    ui->spawnGroupUIs[static_cast<size_t>(MonsterType::Melee)] =
        BuildGroup(&campaign->transform(), MonsterType::Melee, "MELEE", MELEE_COLOR, -GROUP_X);
    ui->spawnGroupUIs[static_cast<size_t>(MonsterType::Ranged)] =
        BuildGroup(&campaign->transform(), MonsterType::Ranged, "RANGED", RANGED_COLOR, GROUP_X);
    BuildMiddleColumn(&campaign->transform(), *ui);
    RectTransform* pvp = UI::CreateRect("PvpBotUI", &bot->transform());
    pvp->Stretch();
    // Both mode containers fill the same bar, so one has to be hidden; the screen starts with the
    // campaign's.
    pvp->gameObject()->SetActive(false);
    ui->pvpBotUI = pvp->gameObject();
    BattleHudParts::BuildPvpFightButton(&pvp->transform(), *ui);

    // Has to follow BuildTopBar: it reads coinContainer and gemContainer to find the icons the
    // coins fly to.
    BattleHudParts::BuildEarnFx(h, *ui);
    BattleHudParts::BuildHintsAndToast(h, *ui);
    return ui;
}

void AddSquadPieces(Scene& scene) {
    UsePlayerRecordForBattle();
    GameObject* grabberObj = scene.Create("Grabber");
    auto* grabber = grabberObj->AddComponent<Grabber>();
    grabber->cellCursor = Grabber::CreateCellCursor(nullptr);
    BuildBattleHud(Canvas::Main());
    BuildMainMenu(Canvas::Main());
    BuildCampaignMap(Canvas::Main());  // the screen between battles, under the HUD's top bar
    SaveNoticeBanner::Build(Canvas::Main());  // over the HUD and menus: a lost record or a failed save is told
}

// The HUD's empty BoosterActive container is built in AddSquadPieces, so it is in place when
// AddBoosterPieces runs.
void BuildPlayableGameScene(Scene& scene) {
    BuildGameScene(scene);
    AddSquadPieces(scene);
    AddBoosterPieces(scene);
    AddCheatPopup();  // removes itself unless a developer launch keeps it
}
