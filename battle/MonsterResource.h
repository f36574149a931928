#pragma once
// Unit and boss templates (prefab recipes) and unit portraits. Authored under
// assets/units/: resource.json lists the unit templates ("datas", one per kind),
// the boss templates ("bosses", in boss-index order) and the projectile file;
// each template file gives the unit's class, authored values, collider and one
// model per unit level (see UnitTemplates.h).
#include <string>
#include <vector>

#include "battle/GameTypes.h"
#include "platform/core/Scene.h"
#include "platform/media/Sprite.h"

struct UnitTemplate {
    MonsterType type = MonsterType::Melee;
    std::string name;  // the asset it came from
    int levelCount = 0;  // models the template offers
    platform::Prefab prefab;
};

class MonsterResource {
public:
    std::vector<UnitTemplate> datas;
    std::vector<UnitTemplate> bosses;
    std::vector<platform::SpritePtr> meleeAvatars;   // by unit level (filled by the presentation layer)
    std::vector<platform::SpritePtr> rangedAvatars;

    // The first template of that kind; a missing kind throws (a configuration error).
    const platform::Prefab& GetByType(MonsterType type) const;
    const UnitTemplate* FindTemplate(MonsterType type) const;
    // Null when there are no bosses. Otherwise the boss at BossIndex(id, n). An index outside
    // the list (only reachable through ids the level list never produces) logs an error and
    // takes the index modulo n, so a boss level always shows a boss.
    const platform::Prefab* GetBoss(int id) const;
    // id when id < n, else id / n (may fall outside 0..n-1).
    static int BossIndex(int id, int n);
};
