// The popup framework: the host's one-instance-per-type creation and adoption, the open
// list, show and hide timing on unscaled time, onHide, the lent dim background, the panel
// that flies out of a button, and the interactivity switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/UIBuild.h"
#include "ui/HideToButtonPopup.h"
#include "ui/MainMenuBuild.h"
#include "ui/NewUnitPopup.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

namespace {

// A popup that counts its LoadData calls; its parts are optional per prefab.
class CountingPopup : public PopupSingleton<CountingPopup> {
public:
    int loads = 0;
    // Starts as true so that the check for false fails unless LoadData really ran and found the
    // content off.
    bool contentActiveAtLoad = true;

protected:
    // Samples the content's state at the moment of the call, which lets a test verify the order of
    // loading and switching on; a popup without content counts as inactive.
    void LoadData() override {
        ++loads;
        contentActiveAtLoad = popup && popup->activeSelf();
    }
};

// Shown through its base's template, keyed by its own type.
class DerivedPopup : public CountingPopup {};

// Selects the optional pieces of a test popup; by default it has only a root and its content.
struct PopupParts {
    bool fade = false;
    bool panel = false;
    bool dim = false;
};

template <class P>
Prefab PopupPrefab(PopupParts parts, const std::string& name = "CountingPopup") {
    // Name and parts are captured by value because the builder runs later, on each instantiation,
    // after the arguments are gone.
    return Prefab{name, [parts, name](Transform* parent) {
                      RectTransform* root = UI::CreateRect(name, parent);
                      root->Stretch();
                      auto* p = root->gameObject()->AddComponent<P>();
                      RectTransform* content = UI::CreateRect("Content", &root->transform());
                      content->Stretch();
                      // The content starts switched off, so a popup is hidden until it is shown,
                      // and LoadData can be seen to run before that.
                      content->gameObject()->SetActive(false);
                      p->popup = content->gameObject();
                      if (parts.fade) p->popAlpha = content->gameObject()->AddComponent<CanvasGroup>();
                      if (parts.panel) p->transBG = &UI::CreateRect("Panel", &content->transform())->transform();
                      // The dim image hangs under the root beside the content, not inside it, so
                      // its home parent is the popup's own transform.
                      if (parts.dim) p->bgTR = UI::CreateImage("Dim", &root->transform(), Colors::black)->rectTransform();
                      return root->gameObject();
                  }};
}

// Uses a bare engine with only a canvas and the main menu host, so popups come from the small
// prefabs above and no game data is involved.
class PopupFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::SetTimeScale(1.f);
        host = BuildMainMenu(Canvas::Create("Canvas"));
        engine.StepFrames(1);
    }
    void TearDown() override { Time::SetTimeScale(1.f); }

    // Returns the number of entries rather than a yes or no, so that a popup listed twice shows up
    // as 2.
    size_t Listed(Component* c) const {
        size_t n = 0;
        for (auto& r : host->popupActived) n += r.get() == c;
        return n;
    }

    Engine engine;
    // Belongs to the engine's scene and must not be used after the engine is gone.
    UIMainMenuManager* host = nullptr;
};

TEST_F(PopupFrameworkTest, OneInstancePerTypeReusedWithFreshLoadDataAndListedOnce) {
    auto tpl = PopupTemplate<CountingPopup>::Of(PopupPrefab<CountingPopup>({}));
    CountingPopup* first = host->ShowPopup(tpl, host->PopupAnchor());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), host->PopupAnchor());
    EXPECT_EQ(CountingPopup::I(), first);
    EXPECT_EQ(first->loads, 1);
    EXPECT_FALSE(first->contentActiveAtLoad) << "LoadData runs before the content is switched on";
    EXPECT_TRUE(first->popup->activeSelf());

    // Showing an open popup again reloads its data but must neither make a copy nor add a second
    // entry to the open list.
    CountingPopup* second = host->ShowPopup(tpl, host->PopupAnchor());
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->loads, 2);
    // The true argument includes inactive objects, so a hidden duplicate would be found as well.
    EXPECT_EQ(engine.scene().FindObjectsOfType<CountingPopup>(true).size(), 1u);
    EXPECT_EQ(Listed(first), 1u);
    EXPECT_TRUE(host->HasPopActive());

    // Closed and opened again: still the same instance, data loaded anew.
    first->HidePopup();
    engine.StepFrames(2);
    EXPECT_FALSE(host->HasPopActive());
    EXPECT_EQ(host->ShowPopup(tpl, host->PopupAnchor()), first);
    EXPECT_EQ(first->loads, 3);
}

TEST_F(PopupFrameworkTest, PlacedPopupIsAdoptedAndTheTemplateTypeIsTheKey) {
    // A popup already standing under the host is used instead of a copy.
    GameObject* placedRoot = Instantiate(PopupPrefab<CountingPopup>({}, "Placed"), host->PopupAnchor());
    auto* placed = placedRoot->GetComponent<CountingPopup>();
    auto tpl = PopupTemplate<CountingPopup>::Of(PopupPrefab<CountingPopup>({}));
    EXPECT_EQ(host->ShowPopup(tpl, host->PopupAnchor()), placed);
    EXPECT_EQ(engine.scene().FindObjectsOfType<CountingPopup>(true).size(), 1u);

    // A template of a derived type shown through the base gets an entry of its own type.
    auto derivedTpl = PopupTemplate<CountingPopup>::Of<DerivedPopup>(PopupPrefab<DerivedPopup>({}, "Derived"));
    // Forgets the adopted popup, so the next show has to search and register from scratch.
    host->popupDic.clear();
    placed->gameObject()->SetActive(false);  // inactive popups are not adopted
    CountingPopup* derived = host->ShowPopup(derivedTpl, host->PopupAnchor());
    ASSERT_NE(derived, nullptr);
    EXPECT_NE(derived, placed);
    EXPECT_NE(dynamic_cast<DerivedPopup*>(derived), nullptr);
    EXPECT_EQ(host->popupDic.count(std::type_index(typeid(DerivedPopup))), 1u);
    // The entry is filed under the derived type alone; filing it under the base would make the two
    // kinds share one instance.
    EXPECT_EQ(host->popupDic.count(std::type_index(typeid(CountingPopup))), 0u);

    host->DestroyPopup(derivedTpl);
    // Gives the destruction a frame to complete before the scene is searched, inactive objects
    // included.
    engine.StepFrames(1);
    EXPECT_EQ(host->popupDic.count(std::type_index(typeid(DerivedPopup))), 0u);
    EXPECT_TRUE(engine.scene().FindObjectsOfType<DerivedPopup>(true).empty());
}

TEST_F(PopupFrameworkTest, HideTimingAndOnHideOnceWithAndWithoutFade) {
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "with popAlpha" : "without popAlpha");
        // The second round must not find the first round's popup, so the dictionary is emptied and
        // the old objects are destroyed, with a frame for that to take effect.
        host->popupDic.clear();
        for (auto* old : engine.scene().FindObjectsOfType<CountingPopup>(true)) Destroy(old->gameObject());
        engine.StepFrames(1);
        auto tpl = PopupTemplate<CountingPopup>::Of(PopupPrefab<CountingPopup>({.fade = fade}));
        CountingPopup* p = host->ShowPopup(tpl, host->PopupAnchor());
        ASSERT_NE(p, nullptr);
        int calls = 0;
        bool goneAtCall = false, unlistedAtCall = false;
        // Records the state from inside the callback, which proves that the content is already off
        // and the popup already unlisted when onHide runs.
        p->onHide = [&] {
            ++calls;
            goneAtCall = !p->popup->activeSelf();
            unlistedAtCall = Listed(p) == 0;
        };
        p->HidePopup();
        EXPECT_TRUE(p->popup->activeSelf()) << "the content stays while it fades";
        if (fade) {
            // Pins the fade's length from both sides: at 0.15 s the popup is more than half faded
            // but still active, and at 0.25 s it must be gone.
            engine.StepSeconds(0.15);
            EXPECT_TRUE(p->popup->activeSelf());
            EXPECT_LT(p->popAlpha->alpha, 0.5f);
            EXPECT_EQ(calls, 0);
            engine.StepSeconds(0.1);
        } else {
            // Without a CanvasGroup there is nothing to fade, so two frames are enough for the
            // hide to finish.
            engine.StepFrames(2);
        }
        EXPECT_FALSE(p->popup->activeSelf());
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(goneAtCall);
        EXPECT_TRUE(unlistedAtCall);

        // onHide was consumed: the next hide calls nothing; the show undoes the fade.
        host->ShowPopup(tpl, host->PopupAnchor());
        if (fade) {
            // Checked without stepping a frame: the show itself must restore full alpha, or the
            // popup would reopen invisible.
            EXPECT_EQ(p->popAlpha->alpha, 1.f);
        }
        p->HidePopup();
        engine.StepSeconds(0.3);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(PopupFrameworkTest, OpensAndClosesWhileGameTimeIsFrozen) {
    auto tpl = PopupTemplate<CountingPopup>::Of(PopupPrefab<CountingPopup>({.fade = true, .panel = true}));
    // Frozen before the show, so any progress of the animations below can come only from unscaled
    // time.
    Time::SetTimeScale(0.f);
    CountingPopup* p = host->ShowPopup(tpl, host->PopupAnchor());
    // The pop-in starts from zero scale within the show call, before a frame has been stepped.
    EXPECT_EQ(p->transBG->localScale(), glm::vec3(0.f));
    engine.StepSeconds(0.1);
    EXPECT_GT(p->transBG->localScale().x, 0.5f) << "the pop-in runs on unscaled time";
    engine.StepSeconds(0.15);
    // Full size is due by 0.25 s in total.
    EXPECT_FLOAT_EQ(p->transBG->localScale().x, 1.f);
    p->HidePopup();
    engine.StepSeconds(0.3);
    EXPECT_FALSE(p->popup->activeSelf());
    EXPECT_FALSE(host->HasPopActive());
}

TEST_F(PopupFrameworkTest, ShowDuringAFadingHideKeepsThePopupOpen) {
    auto tpl = PopupTemplate<CountingPopup>::Of(PopupPrefab<CountingPopup>({.fade = true}));
    CountingPopup* p = host->ShowPopup(tpl, host->PopupAnchor());
    int calls = 0;
    p->onHide = [&] { ++calls; };
    p->HidePopup();
    // Stops in the middle of the fade, which is still running at 0.15 s in the timing test.
    engine.StepSeconds(0.1);
    host->ShowPopup(tpl, host->PopupAnchor());
    // Longer than a whole fade, so a hide that was not cancelled would have finished by now and
    // closed the popup.
    engine.StepSeconds(0.5);
    EXPECT_TRUE(p->popup->activeSelf());
    EXPECT_EQ(p->popAlpha->alpha, 1.f);
    EXPECT_EQ(Listed(p), 1u);
    EXPECT_EQ(calls, 0) << "the cancelled hide did not complete";
    p->HidePopup();
    engine.StepSeconds(0.3);
    EXPECT_EQ(calls, 1) << "onHide is kept for the next completed hide";
}

TEST_F(PopupFrameworkTest, DimBackgroundIsLentOnlyToAGivenParentAndReturned) {
    auto tpl = PopupTemplate<CountingPopup>::Of(PopupPrefab<CountingPopup>({.dim = true}));
    CountingPopup* p = host->ShowPopup(tpl, host->PopupAnchor());
    // Parent and sibling index are noted while the dim sits in its own popup; a show through the
    // host leaves it there, and both must be restored after lending.
    Transform* home = p->bgTR->transform().parent();
    const int index = p->bgTR->transform().GetSiblingIndex();
    EXPECT_EQ(home, &p->transform());
    p->HidePopup();
    engine.StepFrames(2);
    EXPECT_EQ(p->bgTR->transform().parent(), home);

    Transform* elsewhere = &UI::CreateRect("Elsewhere", host->PopupAnchor())->transform();
    // Called on the popup itself with another parent, which is the case where the dim is moved
    // out.
    p->ShowPopup(elsewhere, true);
    EXPECT_EQ(p->bgTR->transform().parent(), elsewhere);
    EXPECT_EQ(p->bgTR->sizeDelta, glm::vec2(0.f));
    p->HidePopup();
    EXPECT_EQ(p->bgTR->transform().parent(), home) << "returned at once, before the fade";
    // Being back under the right parent is not enough: the old position among the siblings has to
    // return too.
    EXPECT_EQ(p->bgTR->transform().GetSiblingIndex(), index);
}

class FlyPanel : public HideToButtonPopup<FlyPanel> {};

TEST_F(PopupFrameworkTest, FlyOutPanelReturnsToItsFirstRestingPlace) {
    Transform* root = host->PopupAnchor();
    // The button's position differs from the panel's by 300 across and 800 down, so a flight
    // between them cannot be mistaken for standing still.
    Button* button = UI::CreateButton("Open", root, "OPEN", UIStyle::go, {-300.f, -700.f});
    RectTransform* panel = UI::CreateRect("Panel", root, {0.f, 100.f}, {600.f, 600.f});
    Image* dim = UI::CreateImage("Dim", root, Color{0, 0, 0, 0});
    auto* fly = CreateObject("FlyPanel", root)->AddComponent<FlyPanel>();
    fly->startButton = button;
    fly->SetParts(panel, dim);
    // Taken before the first Show, because Show moves the panel onto the button at once.
    const glm::vec2 rest = panel->WorldPivot();

    fly->Show();
    EXPECT_NEAR(glm::distance(panel->WorldPivot(), button->rectTransform()->WorldPivot()), 0.f, 1e-3f);
    engine.StepSeconds(0.4);
    EXPECT_NEAR(glm::distance(panel->WorldPivot(), rest), 0.f, 1e-2f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.f);
    // The dim was created with alpha 0, so this value shows that Show faded it in.
    EXPECT_NEAR(dim->color.a, HideToButtonPopup<FlyPanel>::BACKGROUND_ALPHA, 1e-4f);

    fly->Hide();
    engine.StepSeconds(0.4);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(dim->gameObject()->activeSelf());

    // Left elsewhere, it still flies back to the first resting place.
    panel->anchoredPosition += glm::vec2(250.f, -400.f);
    fly->Show();
    engine.StepSeconds(0.4);
    // A panel that took its current position as the new resting place would end about 472 units
    // away, from the shift of 250 and -400.
    EXPECT_NEAR(glm::distance(panel->WorldPivot(), rest), 0.f, 1e-2f);
}

TEST_F(PopupFrameworkTest, InteractivitySwitchBlocksTheWholeInterface) {
    // The host is never told about this button, so the switch has to work on the interface as a
    // whole and not on a list of known controls.
    Button* button = UI::CreateButton("Any", host->PopupAnchor(), "ANY", UIStyle::go);
    ASSERT_TRUE(button->IsInteractable());
    host->DisableInteractive();
    EXPECT_FALSE(button->IsInteractable());
    host->EnableInteractive();
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(PopupFrameworkTest, AMeleeUnitsFirstLevelUpOpensNothingARangedOneOpensTheNewUnitPopup) {
    // Capturing begins before the call, so even a warning about the popup not opening would fail
    // the check.
    LogCapture log;
    host->ShowPopupNewUnit(MonsterType::Melee, 1);
    EXPECT_TRUE(log.Lines().empty()) << "a melee unit's first level-up opens nothing and says nothing";
    EXPECT_FALSE(host->HasPopActive());
    // A ranged unit's level 1 is celebrated.
    host->ShowPopupNewUnit(MonsterType::Ranged, 1);
    // Fatal on failure because the next line dereferences the instance.
    ASSERT_NE(NewUnitPopup::I(), nullptr);
    EXPECT_TRUE(NewUnitPopup::I()->popup->activeSelf());
    EXPECT_TRUE(host->HasPopActive());
}

}  // namespace
