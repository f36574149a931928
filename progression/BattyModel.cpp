#include "progression/BattyModel.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/Camera.h"
#include "platform/media/Color.h"
#include "platform/media/Mesh.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ui/UIBuild.h"

using namespace platform;

namespace {

const Color FUR = HexColor(0x4B3473);
const Color BELLY = HexColor(0x7D62A8);
const Color MEMBRANE = HexColor(0x8E6CC4);
const Color BONE = HexColor(0x35234F);
const Color EAR_INSIDE = HexColor(0xF29BB8);
const Color EYE = HexColor(0xFFF3C4);
const Color PUPIL = HexColor(0x1B1530);

// The outline of the right wing in the body's plane (x outward, y up), from the shoulder
// along the leading edge to the tip, then the trailing edge in three scallops back to the
// flank. The wrist is where the finger bones meet.
const glm::vec2 WRIST{0.50f, 0.36f};
const glm::vec2 FINGER_TIPS[] = {{1.00f, 0.24f}, {0.86f, -0.16f}, {0.52f, -0.30f}};
const glm::vec2 SHOULDER{0.08f, 0.16f};
const glm::vec2 FLANK{0.10f, -0.16f};

// A scallop: the edge from a to b bowed toward the wrist.
void Scallop(std::vector<glm::vec2>& out, glm::vec2 a, glm::vec2 b, float depth) {
    constexpr int STEPS = 6;
    const glm::vec2 mid = (a + b) * 0.5f;
    const glm::vec2 inward = glm::normalize(WRIST - mid) * depth;
    for (int i = 1; i <= STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        out.push_back(a + (b - a) * t + inward * std::sin(t * glm::pi<float>()));
    }
}

// A flat fan around the wrist; its face looks along +z (the bat's front). `mirror` gives the left wing.
MeshPtr WingMesh(bool mirror) {
    std::vector<glm::vec2> rim{SHOULDER, {0.30f, 0.33f}, WRIST, {0.78f, 0.34f}, FINGER_TIPS[0]};
    Scallop(rim, FINGER_TIPS[0], FINGER_TIPS[1], 0.09f);
    Scallop(rim, FINGER_TIPS[1], FINGER_TIPS[2], 0.08f);
    Scallop(rim, FINGER_TIPS[2], FLANK, 0.07f);
    const float sx = mirror ? -1.f : 1.f;
    std::vector<Vertex> vertices;
    vertices.push_back({{WRIST.x * sx, WRIST.y, 0.f}, {0, 0, 1}, {0.5f, 0.5f}});
    for (const glm::vec2& p : rim) vertices.push_back({{p.x * sx, p.y, 0.f}, {0, 0, 1}, {p.x, p.y}});
    std::vector<uint32_t> indices;
    for (uint32_t i = 1; i + 1 < vertices.size(); ++i) {
        if (vertices[i].position == vertices[0].position || vertices[i + 1].position == vertices[0].position) continue;
        if (mirror) indices.insert(indices.end(), {0, i + 1, i});
        else indices.insert(indices.end(), {0, i, i + 1});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

GameObject* Part(Transform* parent, const char* name, PrimitiveType type, Color color, glm::vec3 at, glm::vec3 size,
                 glm::vec3 euler = glm::vec3(0.f), float gloss = 0.15f) {
    GameObject* g = Scene::Current()->Create(name, parent);
    g->transform().SetLocalPosition(at);
    g->transform().SetLocalEulerAngles(euler);
    g->transform().SetLocalScale(size);
    g->AddComponent<MeshRenderer>(type, color, true)->material().glossiness = gloss;
    return g;
}

// A thin bone from a to b (both in the wing's plane, slightly in front of the membrane).
void Bone(Transform* wing, glm::vec2 a, glm::vec2 b, float sx) {
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    const float angle = glm::degrees(std::atan2(d.y, d.x * sx));
    const glm::vec2 mid = (a + b) * 0.5f;
    // The cylinder lies along y: turned by angle - 90 degrees about z it runs from a to b.
    Part(wing, "Bone", PrimitiveType::Cylinder, BONE, {mid.x * sx, mid.y, 0.012f}, {0.035f, length * 0.5f, 0.035f},
         {0.f, 0.f, angle - 90.f});
}

Transform* Wing(Transform* body, bool left) {
    const float sx = left ? -1.f : 1.f;
    GameObject* pivot = Scene::Current()->Create(left ? "LeftWing" : "RightWing", body);
    pivot->transform().SetLocalPosition({0.12f * sx, 0.06f, -0.02f});
    GameObject* membrane = Scene::Current()->Create("Membrane", &pivot->transform());
    auto* r = membrane->AddComponent<MeshRenderer>(WingMesh(left), Material::Create(MEMBRANE, true));
    r->material().glossiness = 0.1f;
    Transform* w = &pivot->transform();
    Bone(w, SHOULDER, WRIST, sx);
    for (const glm::vec2& tip : FINGER_TIPS) Bone(w, WRIST, tip, sx);
    Part(w, "Claw", PrimitiveType::Cone, BONE, {(WRIST.x + 0.02f) * sx, WRIST.y + 0.06f, 0.012f}, {0.06f, 0.1f, 0.06f},
         {0.f, 0.f, -25.f * sx});
    return w;
}

}  // namespace

void BatFlap::Update() {
    phase += Time::deltaTime() * BEATS_PER_SECOND * glm::two_pi<float>();
    if (phase > glm::two_pi<float>()) phase -= glm::two_pi<float>();
    const float beat = std::sin(phase);
    // Wings swing about the view axis (up and down on screen) and sweep back a little on the down beat.
    if (rightWing) rightWing->SetLocalEulerAngles({0.f, 18.f * beat, 8.f + FLAP_DEGREES * beat});
    if (leftWing) leftWing->SetLocalEulerAngles({0.f, -18.f * beat, -8.f - FLAP_DEGREES * beat});
    // The body lifts on each down beat.
    if (body) body->SetLocalPosition({0.f, -BOB * beat, 0.f});
}

void BatFlap::LateUpdate() {
    if (!body) return;
    if (Camera* cam = Camera::main()) body->LookAt(cam->transform().position());
}

GameObject* BattyModel::Build(Transform* parent) {
    Scene* scene = Scene::Current();
    GameObject* root = scene->Create("Batty", parent);
    GameObject* bodyObj = scene->Create("Body", &root->transform());
    Transform* body = &bodyObj->transform();

    Part(body, "Torso", PrimitiveType::Sphere, FUR, {0.f, -0.02f, 0.f}, {0.32f, 0.4f, 0.28f});
    Part(body, "Belly", PrimitiveType::Sphere, BELLY, {0.f, -0.05f, 0.07f}, {0.22f, 0.28f, 0.16f});
    Part(body, "Head", PrimitiveType::Sphere, FUR, {0.f, 0.24f, 0.04f}, {0.3f, 0.27f, 0.27f});
    for (float sx : {-1.f, 1.f}) {
        Part(body, "Ear", PrimitiveType::Cone, FUR, {0.09f * sx, 0.43f, 0.02f}, {0.13f, 0.22f, 0.08f}, {0.f, 0.f, -20.f * sx});
        Part(body, "EarInside", PrimitiveType::Cone, EAR_INSIDE, {0.09f * sx, 0.42f, 0.055f}, {0.07f, 0.15f, 0.03f},
             {0.f, 0.f, -20.f * sx});
        Part(body, "Eye", PrimitiveType::Sphere, EYE, {0.065f * sx, 0.27f, 0.15f}, {0.085f, 0.095f, 0.05f}, glm::vec3(0.f),
             0.6f);
        Part(body, "Pupil", PrimitiveType::Sphere, PUPIL, {0.06f * sx, 0.265f, 0.172f}, {0.04f, 0.05f, 0.02f},
             glm::vec3(0.f), 0.8f);
        Part(body, "Fang", PrimitiveType::Cone, Colors::white, {0.03f * sx, 0.165f, 0.15f}, {0.025f, 0.05f, 0.025f},
             {180.f, 0.f, 0.f});
        Part(body, "Foot", PrimitiveType::Sphere, BONE, {0.06f * sx, -0.22f, 0.03f}, {0.06f, 0.05f, 0.06f});
    }
    // The bonus it carries: a coin held upright in its feet, glowing a little.
    GameObject* coin = Part(body, "Coin", PrimitiveType::Cylinder, UIStyle::gold, {0.f, -0.35f, 0.05f},
                            {0.27f, 0.025f, 0.27f}, {90.f, 0.f, 0.f}, 0.7f);
    coin->GetComponent<MeshRenderer>()->material().emission = Color(0.25f, 0.17f, 0.02f, 1.f);
    Part(body, "CoinFace", PrimitiveType::Cylinder, HexColor(0xFFE27A), {0.f, -0.35f, 0.077f}, {0.18f, 0.005f, 0.18f},
         {90.f, 0.f, 0.f}, 0.7f);

    auto* flap = root->AddComponent<BatFlap>();
    flap->body = body;
    flap->rightWing = Wing(body, false);
    flap->leftWing = Wing(body, true);
    return root;
}
