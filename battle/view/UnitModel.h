#pragma once
// The procedural unit models as data: a few posed pivots ("bones") and the primitive
// parts that hang under them. Pure values, no scene objects: BuildUnitView turns a
// ModelSpec into objects with mesh components; tests read the spec directly.
//
// Model space: feet at y = 0, facing +z, about 1.15 units tall at scale 1. The unit logic
// scales the model by level (0.6 ... 1.0) and bosses by 2, and turns enemies to face -z.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/view/UnitView.h"

namespace unitview {

enum class Shape { Box, Sphere, Capsule, Cylinder, Cone };

// The pivots that poses move. Root is the model object itself (never posed: the shadow).
enum class Bone { Root, Rig, Head, ArmR, ArmL, LegL, LegR, Weapon, Count };
const char* BoneName(Bone b);

struct BoneSpec {
    Bone bone;
    Bone parent;
    glm::vec3 pivot;      // rest position relative to the parent bone
    glm::vec3 euler{0};   // rest rotation, degrees
};

struct PartSpec {
    std::string name;
    Shape shape;
    Bone bone;            // the pivot the part hangs under
    glm::vec3 pos;        // centre, relative to the bone
    glm::vec3 euler;      // degrees
    glm::vec3 size;       // full extents in model units (capsule: diameter x, height y, diameter z)
    glm::vec4 color;
    bool glow = false;    // unlit, bright (orbs, eyes of bosses, blade auras)
    bool shadow = false;  // the blob shadow: flat, translucent, unflashed
};

// A soft additive glow that faces the camera (orbs, glowing tips).
struct HaloSpec {
    Bone bone;
    glm::vec3 pos;
    float size;
    glm::vec4 color;
};

struct ModelSpec {
    std::vector<BoneSpec> bones;  // parents before children
    std::vector<PartSpec> parts;
    std::vector<HaloSpec> halos;
    float height = 0;             // top of the model (head or hat), model units
    float scale = 1;              // extra scale of the whole model (levels above 8 keep growing)
    glm::vec3 muzzle{0};          // projectile start, relative to the Weapon bone (ranged models)
    int gear = 0;                 // pieces of gear beyond the basic body and weapon
    glm::vec4 bodyColor{1};
};

ModelSpec MakeUnitModel(const UnitLook& look);

// Colour helpers of the unit palette.
glm::vec4 SideBodyColor(UnitSide side, int level);
glm::vec4 MetalColor(int level, UnitSide side);
// Colour of the projectile a ranged unit of that level fires (0 bullet, 1 lightning, 2 fire arrow).
glm::vec4 ProjectileColor(int kind);

}  // namespace unitview
