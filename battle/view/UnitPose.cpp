/*
 * Turns an Animator's state and time into angles, offsets and colours for a jointed unit model,
 * with no stored keyframes. Each LateUpdate advances the timers and, where poses are wanted, runs
 * Apply, which fills a PoseInput, has ComputePose build a target from a rest pose plus one action
 * function, blends it with the last shown pose and writes bones, materials and sprites. Action
 * functions depend only on their input; memory between frames (last state and time, shown pose,
 * flash, last colours) lives in UnitPoser. Apply must compare with the remembered state before
 * overwriting it.
 */
#include "battle/view/UnitPose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/gl/Renderer.h"

namespace unitview {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBlendSeconds = 0.12f;
constexpr double kFrameAdvance = 0.1;  // longer jumps are not frames: no snapping

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Clamps first, so callers can pass a phase that has not begun or is already over: Smooth((u -
// 0.3f) / 0.7f) stays 0 until u = 0.3, and Smooth(u / 0.75f) stays 1 after u = 0.75.
float Smooth(float v) {
    v = Clamp01(v);
    return v * v * (3.f - 2.f * v);
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

// Weapon in the hand: for a blade the turn added to its rest angle (+ straightens the wrist
// into a chop), for a staff its angle from the arm (staff tilt = weapon - arm raise).
Pose Rest(bool melee) {
    // Fields an action leaves alone keep these values. The attacks and skills start and end on the
    // same numbers (melee 25, 15, 0; ranged 20, 10, 20), so changing them here alone makes those
    // clips jump at both ends.
    Pose p;
    p.armR = melee ? 25.f : 20.f;
    p.armL = melee ? 15.f : 10.f;
    p.weapon = melee ? 0.f : 20.f;
    return p;
}

void Idle(Pose& p, const PoseInput& in) {
    // One breath takes 1.6 s: at clock = 0.4, b is 1 and the body is 1.028 tall and 0.988 wide.
    const float b = std::sin(2.f * kPi * in.clock / 1.6f);
    p.rigScale = {1.f - 0.012f * b, 1.f + 0.028f * b, 1.f - 0.012f * b};
    p.armR += 3.f * b;
    p.armL += 2.f * b;
    // The staff gets the same 3 * b as the arm, so its tilt against the arm stays 0.
    p.weapon += in.melee ? 0.f : 3.f * b;
    p.head = 2.f * b;
}

void Run(Pose& p, const PoseInput& in) {
    // At t = 0.25, s is 1: left leg 38 forward, right leg 38 back, and the weapon arm swings
    // forward with the left leg (53 for melee).
    const float s = std::sin(2.f * kPi * in.t);
    p.legL = 38.f * s;
    p.legR = -38.f * s;
    p.armL = (in.melee ? 25.f : 15.f) - 22.f * s;
    p.armR = (in.melee ? 35.f : 25.f) + 18.f * s;
    if (!in.melee) p.weapon = p.armR + 8.f;  // staff held upright, tipped forward a little
    // The absolute value lifts the body twice per cycle, once for each stride, and brings it down
    // as the legs pass.
    p.rigPos.y = 0.055f * std::fabs(s);
    p.rigEuler = {10.f, 6.f * s, 0.f};
    p.head = -4.f;
}

void MeleeAttack(Pose& p, const PoseInput& in) {
    // The clamp keeps every phase length above zero, as w, h - w and 1 - h are all divisors below.
    const float h = std::clamp(in.hit, 0.05f, 0.95f);
    const float w = 0.7f * h;  // wind-up ends, the blow accelerates to the hit
    if (in.t < w) {
        const float u = Smooth(in.t / w);
        p.armR = Lerp(25.f, 168.f, u);
        p.weapon = Lerp(0.f, -5.f, u);
        p.armL = Lerp(15.f, 40.f, u);
        p.rigEuler = {Lerp(0.f, -10.f, u), Lerp(0.f, 16.f, u), 0.f};
        p.strike = -u;
    } else if (in.t <= h) {
        // Squaring u makes the blow start slowly and arrive at full speed. With h = 0.5 the
        // wind-up ends at 0.35; at t = 0.425, u = 0.5 and e = 0.25, so the arm is at 143.5 on its
        // way from 168 to 70.
        const float u = Clamp01((in.t - w) / (h - w));
        const float e = u * u;
        p.armR = Lerp(168.f, 70.f, e);
        p.weapon = Lerp(-5.f, 85.f, e);
        p.armL = Lerp(40.f, 30.f, e);
        p.rigEuler = {Lerp(-10.f, 16.f, e), Lerp(16.f, -12.f, e), 0.f};
        p.rigPos.z = 0.09f * e;
        p.legL = 22.f * e;
        p.legR = -12.f * e;
        p.strike = -1.f + 2.f * e;
    } else {
        // Recovery starts from the exact end values of the blow (arm 70, weapon 85, lean 16), so
        // the two branches must be changed together.
        const float u = Smooth((in.t - h) / (1.f - h));
        p.armR = Lerp(70.f, 25.f, u);
        p.weapon = Lerp(85.f, 0.f, u);
        p.armL = Lerp(30.f, 15.f, u);
        p.rigEuler = {Lerp(16.f, 0.f, u), Lerp(-12.f, 0.f, u), 0.f};
        p.rigPos.z = Lerp(0.09f, 0.f, u);
        p.legL = Lerp(22.f, 0.f, u);
        p.legR = Lerp(-12.f, 0.f, u);
        p.strike = 1.f - u;
    }
}

void RangedAttack(Pose& p, const PoseInput& in) {
    const float h = std::clamp(in.hit, 0.05f, 0.95f);
    if (in.t <= h) {  // raise and aim, the orb charging; the shot at the hit
        const float u = Clamp01(in.t / h);
        const float a = Smooth(u / 0.75f);
        // The thrust fills the last quarter before the hit. At u = 1 it gives arm 55 + 20 = 75,
        // tilt -12 + 67 = 55 and lean 6, the values the recoil starts from.
        const float thrust = u > 0.75f ? Smooth((u - 0.75f) / 0.25f) : 0.f;
        p.armR = Lerp(20.f, 55.f, a) + 20.f * thrust;
        const float tilt = Lerp(0.f, -12.f, a) + 67.f * thrust;
        p.weapon = p.armR + tilt;
        p.rigEuler = {Lerp(0.f, -6.f, a) + 12.f * thrust, 0.f, 0.f};
        p.rigPos.z = 0.06f * thrust;
        p.armL = Lerp(10.f, 35.f, a);
        p.glow = u;
        p.strike = u < 0.75f ? -a : -1.f + 2.f * thrust;
    } else {  // recoil: the staff kicks up, the body steps back, then settles
        const float u = Clamp01((in.t - h) / (1.f - h));
        // The kick peaks at u = 0.25 and is over at 0.5, overlapping the settling that begins at
        // 0.3. At the peak the arm is at 85 and the tilt has dropped from 55 to 20.
        const float kick = std::sin(kPi * Clamp01(u / 0.5f));
        const float settle = Smooth((u - 0.3f) / 0.7f);
        const float armR = Lerp(75.f, 20.f, settle) + 10.f * kick;
        const float tilt = Lerp(55.f, 0.f, settle) - 35.f * kick;
        p.armR = armR;
        p.weapon = armR + tilt;
        p.rigEuler = {Lerp(6.f, 0.f, settle) - 14.f * kick, 0.f, 0.f};
        p.rigPos.z = Lerp(0.06f, 0.f, settle) - 0.1f * kick;
        p.armL = Lerp(35.f, 10.f, settle);
        p.glow = 1.f - Smooth(u / 0.3f);
        p.strike = 1.f - Smooth(u / 0.5f);
    }
}

void MeleeSkill(Pose& p, const PoseInput& in) {
    const float h = std::clamp(in.hit, 0.05f, 0.95f);
    if (in.t <= h) {  // leap with the blade overhead, slam down on the hit
        const float u = Clamp01(in.t / h);
        p.rigPos.y = 0.32f * std::sin(kPi * u);
        const float up = Smooth(u / 0.6f);
        // The raise ends at u = 0.6 and the slam takes the rest. At u = 0.8, down = 0.5 and e =
        // 0.25, so the arm has come from 175 to 148.75.
        const float down = u > 0.6f ? (u - 0.6f) / 0.4f : 0.f;
        const float e = down * down;
        p.armR = Lerp(Lerp(25.f, 175.f, up), 70.f, e);
        p.weapon = Lerp(Lerp(0.f, -5.f, up), 85.f, e);
        p.armL = Lerp(15.f, 60.f, up);
        p.rigEuler = {Lerp(Lerp(0.f, -14.f, up), 22.f, e), 0.f, 0.f};
        p.legL = p.legR = 25.f * std::sin(kPi * u);
        p.strike = down > 0.f ? -1.f + 2.f * e : -up;
    } else {  // land in a squash and stand up again
        const float u = Clamp01((in.t - h) / (1.f - h));
        const float s = Smooth(u);
        // Full at the start of the landing (height 0.82, width 1.108) and gone by u = 0.4, before
        // the arms finish returning.
        const float squash = (1.f - Smooth(u / 0.4f)) * 0.18f;
        p.rigScale = {1.f + squash * 0.6f, 1.f - squash, 1.f};
        p.armR = Lerp(70.f, 25.f, s);
        p.weapon = Lerp(85.f, 0.f, s);
        p.armL = Lerp(60.f, 15.f, s);
        p.rigEuler = {Lerp(22.f, 0.f, s), 0.f, 0.f};
        p.strike = 1.f - Smooth(u / 0.5f);
    }
}

void RangedSkill(Pose& p, const PoseInput& in) {
    const float h = std::clamp(in.hit, 0.05f, 0.95f);
    if (in.t <= h) {  // staff raised high, charging; swung down at the target on the hit
        const float u = Clamp01(in.t / h);
        const float up = Smooth(u / 0.7f);
        const float down = u > 0.7f ? (u - 0.7f) / 0.3f : 0.f;
        const float e = down * down;
        p.armR = Lerp(Lerp(20.f, 165.f, up), 80.f, e);
        // Works out to -10 * up, faded over to 70 by e. At u = 0.85, e = 0.25 and the tilt is -7.5
        // + 17.5 = 10.
        const float tilt = Lerp(0.f, Lerp(0.f, -10.f, up), 1.f) * (1.f - e) + 70.f * e;
        p.weapon = p.armR + tilt;
        p.armL = Lerp(10.f, 150.f, up) * (1.f - e) + 40.f * e;
        p.armLSpread = 20.f * up;
        p.rigPos.y = 0.08f * up * (1.f - e);
        p.rigEuler = {Lerp(-8.f * up, 14.f, e), 0.f, 0.f};
        p.glow = 1.f;
        p.strike = down > 0.f ? -1.f + 2.f * e : -up;
    } else {
        const float u = Clamp01((in.t - h) / (1.f - h));
        const float s = Smooth(u);
        p.armR = Lerp(80.f, 20.f, s);
        p.weapon = p.armR + Lerp(70.f, 0.f, s);
        p.armL = Lerp(40.f, 10.f, s);
        p.rigEuler = {Lerp(14.f, 0.f, s) - 8.f * std::sin(kPi * Clamp01(u / 0.4f)), 0.f, 0.f};
        p.rigPos.z = -0.08f * std::sin(kPi * Clamp01(u / 0.4f));
        p.glow = 1.f - s;
        p.strike = 1.f - Smooth(u / 0.5f);
    }
}

void Die(Pose& p, const PoseInput& in) {
    const float t = in.t;
    const float fall = Smooth(t / 0.35f);
    p.rigEuler = {-86.f * fall, 0.f, 8.f * fall};
    p.rigPos.y = 0.1f * std::sin(kPi * Clamp01(t / 0.35f)) + 0.14f * fall;  // hop, then lie on the back
    p.rigPos.z = -0.1f * fall;
    if (t > 0.35f && t < 0.5f) p.rigEuler.x += 7.f * std::sin(kPi * (t - 0.35f) / 0.15f);  // bounce on the ground
    // Starts from the rest angle already in the pose, so one line serves both melee and ranged
    // units.
    p.armR = Lerp(p.armR, 150.f, fall);
    p.armL = Lerp(p.armL, 140.f, fall);
    p.armRSpread = 30.f * fall;
    p.armLSpread = 30.f * fall;
    p.legL = 25.f * fall;
    p.legR = 10.f * fall;
    p.head = -25.f * fall;
    // Sinking and fading begin at t = 0.55, after the bounce. At t = 1 the body is at 0.14 - 0.35
    // = -0.21 and fully faded, and it stays so for larger t.
    const float gone = Smooth((t - 0.55f) / 0.45f);
    p.rigPos.y -= 0.35f * gone;
    p.fade = 1.f - gone;
}

void Victory(Pose& p, const PoseInput& in) {
    const float t = in.t;
    const float jump = std::sin(kPi * t);
    p.rigPos.y = 0.24f * jump;
    // 1 at both ends of the cycle and 0 between t = 0.15 and 0.85. The pose at t = 0 equals that
    // at t = 1, so repeated jumps join without a step.
    const float land = 1.f - Smooth(std::min(t, 1.f - t) / 0.15f);
    p.rigScale = {1.f + 0.06f * land, 1.f - 0.12f * land + 0.05f * jump, 1.f + 0.06f * land};
    p.armR = 160.f + 12.f * std::sin(2.f * kPi * t);
    p.armL = 150.f - 12.f * std::sin(2.f * kPi * t);
    p.armRSpread = 25.f;
    p.armLSpread = 25.f;
    p.weapon = in.melee ? 40.f : p.armR - 20.f;
    p.legL = p.legR = 18.f * jump;
    p.head = -8.f;
}

}  // namespace

// Matches are exact and case-sensitive. The empty name, which Apply passes when there is no
// Animator, also idles.
PoseState PoseStateFromName(const std::string& s) {
    if (s == "Run" || s == "Move") return PoseState::Run;
    if (s == "Attack") return PoseState::Attack;
    if (s == "Skill") return PoseState::Skill;
    if (s == "Die") return PoseState::Die;
    if (s == "Victory") return PoseState::Victory;
    return PoseState::Idle;
}

Pose ComputePose(const PoseInput& input) {
    PoseInput in = input;
    // The actions test t <= h, so a rounding error just past the hit would already show the
    // recovery, for a melee skill the full squash.
    if (std::fabs(in.t - in.hit) < 1e-4f) in.t = in.hit;  // clip times in float: land on the hit exactly
    Pose p = Rest(in.melee);
    switch (in.state) {
        case PoseState::Idle: Idle(p, in); break;
        case PoseState::Run: Run(p, in); break;
        case PoseState::Attack: in.melee ? MeleeAttack(p, in) : RangedAttack(p, in); break;
        case PoseState::Skill: in.melee ? MeleeSkill(p, in) : RangedSkill(p, in); break;
        case PoseState::Die: Die(p, in); break;
        case PoseState::Victory: Victory(p, in); break;
    }
    return p;
}

// A field added to Pose needs a line here too, or it falls back to its default during every blend.
// Angles are mixed as plain numbers and w is not clamped.
Pose Blend(const Pose& a, const Pose& b, float w) {
    Pose p;
    p.rigPos = Lerp(a.rigPos, b.rigPos, w);
    p.rigEuler = Lerp(a.rigEuler, b.rigEuler, w);
    p.rigScale = Lerp(a.rigScale, b.rigScale, w);
    p.armR = Lerp(a.armR, b.armR, w);
    p.armL = Lerp(a.armL, b.armL, w);
    p.armRSpread = Lerp(a.armRSpread, b.armRSpread, w);
    p.armLSpread = Lerp(a.armLSpread, b.armLSpread, w);
    p.legL = Lerp(a.legL, b.legL, w);
    p.legR = Lerp(a.legR, b.legR, w);
    p.head = Lerp(a.head, b.head, w);
    p.weapon = Lerp(a.weapon, b.weapon, w);
    p.strike = Lerp(a.strike, b.strike, w);
    p.fade = Lerp(a.fade, b.fade, w);
    p.glow = Lerp(a.glow, b.glow, w);
    return p;
}

bool UnitPoser::Posing() { return poseWithoutRenderer || platform::Renderer::Current() != nullptr; }

void UnitPoser::LateUpdate() {
    // The timers run even when posing is skipped, so a flash started then still expires.
    clock_ += platform::Time::deltaTime();
    if (flash_ > 0) flash_ = std::max(0.f, flash_ - platform::Time::deltaTime());
    if (Posing()) Apply();
}

void UnitPoser::Apply() {
    if (!animator_) animator_ = GetComponent<platform::Animator>();
    PoseInput in;
    in.melee = melee;
    in.clock = clock_;
    const std::string& state = animator_ ? animator_->currentStateName() : std::string();
    const unitclips::Clip* clip = clips ? unitclips::FindClip(*clips, state) : nullptr;
    in.state = PoseStateFromName(state);
    float t = animator_ ? animator_->normalizedTime() : 0.f;
    // Without an Animator, 1.0 s lies well past the blend time, so the idle pose shows at full
    // weight.
    const double since = animator_ ? animator_->stateTime() : 1.0;
    // A negative hitTime means the clip has no hit, and in.hit keeps its default of 0.5.
    if (clip && clip->hitTime >= 0) in.hit = static_cast<float>(clip->hitTime / clip->length);
    // A new state blends in from the pose shown last; a restart of the same state does not.
    const bool changed = state != lastState_;
    const bool restarted = changed || since < lastSince_;
    // The frame whose advance crossed the hit shows the blow exactly at its extreme.
    if (!restarted && clip && clip->hitTime >= 0 && since - lastSince_ <= kFrameAdvance) {
        const double cycle = clip->length;
        // Looping clips are wrapped into one cycle, others use the raw time. With length 0.8 and
        // hit 0.4, a step from 1.18 to 1.23 becomes 0.38 to 0.43, crosses the hit and is shown at
        // t = 0.5.
        const double prevIn = lastSince_ - std::floor(lastSince_ / cycle) * cycle * (clip->loop ? 1 : 0);
        const double nowIn = since - std::floor(since / cycle) * cycle * (clip->loop ? 1 : 0);
        if (prevIn < clip->hitTime && nowIn > clip->hitTime && nowIn - prevIn <= kFrameAdvance) t = in.hit;
    }
    in.t = t;
    if (changed) {
        // The shown pose may itself be half blended; starting from it avoids a jump when states
        // change quickly. It must be saved before applied_ is overwritten below.
        from_ = applied_;
        // The first state has no earlier pose to come from, so it appears at once.
        blending_ = !lastState_.empty();
    }
    Pose target = ComputePose(in);
    const float w = blending_ ? Smooth(static_cast<float>(since) / kBlendSeconds) : 1.f;
    // Once cleared, a restart of the same state, whose time drops back to 0, cannot blend from the
    // old from_.
    if (w >= 1.f) blending_ = false;
    applied_ = w >= 1.f ? target : Blend(from_, target, w);
    lastState_ = state;
    lastSince_ = since;
    ApplyPose(applied_);
    ApplyColors(applied_.fade, flashLength_ > 0 ? flash_ / flashLength_ : 0.f, applied_.glow);
}

void UnitPoser::ApplyPose(const Pose& p) {
    // Writes rest value plus offset rather than adding to the current transform, so nothing
    // accumulates over frames. Bones the model lacks are skipped. Arm and leg raises come in
    // negated on x, head and weapon turns do not.
    auto set = [&](Bone b, glm::vec3 offset, glm::vec3 euler) {
        BoneRef& r = bones[static_cast<size_t>(b)];
        if (!r.t) return;
        r.t->SetLocalPosition(r.pos + offset);
        r.t->SetLocalRotation(r.rot * platform::Transform::Euler(euler));
    };
    if (BoneRef& rig = bones[static_cast<size_t>(Bone::Rig)]; rig.t) {
        rig.t->SetLocalPosition(rig.pos + p.rigPos);
        rig.t->SetLocalRotation(rig.rot * platform::Transform::Euler(p.rigEuler));
        rig.t->SetLocalScale(p.rigScale);
    }
    set(Bone::ArmR, {}, {-p.armR, 0.f, p.armRSpread});
    set(Bone::ArmL, {}, {-p.armL, 0.f, -p.armLSpread});
    set(Bone::LegL, {}, {-p.legL, 0.f, 0.f});
    set(Bone::LegR, {}, {-p.legR, 0.f, 0.f});
    set(Bone::Head, {}, {p.head, 0.f, 0.f});
    set(Bone::Weapon, {}, {p.weapon, 0.f, 0.f});
}

void UnitPoser::ApplyColors(float fade, float flash, float glow) {
    // The last values change only when colours are really written, so slow drift adds up until it
    // passes the threshold. lastGlow_ starts at -1, which forces the first write.
    if (std::fabs(fade - lastFade_) < 0.004f && std::fabs(flash - lastFlash_) < 0.004f &&
        std::fabs(glow - lastGlow_) < 0.004f)
        return;
    lastFade_ = fade;
    lastFlash_ = flash;
    lastGlow_ = glow;
    for (PartRef& part : parts) {
        if (!part.r) continue;
        platform::Material& m = part.r->material();
        glm::vec4 c = part.color;
        // Scales the stored colour, not the material's current one, so repeated calls do not
        // compound the fade.
        c.a *= fade;
        m.color = c;
        m.blend = fade < 0.999f || part.color.a < 0.999f ? platform::BlendMode::Transparent : platform::BlendMode::Opaque;
        // With no charge this gives 0.45, the emission BuildUnitView sets; full charge gives 0.85.
        const float e = part.glow ? 0.45f + 0.4f * glow : 0.f;
        m.emission = glm::vec4(glm::vec3(part.color) * e + glm::vec3(0.85f * flash), 0.f);
    }
    for (SpriteRef& s : sprites) {
        if (!s.r) continue;
        s.r->color = glm::vec4(glm::vec3(s.color), s.color.a * fade);
        // Pulsing sprites go from 0.8 to 1.4 times their stored size; the blob shadow is not one
        // of them and keeps its size.
        if (s.pulse) s.r->size = s.size * (0.8f + 0.6f * glow);
    }
}

}  // namespace unitview
