#pragma once
// The animation clips of the unit models: one table per controller family and kind,
// shared by the controller generator (tools/unitanims), the runtime poses and the tests.
//
// Two families:
//  - Named: the action controller plays states by name ("Run", "Attack"...).
//  - Stage: the action controller sets the integer parameter "stage"
//    (0 Idle, 1 Move, 2 Attack, 3 Skill, 4 Victory, 5 Die) and transitions pick the state.
// Every Attack and Skill clip raises the event "Hit" once per cycle at its strike moment.
#include <string>
#include <vector>

namespace unitclips {

inline constexpr const char* HIT_EVENT = "Hit";
inline constexpr const char* STAGE_PARAM = "stage";

enum class Family { Named, Stage };

struct Clip {
    const char* name;
    double length;   // seconds
    bool loop;
    double hitTime;  // seconds into the clip of the "Hit" event; negative: no event
    int stage;       // the "stage" value that selects the clip in the stage family; -1: none
};

// The controller of one model: which family, which kind, and its asset path under assets/.
struct ControllerDef {
    const char* asset;  // e.g. "animations/hero_melee.json"
    Family family;
    int type;           // 0 melee, 1 ranged
    bool boss;
    std::vector<Clip> clips;
};

// Every controller the game ships, in a fixed order.
const std::vector<ControllerDef>& AllControllers();
// The controller of a kind: heroes use the named family, bosses the stage family.
const ControllerDef& ControllerFor(int type, bool boss);
// The clip of a controller by state name, or null.
const Clip* FindClip(const ControllerDef& def, const std::string& state);
// The controller as JSON text in the Animator's format (pretty printed, stable).
std::string ControllerJson(const ControllerDef& def);

}  // namespace unitclips
