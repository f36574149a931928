#pragma once
// The scene's effect pool (an object named "VFXPool"). Spawn builds a copy of
// an effect template, or reuses one that has finished; a copy returns to the
// pool (inactive, under the pool) once none of its particle systems is alive,
// or after `maxLifetime` seconds, or when Release is called. (The particle systems of a copy
// are the ones it has when spawned.)
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"

namespace platform {

class ParticleSystem;

class VFXPool : public Component {
public:
    // The pool of the current scene; null when there is none.
    static VFXPool* I();
    // Creates "VFXPool" in the current scene when there is none yet.
    static VFXPool* Ensure();

    float maxLifetime = 10.f;  // a copy without particle systems returns after this long

    // Spawns `effect` at a world position and rotation, under `parent` when given (the
    // position and rotation stay world values). Plays its particle systems from the start.
    GameObject* Spawn(const Prefab& effect, glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0),
                      Transform* parent = nullptr);
    // Returns a copy to the pool now.
    void Release(GameObject* copy);
    int ActiveCount() const;
    int PooledCount(const std::string& effectName) const;

    void Update() override;
    void OnDestroy() override;

private:
    // A copy back in the pool, with its particle systems (so taking it again looks up none).
    struct Kept {
        Ref<GameObject> object;
        std::vector<Ref<ParticleSystem>> systems;
    };
    struct Live {
        Ref<GameObject> object;
        std::vector<Kept>* free = nullptr;  // the kept copies of its effect (map nodes stay put)
        float age = 0.f;
        // The copy's particle systems (inactive ones too), looked up once when it is spawned:
        // a copy is a fixed template, so they are the same every frame.
        std::vector<Ref<ParticleSystem>> systems;
    };
    // Stops the copy's systems and puts it away under the pool.
    void Keep(Live&& live);
    std::vector<Live> live_;
    std::vector<Live> returning_;  // the copies an Update puts away (kept for its capacity)
    std::map<std::string, std::vector<Kept>> free_;
};

}  // namespace platform
