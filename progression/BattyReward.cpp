/*
 * Flies a bat over the battle scene, keeps an invisible canvas button over it and pays its coin
 * bonus. Build creates both objects inactive, ShowBattyGO switches them on and starts the looping
 * tween, LateUpdate moves the button to the bat's screen point, and StopBattyGO ends the tween and
 * hides both. A tap reaches Show, which only asks the main menu manager for the popup; PayReward
 * is a separate step that leaves the flight alone.
 */
#include "progression/BattyReward.h"

#include <limits>

#include "battle/replay/ReplayRecorder.h"
#include "platform/core/Easing.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/media/ui/UIBuild.h"
#include "progression/BattyModel.h"
#include "progression/RewardHud.h"
#include "progression/UserData.h"
#include "ui/AudioManager.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

void BattyReward::ShowBattyGO() {
    GameObject* bat = battyGO.get();
    // An active bat keeps its flight; a second call would otherwise throw it back to the left edge
    // and start another tween on it.
    if (!bat || bat->activeSelf()) return;
    bat->SetActive(true);
    if (Button* b = battyClickButton.get()) b->gameObject()->SetActive(true);
    Transform& t = bat->transform();
    glm::vec3 p = t.position();
    p.x = -FLIGHT_X;
    t.SetPosition(p);
    // One loop is one crossing: 10 units in 10 seconds, so 1 unit per second, and Yoyo turns every
    // second crossing around.
    battyGOTween = Tweens::Move(&t, {FLIGHT_X, p.y, p.z}, FLIGHT_SECONDS)
                       ->SetEase(Ease::Linear)
                       ->SetLoops(-1, LoopType::Yoyo)
                       ->SetTarget(bat);
    LateUpdate();  // the tap target is on the bat from the first frame
}

void BattyReward::StopBattyGO() {
    if (!battyGOTween || !battyGOTween->IsActive()) return;
    battyGOTween->Kill();
    battyGOTween.reset();
    if (GameObject* bat = battyGO.get()) bat->SetActive(false);
    if (Button* b = battyClickButton.get()) b->gameObject()->SetActive(false);
}

bool BattyReward::IsFlying() const { return battyGOTween && battyGOTween->IsActive(); }

void BattyReward::Show() {
    AudioManager::PlayClick();
    if (UIMainMenuManager* host = UIMainMenuManager::I()) host->ShowPopupBattyReward();
}

int64_t BattyReward::RewardFor(const UserData& userData) {
    const int64_t reward = userData.GetReward(true);
    // Dividing first avoids the overflow: 768614336404564650 is the largest reward whose
    // twelvefold still fits.
    constexpr int64_t most = std::numeric_limits<int64_t>::max() / REWARD_RATIO;
    return reward > most ? std::numeric_limits<int64_t>::max() : reward * REWARD_RATIO;
}

int64_t BattyReward::PayReward() {
    ReplayRecorder::Note("batty");
    auto userData = UserData::Load();
    const int64_t amount = RewardFor(*userData);
    userData->AddCoin(amount, "BattyReward");
    userData->Save();
    // The old balance is derived from the new one: a balance of 620 after a payment of 120 passes
    // 500 and 620.
    RewardHud::AfterPayment(userData->Coin() - amount, userData->Coin());
    return amount;
}

void BattyReward::LateUpdate() {
    GameObject* bat = battyGO.get();
    Button* button = battyClickButton.get();
    Camera* cam = Camera::main();
    if (!bat || !button || !cam || !bat->activeSelf()) return;
    RectTransform* rt = button->rectTransform();
    const glm::vec3 s = cam->WorldToScreenPoint(bat->transform().position());
    rt->anchoredPosition = rt->ScreenToCanvas({s.x, s.y});
}

BattyReward* BattyReward::Build(Canvas* canvas) {
    Scene* scene = Scene::Current();
    auto* batty = scene->Create("BattyReward")->AddComponent<BattyReward>();
    GameObject* bat = BattyModel::Build();
    bat->transform().SetPosition({-FLIGHT_X, FLIGHT_Y, FLIGHT_Z});
    bat->SetActive(false);
    batty->battyGO = bat;
    if (!canvas) canvas = Canvas::Main();
    // Without a canvas there is no tap target; the other methods check for that, and the bat can
    // still fly.
    if (!canvas) return batty;
    // An invisible square around the bat: the whole bat, wings included, takes the tap.
    Button* tap = UI::CreateButton("BattyClickButton", &canvas->transform(), "", Colors::clear, {0.f, 0.f},
                                   {TAP_SIZE, TAP_SIZE});
    // Anchored at the canvas corner, because LateUpdate writes a ScreenToCanvas point straight
    // into anchoredPosition.
    tap->rectTransform()->Place({0.f, 0.f}, {0.f, 0.f}, {TAP_SIZE, TAP_SIZE});
    Ref<BattyReward> self(batty);
    tap->onClick.AddListener([self] {
        if (BattyReward* b = self.get()) b->Show();
    });
    tap->gameObject()->SetActive(false);
    batty->battyClickButton = tap;
    return batty;
}
