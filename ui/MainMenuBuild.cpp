#include "ui/MainMenuBuild.h"

#include "platform/core/Scene.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/CanvasGroup.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/UIBuild.h"
#include "ui/AudioManager.h"
#include "ui/UIMainMenuManager.h"

using namespace platform;

namespace {

Transform* Anchor(const char* name, Transform* parent) {
    RectTransform* rt = UI::CreateRect(name, parent);
    rt->Stretch();
    return &rt->transform();
}

}  // namespace

UIMainMenuManager* BuildMainMenu(Canvas* canvas) {
    if (!canvas) canvas = Canvas::Create("Menu Canvas", 0);
    GameObject* canvasObj = canvas->gameObject();
    auto* everything = canvasObj->GetComponent<CanvasGroup>();
    if (!everything) everything = canvasObj->AddComponent<CanvasGroup>();

    GameObject* hostObj = CreateObject("UIMainMenuManager", &canvas->transform());
    hostObj->AddComponent<RectTransform>()->Stretch();
    auto* host = hostObj->AddComponent<UIMainMenuManager>();
    host->allCanvasGroup = everything;
    host->transPopup = {Anchor("PopupsBack", &hostObj->transform()), Anchor("Popups", &hostObj->transform())};
    host->transNotify = Anchor("Notify", &hostObj->transform());

    // The sound front: its clips are set before its start-up plays the music.
    {
        Scene::BuildScope build(*Scene::Current());
        CreateObject("AudioManager")->AddComponent<AudioManager>()->LoadDefaultClips();
    }
    return host;
}
