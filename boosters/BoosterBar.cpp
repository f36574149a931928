#include "boosters/BoosterBar.h"

#include <string>

#include "battle/BattleDev.h"
#include "battle/Effects.h"
#include "battle/GameManager.h"
#include "battle/hud/UIManager.h"
#include "boosters/BoosterActiveManager.h"
#include "boosters/BoosterEffects.h"
#include "boosters/BoosterFightFlow.h"
#include "boosters/BoosterIcons.h"
#include "boosters/UIBoosterItem.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"
#include "platform/media/ui/UITweens.h"

using namespace platform;

namespace {

// Showing the bar (UIManager::SetBoosterUI(true)) clears every cooldown and checks the tutorial.
class BoosterBarView : public Component {
public:
    void OnEnable() override {
        if (BoosterActiveManager* manager = BoosterActiveManager::I()) manager->ResetBoosterCooldown();
    }
};

// Where a bolt starts, seen from its landing point: above and beyond the far end of the
// board, just off the top of a 9:16 screen, so it streaks down across the picture.
const glm::vec3 BOLT_START_OFFSET{0.6f, 4.5f, 3.f};

const Color LOCK_SHADE{0.08f, 0.09f, 0.14f, 0.78f};

Text* Outlined(Text* t, float minSize = 36.f) {
    t->outline = true;
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = minSize;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

Image* Decor(const std::string& name, Transform* parent, Color color, SpritePtr sprite, glm::vec2 pos, glm::vec2 size) {
    Image* i = UI::CreateImage(name, parent, color, std::move(sprite), pos, size);
    i->raycastTarget = false;
    return i;
}

// The full-screen shade of the tutorial, with a line that says what to do. It takes every
// press, so nothing under it can be touched while the fight waits for the booster.
GameObject* BuildOverlay(Transform* canvasRoot) {
    Image* shade = UI::CreateImage("BoosterTutorialOverlay", canvasRoot, Color(0.02f, 0.03f, 0.08f, 0.72f));
    shade->rectTransform()->Stretch();
    shade->raycastTarget = true;
    Text* hint = Outlined(UI::CreateText("Hint", &shade->transform(), "TAP THE BOOSTER TO STRIKE!", 60.f,
                                         UIStyle::gold),
                          40.f);
    hint->rectTransform()->Place({0.5f, 0.f}, {0.f, BoosterBar::ITEM_Y + 330.f}, {1000.f, 100.f});
    hint->outlineWidth = 5.f;
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

}  // namespace

namespace BoosterBar {

UIBoosterItem* BuildItem(Transform* parent, float x) {
    const glm::vec2 size{ITEM_WIDTH, ITEM_HEIGHT};
    RectTransform* root = UI::CreateRect("BoosterItem", parent);
    root->Place({0.5f, 0.f}, {x, ITEM_Y}, size);
    auto* item = root->gameObject()->AddComponent<UIBoosterItem>();
    Transform* t = &root->transform();

    // A soft glow behind the face that breathes while the booster is usable.
    Image* shine = Decor("Shine", t, Color(1.f, 0.92f, 0.55f, 0.55f), SpriteFactory::RoundedRect(48), {0, -2},
                         size + glm::vec2(26.f, 26.f));
    UITweens::Fade(shine, 0.12f, 0.9f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine)->SetUpdate(true);
    item->shinyEffect = shine->gameObject();

    // The face is the button: the whole item is the touch target.
    Image* face = UI::CreateImage("Face", t, BoosterIcons::BoosterColor(BoosterType::Thunder),
                                  SpriteFactory::RoundedButton(36, 14), {0, 0}, size);
    auto* button = face->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    item->activeBtn = button;
    item->boosterBGImg = face;
    Transform* f = &face->transform();

    item->boosterIconBGImg = Decor("IconBG", f, Colors::white, nullptr, {0.f, 32.f}, {150.f, 150.f});
    item->boosterIconImg = Decor("Icon", f, Colors::white, nullptr, {0.f, 34.f}, {118.f, 118.f});
    item->boosterNameTxt = Outlined(UI::CreateText("Name", f, "", 44.f, Colors::white, {0.f, -84.f}, {260.f, 60.f}));

    // The cooldown sweep: a dark radial shade that unwinds clockwise from the top.
    Image* cooldown = Decor("Cooldown", f, Color(0.f, 0.f, 0.f, 0.62f), SpriteFactory::RoundedRect(36), {0, 0}, size);
    cooldown->type = Image::Type::Filled;
    cooldown->fillMethod = Image::FillMethod::Radial360;
    cooldown->fillOrigin = Image::RadialTop;
    cooldown->fillClockwise = true;
    cooldown->fillAmount = 0.f;
    item->boosterCooldownImg = cooldown;

    // Count "X{0}" at the top right in outlined white, or the video icon in its place.
    Text* count = Outlined(UI::CreateText("Count", t, "X0", 52.f, Colors::white,
                                          {ITEM_WIDTH * 0.5f - 50.f, ITEM_HEIGHT * 0.5f - 16.f}, {124.f, 70.f}),
                           40.f);
    count->outlineWidth = 5.f;
    item->boosterRemainingTxt = count;

    Image* ads = Decor("Ads", t, UIStyle::gold, SpriteFactory::RoundedRect(30),
                       {ITEM_WIDTH * 0.5f - 44.f, ITEM_HEIGHT * 0.5f - 14.f}, {118.f, 78.f});
    Decor("Video", &ads->transform(), Colors::white, SpriteFactory::Icon(IconKind::Video), {0, 0}, {64.f, 64.f});
    ads->gameObject()->SetActive(false);
    item->adsImg = ads->gameObject();

    // Lock: a shade over the whole item with the lock icon and the level to reach.
    Image* lock = UI::CreateImage("Locked", t, LOCK_SHADE, SpriteFactory::RoundedRect(36), {0, 0}, size);
    lock->raycastTarget = true;  // a locked booster takes the press and does nothing
    Decor("LockIcon", &lock->transform(), Colors::white, SpriteFactory::Icon(IconKind::Lock), {0.f, 36.f},
          {104.f, 104.f});
    Text* required = Outlined(UI::CreateText("Required", &lock->transform(), "", 40.f, Colors::white, {0.f, -72.f},
                                             {262.f, 60.f}));
    item->boosterUnlockRequiredTxt = required;
    lock->gameObject()->SetActive(false);
    item->boosterNotUnlockImg = lock->gameObject();

    // The tutorial's pointer, bobbing over the item on real time (the fight is frozen).
    Image* hand = Decor("TutoHand", t, Colors::white, BoosterIcons::TutorialPointer(),
                        {0.f, ITEM_HEIGHT * 0.5f + 90.f}, {130.f, 130.f});
    UITweens::AnchorPosY(hand->rectTransform(), ITEM_HEIGHT * 0.5f + 60.f, 0.45f)
        ->SetLoops(-1, LoopType::Yoyo)
        ->SetEase(Ease::InOutSine)
        ->SetUpdate(true);
    hand->gameObject()->SetActive(false);
    item->tutoHand = hand->gameObject();
    return item;
}

BoosterActiveManager* Build(Scene& scene, UIManager* ui) {
    BoosterEffects::FillBoosterFXSO(BoosterFXSO::Shared());

    GameObject* managerObj = scene.Create("BoosterActiveManager");
    auto* manager = managerObj->AddComponent<BoosterActiveManager>();
    manager->effectNukePos = {BOLT_START_OFFSET};
    manager->radiusNukeBooster = STRIKE_RADIUS;
    manager->nukeEffect = {PoolEffect(BoosterEffects::NukeImpactPrefab(true)),
                           PoolEffect(BoosterEffects::NukeImpactPrefab(false))};
    GameObject* bolts = scene.Create("NukeBolts");
    for (int i = 0; i < BOLT_COUNT; ++i)
        manager->nukeGOs.emplace_back(BoosterEffects::BuildBolt(&bolts->transform(), BOLT_START_OFFSET));

    Transform* hudRoot = ui ? &ui->transform() : nullptr;
    Canvas* canvas = Canvas::Main();
    if (!hudRoot && canvas) hudRoot = &canvas->transform();
    if (!hudRoot) return manager;

    RectTransform* bar = UI::CreateRect("BoosterActive", hudRoot);
    bar->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    bar->pivot = {0.5f, 0.f};
    bar->anchoredPosition = {0.f, 0.f};
    bar->sizeDelta = {0.f, BAR_HEIGHT};
    manager->listBoosterTR = &bar->transform();
    for (int i = 0; i < BOOSTER_TYPE_COUNT; ++i)
        manager->uIBoosterItems.emplace_back(BuildItem(&bar->transform(), (static_cast<float>(i) - 1.f) * ITEM_SPACING));
    bar->gameObject()->AddComponent<BoosterBarView>();
    bar->gameObject()->SetActive(false);
    if (ui) ui->boosterActive = bar->gameObject();

    Transform* overlayParent = canvas ? &canvas->transform() : hudRoot;
    manager->bgOverlay = BuildOverlay(overlayParent);
    return manager;
}

}  // namespace BoosterBar

void AddBoosterPieces(Scene& scene) {
    BoosterBar::Build(scene, UIManager::I());
    BoosterFightFlow::Install();
}
