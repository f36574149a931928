#include "battle/view/UnitModel.h"

#include <algorithm>
#include <cmath>

namespace unitview {
namespace {

glm::vec4 Hex(unsigned rgb, float a = 1.f) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, a};
}
glm::vec4 Mul(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

// Twelve steps per side: warm sand to crimson to royal magenta for the player,
// pale ice to deep blue to violet for the opponent.
// Both ramps deepen with the level and never cross: the side reads at every level.
const unsigned kWarm[12] = {0xF2C46D, 0xF5A953, 0xF28C3C, 0xEB6F2F, 0xE0532B, 0xD63A32,
                            0xC92A3A, 0xB52430, 0xA51E2A, 0x951526, 0x850F22, 0x740B1E};
const unsigned kCool[12] = {0x9FE0E6, 0x6CCFDB, 0x3FB7D1, 0x2E9BD0, 0x2F7FD0, 0x3566C9,
                            0x3550B8, 0x2F44A8, 0x2A3A98, 0x253288, 0x202A78, 0x1B2368};

struct Builder {
    ModelSpec m;
    void Part(const std::string& name, Shape s, Bone b, glm::vec3 pos, glm::vec3 size, glm::vec4 col,
              glm::vec3 euler = glm::vec3(0), bool glow = false) {
        m.parts.push_back(PartSpec{name, s, b, pos, euler, size, col, glow, false});
    }
};

}  // namespace

const char* BoneName(Bone b) {
    switch (b) {
        case Bone::Root: return "Model";
        case Bone::Rig: return "Rig";
        case Bone::Head: return "Head";
        case Bone::ArmR: return "ArmR";
        case Bone::ArmL: return "ArmL";
        case Bone::LegL: return "LegL";
        case Bone::LegR: return "LegR";
        case Bone::Weapon: return "Weapon";
        case Bone::Count: break;
    }
    return "?";
}

glm::vec4 SideBodyColor(UnitSide side, int level) {
    const int i = std::clamp(level, 0, 11);
    return Hex(side == UnitSide::Player ? kWarm[i] : kCool[i]);
}

glm::vec4 MetalColor(int level, UnitSide side) {
    if (level < 4) return Hex(0xB5702F);                                          // bronze
    if (level < 8) return Hex(0xC3CCD6);                                          // steel
    return side == UnitSide::Player ? Hex(0xF5C842) : Hex(0xA8E6FF);              // gold / ice
}

glm::vec4 ProjectileColor(int kind) {
    switch (((kind % 3) + 3) % 3) {
        case 0: return Hex(0xFFF2A8);  // bright bolt
        case 1: return Hex(0x6FE8FF);  // lightning
        default: return Hex(0xFF7A1F); // fire
    }
}

ModelSpec MakeUnitModel(const UnitLook& look) {
    Builder b;
    ModelSpec& m = b.m;
    const bool boss = look.isBoss;
    const bool melee = look.type != 1;
    const int lv = boss ? 11 : std::clamp(look.level, 0, 11);
    const bool player = look.side == UnitSide::Player;

    // Colours.
    glm::vec4 body = SideBodyColor(look.side, lv);
    glm::vec4 skin = player ? Hex(0xF6CFA6) : Hex(0xB9D3DE);
    glm::vec4 metal = MetalColor(lv, look.side);
    glm::vec4 dark = Hex(0x3A2E2A);
    glm::vec4 leather = Hex(0x7A4B2A);
    glm::vec4 eye = Hex(0x1B1B22);
    // The bosses by index: 0 warlord (axe), 1 stormcaller (lightning orb), 2 colossus (hammer,
    // bulkier), 3 pyromancer (fire orb); further indices repeat the four.
    const int bossLook = ((look.bossIndex % 4) + 4) % 4;
    if (boss) {
        const unsigned bossTints[4] = {0x3B2466, 0x1E3F5E, 0x434E60, 0x42204F};
        body = Mul(Mix(Hex(bossTints[bossLook]), player ? Hex(0x6B2A1A) : Hex(0x1E2240), 0.25f), 0.85f);
        skin = player ? Hex(0x8E5A3C) : Hex(0x5E6B78);
        metal = Hex(0x5B5B66);
        leather = Hex(0x2B2024);
        eye = Hex(0xFF3B1F);
    }
    m.bodyColor = body;
    const glm::vec4 trim = Mul(body, 0.7f);
    const glm::vec4 bone = Hex(0xEDE3CC);

    // Bones (rest pose). Arms hang; the weapon bone sits in the right hand.
    m.bones = {
        {Bone::Rig, Bone::Root, {0, 0, 0}},
        {Bone::LegL, Bone::Rig, {-0.1f, 0.3f, 0}},
        {Bone::LegR, Bone::Rig, {0.1f, 0.3f, 0}},
        {Bone::Head, Bone::Rig, {0, 0.76f, 0}},
        {Bone::ArmR, Bone::Rig, {0.26f, 0.68f, 0}},
        {Bone::ArmL, Bone::Rig, {-0.26f, 0.68f, 0}},
        {Bone::Weapon, Bone::ArmR, {0, -0.28f, 0.03f}, melee ? glm::vec3(75, 0, 0) : glm::vec3(0)},
    };

    // Blob shadow on the ground, under everything.
    m.parts.push_back(PartSpec{"Shadow", Shape::Cylinder, Bone::Root, {0, 0.006f, 0}, {0, 0, 0},
                               {0.78f, 0.01f, 0.78f}, {0, 0, 0, 0.35f}, false, true});

    // Body: legs, torso, head with eyes, arms.
    b.Part("LegL", Shape::Capsule, Bone::LegL, {0, -0.14f, 0}, {0.14f, 0.34f, 0.14f}, dark);
    b.Part("LegR", Shape::Capsule, Bone::LegR, {0, -0.14f, 0}, {0.14f, 0.34f, 0.14f}, dark);
    b.Part("Torso", Shape::Capsule, Bone::Rig, {0, 0.52f, 0}, {0.46f, 0.54f, 0.36f}, body);
    b.Part("Head", Shape::Sphere, Bone::Head, {0, 0.18f, 0}, {0.4f, 0.4f, 0.4f}, skin);
    b.Part("EyeL", Shape::Sphere, Bone::Head, {-0.075f, 0.2f, 0.17f}, {0.075f, 0.11f, 0.06f}, eye, {}, boss);
    b.Part("EyeR", Shape::Sphere, Bone::Head, {0.075f, 0.2f, 0.17f}, {0.075f, 0.11f, 0.06f}, eye, {}, boss);
    if (!boss)  // hair, under any helmet or hat
        b.Part("Hair", Shape::Sphere, Bone::Head, {0, 0.24f, -0.03f}, {0.41f, 0.3f, 0.4f},
               player ? Hex(0x6B3E1F) : Hex(0x2B3350));
    b.Part("ArmR", Shape::Capsule, Bone::ArmR, {0, -0.13f, 0}, {0.12f, 0.34f, 0.12f}, body);
    b.Part("ArmL", Shape::Capsule, Bone::ArmL, {0, -0.13f, 0}, {0.12f, 0.34f, 0.12f}, body);
    b.Part("HandR", Shape::Sphere, Bone::ArmR, {0, -0.29f, 0}, {0.12f, 0.12f, 0.12f}, skin);
    b.Part("HandL", Shape::Sphere, Bone::ArmL, {0, -0.29f, 0}, {0.12f, 0.12f, 0.12f}, skin);
    m.height = 1.16f;

    int gear = 0;
    auto has = [&](int fromLevel) { return lv >= fromLevel; };

    if (melee) {
        // Blade (grows with level) with a guard and a pommel; shield on the left arm.
        const float bladeLen = boss ? 0.0f : 0.5f + 0.03f * lv;
        if (!boss) {
            b.Part("Blade", Shape::Box, Bone::Weapon, {0, 0.08f + bladeLen * 0.5f, 0}, {0.11f, bladeLen, 0.04f},
                   Mix(metal, Hex(0xFFFFFF), has(9) ? 0.35f : 0.45f), {}, has(9));
            b.Part("BladeTip", Shape::Cone, Bone::Weapon, {0, 0.08f + bladeLen + 0.05f, 0}, {0.11f, 0.1f, 0.04f},
                   Mix(metal, Hex(0xFFFFFF), has(9) ? 0.35f : 0.45f), {}, has(9));
            b.Part("Guard", Shape::Box, Bone::Weapon, {0, 0.07f, 0}, {0.24f, 0.05f, 0.07f}, has(4) ? metal : leather);
            b.Part("Grip", Shape::Cylinder, Bone::Weapon, {0, -0.01f, 0}, {0.05f, 0.14f, 0.05f}, leather);
            const float shield = 0.3f + 0.012f * lv;
            b.Part("Shield", Shape::Cylinder, Bone::ArmL, {-0.05f, -0.2f, 0.1f}, {shield, 0.05f, shield}, has(6) ? trim : leather,
                   {90, 0, 0});
            b.Part("ShieldBoss", Shape::Sphere, Bone::ArmL, {-0.05f, -0.2f, 0.13f}, {0.1f, 0.1f, 0.06f}, metal);
            if (has(4)) {  // a crossguard tip and a longer grip from level 5 on
                ++gear;
                b.Part("Pommel", Shape::Sphere, Bone::Weapon, {0, -0.09f, 0}, {0.07f, 0.07f, 0.07f}, metal);
            }
            if (has(6)) {  // the shield gets a metal rim emblem
                ++gear;
                b.Part("ShieldEmblem", Shape::Box, Bone::ArmL, {-0.05f, -0.2f, 0.135f}, {0.05f, shield * 0.75f, 0.02f}, metal);
                b.Part("ShieldEmblemBar", Shape::Box, Bone::ArmL, {-0.05f, -0.17f, 0.135f}, {shield * 0.6f, 0.05f, 0.02f}, metal);
            }
        } else {
            // Boss: a huge axe (or the colossus's hammer) and a spiked shield.
            b.Part("Haft", Shape::Cylinder, Bone::Weapon, {0, 0.32f, 0}, {0.06f, 0.9f, 0.06f}, leather);
            if (bossLook == 2) {
                b.Part("HammerHead", Shape::Box, Bone::Weapon, {0, 0.7f, 0.02f}, {0.2f, 0.22f, 0.36f}, metal);
                b.Part("HammerBand", Shape::Box, Bone::Weapon, {0, 0.7f, 0.02f}, {0.22f, 0.06f, 0.38f}, Hex(0x8A6A3A));
            } else {
                b.Part("AxeHead", Shape::Box, Bone::Weapon, {0, 0.66f, 0.1f}, {0.05f, 0.3f, 0.26f}, metal);
                b.Part("AxeEdge", Shape::Box, Bone::Weapon, {0, 0.66f, 0.24f}, {0.03f, 0.34f, 0.04f}, Hex(0xE0E4EA));
            }
            b.Part("AxeSpike", Shape::Cone, Bone::Weapon, {0, 0.86f, 0}, {0.07f, 0.16f, 0.07f}, metal);
            b.Part("Shield", Shape::Cylinder, Bone::ArmL, {-0.05f, -0.2f, 0.1f}, {0.42f, 0.05f, 0.42f}, trim, {90, 0, 0});
            b.Part("ShieldSpike", Shape::Cone, Bone::ArmL, {-0.05f, -0.2f, 0.18f}, {0.09f, 0.16f, 0.09f}, bone, {90, 0, 0});
        }
    } else {
        // Staff with an orb in the colour of the projectile the unit fires.
        const glm::vec4 orb = boss ? ProjectileColor(bossLook == 1 ? 1 : 2) : ProjectileColor(lv);
        const float staffLen = boss ? 1.0f : 0.78f + 0.02f * lv;
        const float orbSize = boss ? 0.24f : (has(4) ? 0.17f : 0.13f) + 0.004f * lv;
        const float top = -0.2f + staffLen;
        b.Part("Staff", Shape::Cylinder, Bone::Weapon, {0, -0.2f + staffLen * 0.5f, 0}, {0.05f, staffLen, 0.05f},
               boss ? Hex(0x2A2226) : leather);
        b.Part("Orb", Shape::Sphere, Bone::Weapon, {0, top + orbSize * 0.45f, 0}, glm::vec3(orbSize), orb, {}, true);
        m.muzzle = {0, top + orbSize * 0.45f, 0};
        m.halos.push_back(HaloSpec{Bone::Weapon, m.muzzle, orbSize * 3.2f, glm::vec4(glm::vec3(orb), 0.55f)});
        if (has(4) || boss) {  // prongs cradle the orb
            ++gear;
            for (int s = -1; s <= 1; s += 2)
                b.Part(s < 0 ? "ProngL" : "ProngR", Shape::Cone, Bone::Weapon, {s * 0.06f, top + 0.02f, 0},
                       {0.04f, 0.14f, 0.04f}, boss ? bone : metal, {0, 0, -s * 25.f});
        }
        if (boss) {  // a skull under the orb
            b.Part("Skull", Shape::Sphere, Bone::Weapon, {0, top - 0.1f, 0}, {0.15f, 0.14f, 0.14f}, bone);
            b.Part("SkullEyes", Shape::Box, Bone::Weapon, {0, top - 0.09f, 0.065f}, {0.09f, 0.03f, 0.02f}, Hex(0xFF3B1F), {}, true);
        }
        // The spare hand holds a spell: a small glowing mote from level 8 on.
        if (has(8) && !boss) {
            ++gear;
            b.Part("Mote", Shape::Sphere, Bone::ArmL, {0, -0.36f, 0.08f}, {0.09f, 0.09f, 0.09f}, orb, {}, true);
        }
    }

    // Gear that accumulates with the level; the same slots for both kinds where they fit.
    if (has(1) && !boss) {  // headgear: a helmet cap or a pointed hat
        ++gear;
        if (melee) {
            b.Part("Helmet", Shape::Sphere, Bone::Head, {0, 0.25f, -0.01f}, {0.44f, 0.3f, 0.44f}, metal);
            b.Part("HelmetRim", Shape::Cylinder, Bone::Head, {0, 0.24f, -0.01f}, {0.46f, 0.04f, 0.46f}, Mul(metal, 0.7f));
        }
        else {
            b.Part("HatBrim", Shape::Cylinder, Bone::Head, {0, 0.3f, 0}, {0.5f, 0.03f, 0.5f}, trim);
            b.Part("Hat", Shape::Cone, Bone::Head, {0, 0.48f, -0.02f}, {0.34f, has(6) ? 0.46f : 0.36f, 0.34f}, trim,
                   {-8, 0, 0});
            m.height = std::max(m.height, 0.76f + (has(6) ? 0.71f : 0.66f));
        }
    }
    if (has(2)) {  // belt with a buckle
        ++gear;
        b.Part("Belt", Shape::Cylinder, Bone::Rig, {0, 0.4f, 0}, {0.48f, 0.06f, 0.38f}, leather);
        b.Part("Buckle", Shape::Box, Bone::Rig, {0, 0.4f, 0.19f}, {0.08f, 0.07f, 0.02f}, metal);
    }
    if (has(3)) {  // shoulder pads
        ++gear;
        b.Part("PadR", Shape::Sphere, Bone::ArmR, {0.02f, 0.02f, 0}, {0.2f, 0.14f, 0.2f}, metal);
        b.Part("PadL", Shape::Sphere, Bone::ArmL, {-0.02f, 0.02f, 0}, {0.2f, 0.14f, 0.2f}, metal);
    }
    if (has(5)) {  // chest plate
        ++gear;
        b.Part("Chest", Shape::Box, Bone::Rig, {0, 0.58f, 0.15f}, {0.3f, 0.24f, 0.06f}, metal);
    }
    if (has(7) && !boss) {  // crest on the helmet / star on the hat
        ++gear;
        if (melee) {
            b.Part("Crest", Shape::Box, Bone::Head, {0, 0.42f, -0.02f}, {0.05f, 0.14f, 0.3f}, Hex(0xE8412E));
            m.height = std::max(m.height, 0.76f + 0.49f);
        } else {
            b.Part("HatStar", Shape::Sphere, Bone::Head, {0, 0.36f, 0.17f}, {0.08f, 0.08f, 0.04f}, Hex(0xFFE066), {}, true);
        }
    }
    if (has(8)) {  // cape
        ++gear;
        b.Part("Cape", Shape::Box, Bone::Rig, {0, 0.5f, -0.2f}, {0.36f, 0.5f, 0.03f},
               boss ? Hex(0x1A1418) : player ? Hex(0xF2B233) : Hex(0x7FD3FF), {-10, 0, 0});
    }
    if (has(10) && !boss) {  // crown
        ++gear;
        for (int k = 0; k < 5; ++k) {
            const float a = (k - 2) * 0.5f;
            b.Part("CrownSpike" + std::to_string(k), Shape::Cone, Bone::Head,
                   {std::sin(a) * 0.15f, melee ? 0.38f : 0.33f, std::cos(a) * 0.15f - 0.02f}, {0.06f, 0.1f, 0.06f},
                   Hex(0xF5C842));
        }
    }
    if (has(11) && !boss) {  // wings: the top level
        ++gear;
        const glm::vec4 wing = player ? Hex(0xFFF6E0) : Hex(0x9FB6E8);
        for (int s = -1; s <= 1; s += 2) {
            b.Part(s < 0 ? "WingL" : "WingR", Shape::Box, Bone::Rig, {s * 0.2f, 0.74f, -0.22f}, {0.05f, 0.42f, 0.2f}, wing,
                   {-15, s * 25.f, s * -40.f});
            b.Part(s < 0 ? "WingTipL" : "WingTipR", Shape::Box, Bone::Rig, {s * 0.34f, 0.9f, -0.26f}, {0.04f, 0.26f, 0.14f},
                   wing, {-15, s * 25.f, s * -62.f});
        }
    }

    if (boss) {  // horns, shoulder spikes, a jaw plate: menace
        gear += 3;
        for (int s = -1; s <= 1; s += 2) {
            b.Part(s < 0 ? "HornL" : "HornR", Shape::Cone, Bone::Head, {s * 0.15f, 0.36f, 0.02f}, {0.1f, 0.3f, 0.1f}, bone,
                   {-10, 0, -s * 30.f});
            b.Part(s < 0 ? "SpikeL" : "SpikeR", Shape::Cone, s < 0 ? Bone::ArmL : Bone::ArmR, {s * 0.06f, 0.1f, 0},
                   {0.08f, 0.18f, 0.08f}, bone, {0, 0, -s * 35.f});
        }
        b.Part("Jaw", Shape::Box, Bone::Head, {0, 0.07f, 0.16f}, {0.24f, 0.08f, 0.06f}, metal);
        b.Part("Brow", Shape::Box, Bone::Head, {0, 0.27f, 0.15f}, {0.3f, 0.05f, 0.08f}, Mul(body, 0.6f), {15, 0, 0});
        m.height = std::max(m.height, 0.76f + 0.56f);
    }

    if (boss && bossLook == 2)  // the colossus: broader in the body
        for (PartSpec& p : m.parts)
            if (p.name == "Torso" || p.name == "Chest" || p.name == "Belt") p.size.x *= 1.2f;
    m.gear = gear;
    // Heroes are drawn larger than their logical size so that they fill their cell from the
    // battle camera: a quarter larger at level 1, less as the unit scale grows (the big ones
    // would spill over their neighbours); beyond level 8 they keep growing a little (the unit
    // scale stops at level 8). Bosses already span several cells.
    m.scale = boss ? 1.f : (1.25f - 0.02f * static_cast<float>(std::min(lv, 8))) * (1.f + 0.035f * std::max(0, lv - 8));
    return m;
}

}  // namespace unitview
