/*
 * Builds the campaign map screen in code and hands its pieces to a CampaignMapManager.
 * BuildCampaignMap lays out a full-screen panel with a background, a band for the level groups,
 * the progress strip and the buttons, and fills the manager's fields on the way. The groups and
 * the road are made later, when the buildGroups callback receives their count. Both take their
 * positions from GroupSpot, so the dots lead from group to group. Siblings made later are drawn on
 * top, which makes the order of creation part of the layout.
 */
#include "progression/CampaignMapBuild.h"

#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "battle/hud/BattleHudParts.h"
#include "battle/hud/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/media/Sprite.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "platform/media/ui/UITweens.h"
#include "progression/CampaignMapManager.h"
#include "progression/LevelGroup.h"
#include "ui/AudioManager.h"
#include "ui/SpriteArt.h"

using namespace platform;
using BattleHudParts::Outlined;

namespace {

// Reference layout (canvas 1080 wide). The groups fill the band between the HUD's top bar
// and the bottom block (level text, progress bar, buttons).
constexpr float TOP_RESERVED = 380.f;     // the counters, profile strip and feature buttons
constexpr float BOTTOM_RESERVED = 640.f;  // the bottom block
constexpr int COLUMNS = 4;
// Four columns take 3 * 254 + 240 = 1002 units with the group width, which fits the 1080 of the
// canvas.
constexpr float COLUMN_STEP = 254.f;
const glm::vec2 GROUP_SIZE{240.f, 164.f};
const glm::vec2 FRAME_SIZE{236.f, 160.f};
const glm::vec2 PICTURE_SIZE{220.f, 136.f};
constexpr float STATUS_SIZE = 78.f;
// Half of FRAME_SIZE.y, measured from the group's centre; change the two together.
constexpr float STATUS_Y = 80.f;          // the badge sits on the frame's top edge
constexpr float PROGRESS_Y = 420.f;
constexpr float PROGRESS_STEP = 150.f;
constexpr float STEP_SIZE = 104.f;
constexpr float LEVEL_TEXT_Y = 540.f;
constexpr float BUTTON_Y = 200.f;
const glm::vec2 PLAY_SIZE{560.f, 190.f};
const glm::vec2 PVP_SIZE{340.f, 190.f};
// Offsets from the canvas middle. PLAY reaches from -460 to 100 and PVP from 130 to 470, which
// leaves a gap of 30 between them.
constexpr float PLAY_X = -180.f, PVP_X = 300.f;

const Color FRAME_COLOR = HexColor(0xF7EED8);
const Color ROAD_COLOR = WithAlpha(HexColor(0xFFF4D6), 0.85f);
const Color PANEL_COLOR{0.10f, 0.12f, 0.20f, 0.72f};

// The picture's tint by group type: passed a little faded, current as drawn, locked dark.
const std::vector<Color> LEVEL_COLORS = {Color(0.80f, 0.82f, 0.86f, 1.f), Colors::white, Color(0.36f, 0.38f, 0.46f, 1.f)};
// Progress steps: done, current, ahead, the group's goal.
const std::vector<Color> STEP_COLORS = {UIStyle::go, UIStyle::gold, HexColor(0x5A6683), HexColor(0x9B59D0)};

// Where group `i` of `count` stands: a column offset and a height fraction of the band. The
// road winds: left to right on even rows, back on odd ones, from the bottom up.
struct Spot {
    // Canvas units from the band's vertical centre line.
    float x;
    float y;  // 0 bottom … 1 top of the band
};
Spot GroupSpot(int i, int count) {
    // At least one row, so that the division below never meets a zero.
    const int rows = std::max(1, (count + COLUMNS - 1) / COLUMNS);
    const int row = i / COLUMNS;
    int col = i % COLUMNS;
    if (row % 2 == 1) col = COLUMNS - 1 - col;
    return {(static_cast<float>(col) - (COLUMNS - 1) * 0.5f) * COLUMN_STEP,
            (static_cast<float>(row) + 0.5f) / static_cast<float>(rows)};
}

// The height fraction becomes the anchor and the column offset the position, so rows spread with
// the band's height while columns keep their fixed step.
void PlaceInBand(RectTransform* rt, Spot s, glm::vec2 size) { rt->Place({0.5f, s.y}, {s.x, 0.f}, size); }

// Shadow, frame and badge are siblings in drawing order. The picture and the level range are
// children of the frame, so they move and scale with mapBGGO, while the shadow and the badge do
// not.
LevelGroup* BuildGroup(Transform* band, int i, int count) {
    RectTransform* root = UI::CreateRect("LevelGroup" + std::to_string(i), band);
    PlaceInBand(root, GroupSpot(i, count), GROUP_SIZE);
    auto* group = root->gameObject()->AddComponent<LevelGroup>();
    group->mapID = i;
    group->levelColors = LEVEL_COLORS;
    Transform* r = &root->transform();

    // Sized for the frame at its lifted scale plus 24 units on each side, and hidden until it is
    // needed.
    Image* shadow = UI::CreateImage("MapShadow", r, Color(0.f, 0.f, 0.f, 0.55f), SpriteFactory::SoftShadowPanel(32, 24),
                                    {0.f, -14.f}, FRAME_SIZE * LevelGroup::LIFT_SCALE + glm::vec2(48.f));
    shadow->raycastTarget = false;
    shadow->gameObject()->SetActive(false);
    group->mapShadow = shadow->gameObject();

    Image* frame = UI::CreateImage("MapBG", r, FRAME_COLOR, SpriteFactory::RoundedButton(28, 10), {0.f, 0.f}, FRAME_SIZE);
    frame->raycastTarget = false;
    group->mapBGGO = frame->gameObject();
    // Four pictures repeat along the campaign: group 4 shows the same one as group 0.
    Image* picture = UI::CreateImage("MapImg", &frame->transform(), Colors::white,
                                     SpriteArt::MapPicture(i % 4), {0.f, 4.f}, PICTURE_SIZE);
    picture->raycastTarget = false;
    group->mapImg = picture;
    Image* pill = UI::CreateImage("LevelsPill", &frame->transform(), PANEL_COLOR, SpriteFactory::RoundedRect(24),
                                  {0.f, -46.f}, {156.f, 48.f});
    pill->raycastTarget = false;
    // Levels are shown counting from 1: with n levels per point, group 0 reads 1 to n and group 1
    // starts at n + 1.
    const int first = i * CampaignMapManager::LEVEL_AMOUNT_PER_POINT + 1;
    Text* levels = Outlined(UI::CreateText("Levels", &pill->transform(), std::to_string(first) + " - " +
                                           std::to_string(first + CampaignMapManager::LEVEL_AMOUNT_PER_POINT - 1),
                                           36.f, Colors::white, {0.f, 1.f}, {152.f, 46.f}),
                            TextAnchor::MiddleCenter);
    levels->raycastTarget = false;

    Image* status = UI::CreateImage("StatusImg", r, Colors::white, nullptr, {0.f, STATUS_Y}, glm::vec2(STATUS_SIZE));
    status->raycastTarget = false;
    group->statusImg = status;
    return group;
}

// Dots along the road from each group to the next, under the groups.
void BuildRoad(Transform* band, int count) {
    constexpr int DOTS = 5;
    // Stops one short of the last group, which has no successor; a count of 0 or 1 draws no road.
    for (int i = 0; i + 1 < count; ++i) {
        const Spot a = GroupSpot(i, count), b = GroupSpot(i + 1, count);
        for (int k = 1; k <= DOTS; ++k) {
            // Runs from 1/6 to 5/6, so no dot falls on the centre of either group.
            const float t = static_cast<float>(k) / (DOTS + 1);
            Image* dot = UI::CreateImage("RoadDot", band, ROAD_COLOR, SpriteFactory::Circle(), {0.f, 0.f}, {22.f, 22.f});
            dot->raycastTarget = false;
            PlaceInBand(dot->rectTransform(), {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, {22.f, 22.f});
        }
    }
}

// The marker over the current group: an arrow bobbing above the point it is placed at.
RectTransform* BuildArrow(Transform* band) {
    // The holder is what gets placed, and only the arrow inside it is animated. A tween on the
    // holder itself would overwrite the height it was placed at.
    RectTransform* holder = UI::CreateRect("CurrentLevelArrow", band, {0.f, 0.f}, {10.f, 10.f});
    holder->Place({0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f});
    Image* arrow = UI::CreateImage("Arrow", &holder->transform(), Colors::white, SpriteArt::MapArrow(), {0.f, 0.f},
                                   {84.f, 84.f});
    arrow->raycastTarget = false;
    // The pivot at the bottom edge makes the anchored y the gap below the arrow, which swings
    // between 22 and 44.
    arrow->rectTransform()->pivot = {0.5f, 0.f};
    arrow->rectTransform()->anchoredPosition = {0.f, 22.f};
    UITweens::AnchorPosY(arrow->rectTransform(), 44.f, 0.5f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine)->SetUpdate(true);
    return holder;
}

void BuildProgress(Transform* panel, CampaignMapManager& map) {
    // The distance between the centres of the first and last step: one gap fewer than there are
    // steps. The bar has this length, so the end steps sit on its ends.
    const float span = PROGRESS_STEP * (CampaignMapManager::PROGRESS_STEPS - 1);
    Image* block = UI::CreateImage("ProgressPanel", panel, PANEL_COLOR, SpriteFactory::RoundedRect(40));
    // Centred at (420 + 540) / 2 + 4 = 484, between the row of steps and the level text, so that
    // one panel backs both.
    block->rectTransform()->Place({0.5f, 0.f}, {0.f, (PROGRESS_Y + LEVEL_TEXT_Y) * 0.5f + 4.f}, {span + 200.f, 260.f});
    Image* bar = UI::CreateImage("ProgressBar", panel, HexColor(0x2A3047), SpriteFactory::RoundedRect(14));
    bar->rectTransform()->Place({0.5f, 0.f}, {0.f, PROGRESS_Y}, {span, 26.f});
    bar->raycastTarget = false;
    for (int i = 0; i < CampaignMapManager::PROGRESS_STEPS; ++i) {
        // Each step starts in the "ahead" colour; the manager receives the whole palette below, in
        // the order of STEP_COLORS.
        Image* step = UI::CreateImage("Step" + std::to_string(i), panel, STEP_COLORS[2], SpriteFactory::Circle());
        step->rectTransform()->Place({0.5f, 0.f}, {-span * 0.5f + PROGRESS_STEP * static_cast<float>(i), PROGRESS_Y},
                                     glm::vec2(STEP_SIZE));
        step->raycastTarget = false;
        Image* rim = UI::CreateImage("Rim", &step->transform(), Color(1.f, 1.f, 1.f, 0.85f), SpriteFactory::Ring(128, 10),
                                     {0.f, 0.f}, glm::vec2(STEP_SIZE));
        rim->raycastTarget = false;
        // The goal step carries a trophy and adds no entry to arrProgressBarText, while
        // arrProgressBarIcon gets an entry for every step. The same index therefore means the same
        // step in both lists only before the goal.
        if (i == CampaignMapManager::LEVEL_AMOUNT_PER_POINT) {
            Image* goal = UI::CreateImage("Goal", &step->transform(), Colors::white, SpriteFactory::Icon(IconKind::Trophy),
                                          {0.f, 2.f}, glm::vec2(STEP_SIZE * 0.62f));
            goal->raycastTarget = false;
        } else {
            Text* n = Outlined(UI::CreateText("Number", &step->transform(), "", 44.f, Colors::white, {0.f, 2.f},
                                              glm::vec2(STEP_SIZE * 0.8f, 56.f)),
                               TextAnchor::MiddleCenter);
            map.arrProgressBarText.emplace_back(n);
        }
        map.arrProgressBarIcon.emplace_back(step);
    }
    map.arrProgressBarColor = STEP_COLORS;

    Text* level = Outlined(UI::CreateText("LevelTxt", panel, "LEVEL 1/1", 64.f, Colors::white), TextAnchor::MiddleCenter);
    level->rectTransform()->Place({0.5f, 0.f}, {0.f, LEVEL_TEXT_Y}, {700.f, 84.f});
    level->outlineWidth = 5.f;
    map.levelTxt = level;
}

void BuildButtons(Transform* panel, CampaignMapManager& map) {
    // The listeners hold a Ref and look the manager up on each press, so a press after it is gone
    // does nothing.
    Ref<CampaignMapManager> self(&map);
    Button* play = UI::CreateButton("CampaignBtn", panel, "PLAY", UIStyle::go, {0.f, 0.f}, PLAY_SIZE, 84.f);
    play->rectTransform()->Place({0.5f, 0.f}, {PLAY_X, BUTTON_Y}, PLAY_SIZE);
    play->onClick.AddListener([self] {
        if (CampaignMapManager* m = self.get()) m->ClickCampaignBtn();
    });
    map.campaignBtn = play;

    Button* pvp = UI::CreateButton("PvpBtn", panel, "", Colors::white, {0.f, 0.f}, PVP_SIZE);
    pvp->rectTransform()->Place({0.5f, 0.f}, {PVP_X, BUTTON_Y}, PVP_SIZE);
    pvp->onClick.AddListener([self] {
        if (CampaignMapManager* m = self.get()) m->ClickPvpBtn();
    });
    // Icon, label and lock are separate children that take no raycasts, which leaves the press to
    // the button underneath.
    Transform* pt = &pvp->transform();
    Image* trophy = UI::CreateImage("Icon", pt, Colors::white, SpriteFactory::Icon(IconKind::Trophy), {-92.f, 8.f},
                                    {104.f, 104.f});
    trophy->raycastTarget = false;
    Text* label = Outlined(UI::CreateText("Label", pt, "PVP", 72.f, Colors::white, {56.f, 8.f}, {190.f, 90.f}),
                           TextAnchor::MiddleCenter);
    label->raycastTarget = false;
    // Offset (150, 79) from the button's centre, close to its upper right corner.
    Image* lock = UI::CreateImage("Lock", pt, Colors::white, SpriteFactory::Icon(IconKind::Lock),
                                  {PVP_SIZE.x * 0.5f - 20.f, PVP_SIZE.y * 0.5f - 16.f}, {84.f, 84.f});
    lock->raycastTarget = false;
    map.pvpBtn = pvp;
    map.pvpLockIcon = lock->gameObject();

    // Both hands are made after the buttons so that they are drawn over them.
    RectTransform* handPlay = BattleHudParts::PointingHand(panel, "TutorialHandCampaign");
    handPlay->Place({0.5f, 0.f}, {PLAY_X + 200.f, BUTTON_Y - 30.f}, {140.f, 140.f});
    map.tutorialHandCampaign = handPlay->gameObject();
    RectTransform* handPvp = BattleHudParts::PointingHand(panel, "TutorialHandPvp");
    handPvp->Place({0.5f, 0.f}, {PVP_X - 95.f, BUTTON_Y - 30.f}, {140.f, 140.f});
    map.tutorialHandPvp = handPvp->gameObject();
}

}  // namespace

CampaignMapManager* BuildCampaignMap(Canvas* canvas) {
    // A canvas, passed in or the main one, must exist by now: its transform is used at once.
    if (!canvas) canvas = Canvas::Main();
    GameObject* holder = CreateObject("CampaignMapManager", &canvas->transform());
    holder->AddComponent<RectTransform>()->Stretch();
    // Drawn before the HUD: the top bar's counters and buttons stay over the map.
    if (UIManager* hud = UIManager::I(); hud && hud->transform().parent() == &canvas->transform())
        holder->transform().SetSiblingIndex(hud->transform().GetSiblingIndex());
    auto* map = holder->AddComponent<CampaignMapManager>();

    // The manager sits on the holder and not on this panel, so switching the panel off leaves the
    // manager's own object active.
    RectTransform* panel = UI::CreateRect("CampaignMap", &holder->transform());
    panel->Stretch();
    map->map = panel;
    Transform* p = &panel->transform();
    // The background takes every press that is not a button's: nothing reaches the board.
    Image* bg = UI::CreateImage("Background", p, Colors::white,
                                SpriteFactory::VerticalGradient(HexColor(0x3D7FB8), HexColor(0x6BBF7A), 256));
    bg->rectTransform()->Stretch();

    // The groups come when the campaign's length is known (the levels load as the scene starts).
    RectTransform* band = UI::CreateRect("LevelGroups", p);
    // Insets of 640 below and 380 above: a canvas 1920 high leaves 900 for the rows.
    band->Stretch(0.f, BOTTOM_RESERVED, 0.f, TOP_RESERVED);
    // Road and groups get their own containers now, ahead of the arrow. Whatever fills them later
    // still lies in the right layer: dots under groups, arrow over both.
    RectTransform* road = UI::CreateRect("Road", &band->transform());
    road->Stretch();
    RectTransform* groups = UI::CreateRect("Groups", &band->transform());
    groups->Stretch();
    map->currentLevelArrow = BuildArrow(&band->transform());
    Ref<RectTransform> roadRef(road), groupsRef(groups);
    // Runs after this function has returned, hence the Refs; if either container is gone, nothing
    // is built.
    map->buildGroups = [roadRef, groupsRef](CampaignMapManager& m, int count) {
        if (!roadRef || !groupsRef) return;
        BuildRoad(&roadRef->transform(), count);
        // Appends without clearing, so a group's list index equals its mapID only when this runs
        // once on an empty list.
        for (int i = 0; i < count; ++i) m.levelGroups.emplace_back(BuildGroup(&groupsRef->transform(), i, count));
    };

    BuildProgress(p, *map);
    BuildButtons(p, *map);

    // Looks the manager up at the time of the call instead of capturing this one, so the hook does
    // not depend on the lifetime of the map built here.
    UIManager::screens.map = [] {
        AudioManager::PlayClick();
        if (CampaignMapManager* m = CampaignMapManager::I()) m->ShowCampignMap();
    };
    return map;
}
