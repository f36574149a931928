#pragma once
// One tile of the campaign map: five campaign levels shown as a picture with a status badge.
// Passed groups show a tick, locked ones a lock; the current group hides its badge (the map's
// arrow points there instead) and lifts its picture over a drop shadow, drawn over its
// neighbours. The changes between looks are animated when a level group is completed.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/media/Color.h"

namespace platform {
class Image;
}

class LevelGroup : public platform::Component {
public:
    static constexpr int PASSED = 0;
    static constexpr int CURRENT = 1;
    static constexpr int LOCKED = 2;
    static constexpr float ANIM_TIME = 0.5f;      // seconds of each step of a change of look
    static constexpr float LIFT = 10.f;           // the current picture rises this far (canvas units)
    static constexpr float LIFT_SCALE = 1.1f;     // and grows to this scale

    // View (wired by the map's builder).
    int mapID = 0;
    platform::Ref<platform::Image> mapImg;         // the group's picture, tinted by levelColors
    platform::Ref<platform::GameObject> mapBGGO;   // the picture's frame; lifted while current
    platform::Ref<platform::Image> statusImg;      // the badge, also where the map's arrow points
    std::vector<platform::Color> levelColors;      // the picture's tint by group type
    platform::Color shadowCurrentLevel{0.f, 0.f, 0.f, 0.45f};
    int groupType = LOCKED;
    platform::Ref<platform::GameObject> mapShadow; // the lifted picture's drop shadow
    glm::vec3 initBGPos{0.f};                      // the frame's resting place (anchored position)

    // Levels of the group: LevelMin() … LevelMax() - 1 (indices).
    int LevelMin() const;
    int LevelMax() const;

    // Instant look of a group type (PASSED, CURRENT, LOCKED).
    void SetView(int mapID, int levelGroupType);
    // Animated change to a group type; onChangeMapDone runs once a group that becomes current
    // has hidden its badge (other types do not call it).
    void AnimChangeLevel(int levelGroupType, std::function<void()> onChangeMapDone);
    void CreatMapShadow(bool isAnim);
    void DestroyMapShadow(bool isAnim);

    void Start() override;

private:
    // Takes the frame's resting place once (the first look may come before Start).
    void TakeInitPos();
    bool initTaken_ = false;
    platform::Color TypeColor(int type) const;
    void SetStatusSprite(int type);
    void KillTweens();
};
