/*
 * Finds unit templates by kind and bosses by id with plain scans and index arithmetic over the two
 * lists.
 */
#include "battle/MonsterResource.h"

#include <stdexcept>

#include "platform/core/Log.h"

const UnitTemplate* MonsterResource::FindTemplate(MonsterType type) const {
    for (const UnitTemplate& t : datas)
        if (t.type == type) return &t;
    return nullptr;
}

const platform::Prefab& MonsterResource::GetByType(MonsterType type) const {
    if (const UnitTemplate* t = FindTemplate(type)) return t->prefab;
    throw std::runtime_error(std::string("No unit template of kind ") + MonsterTypeName(type));
}

// With n = 3, id 2 gives 2, id 4 gives 1 and id 9 gives 3, which is past the end. GetBoss returns
// before this call when n is 0, so the division is defined there.
int MonsterResource::BossIndex(int id, int n) { return id < n ? id : id / n; }

const platform::Prefab* MonsterResource::GetBoss(int id) const {
    int n = static_cast<int>(bosses.size());
    if (n == 0) return nullptr;
    int index = BossIndex(id, n);
    if (index < 0 || index >= n) {
        // Adding n before the second modulo keeps a negative index in range: for n = 3, -1 becomes
        // 2.
        int wrapped = ((index % n) + n) % n;
        platform::Log::Error("Boss id " + std::to_string(id) + " maps to index " + std::to_string(index) +
                             ", outside the " + std::to_string(n) + " bosses; using boss " + std::to_string(wrapped));
        index = wrapped;
    }
    return &bosses[static_cast<size_t>(index)].prefab;
}
