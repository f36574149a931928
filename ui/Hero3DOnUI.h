#pragma once
// The turning unit or boss model inside a popup. The models stand on a stage far from the
// board, on a layer of their own, and a camera renders them every frame into a texture that
// popups show through a HeroView image (CreateView). While no view is shown the camera is off.
//
//   Hero3DOnUI::I()->SetHero(MonsterType::Ranged, 3, true, HeroActionType::Idle);
//   Hero3DOnUI::CreateView(&panel->transform(), {0, 120}, {600, 600});
//
// Models are made from the unit templates on first use, one per kind and level (bosses by
// index), and kept.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "battle/GameTypes.h"
#include "foundation/Singleton.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/media/Sprite.h"

namespace platform {
class Camera;
class Image;
class RenderTexture;
class Transform;
}  // namespace platform
class ActionController;
class MonsterResource;

class Hero3DOnUI : public Tessera::Singleton<Hero3DOnUI> {
public:
    static constexpr float ROTATE_SPEED = 90.f;  // degrees per second of game time
    static constexpr int LAYER = 30;             // no other camera draws it
    static constexpr int TEXTURE_SIZE = 512;

    std::vector<platform::Ref<ActionController>> arrMeleeAC, arrRangedAC, arrBossAC;  // by level / boss index
    platform::Ref<ActionController> ac;  // the model shown, or none
    bool activeRotate = false;

    // Where the models come from; GameManager's when null.
    std::shared_ptr<const MonsterResource> resource;
    platform::Ref<platform::Camera> stageCamera;

    void SetHero(MonsterType type, int level, bool activeRotate, HeroActionType heroActionType);
    void SetBoss(int id, bool activeRotate, HeroActionType heroActionType);

    // The rendered picture for UI images.
    platform::SpritePtr ViewSprite() const;
    // An image under `parent` that shows the model; the camera runs while it is active.
    static platform::Image* CreateView(platform::Transform* parent, glm::vec2 position, glm::vec2 size);
    // Builds the stage (turn-table, light side, camera) far from the board.
    static Hero3DOnUI* BuildStage();

    void Update() override;

    // HeroView images count themselves in and out.
    void ViewShown();
    void ViewHidden();

private:
    ActionController* ModelAt(std::vector<platform::Ref<ActionController>>& models, int index,
                              const platform::Prefab& prefab, int level);
    void Show(ActionController* model, bool rotate, HeroActionType action);
    const MonsterResource* Resource() const;
    int views_ = 0;
};
