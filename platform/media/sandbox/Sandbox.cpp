/*
 * Builds a demo scene in one pass: camera and light, a tiled board with units and props, a
 * particle fountain, then a canvas of widgets. Small helpers assemble the objects, and the builder
 * passes raw widget pointers to a controller component on the canvas. From then on the controller
 * drives the picture: time and the slider value become fill amounts, and a button click becomes a
 * new counter text, a sound and a burst of sparks. The options only add load on top of the fixed
 * content: more models, particles and UI cells.
 */
#include "platform/media/sandbox/Sandbox.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"

#include "platform/media/Audio.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/VFXPool.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Slider.h"
#include "platform/media/ui/Text.h"
#include "platform/media/ui/UIBuild.h"

namespace platform {
namespace {

// Position and scale are local, so with a parent they are measured in its space; the parts of a
// unit therefore move and turn with its root.
GameObject* Primitive(const std::string& name, PrimitiveType type, Color color, glm::vec3 pos, glm::vec3 scale,
                      Transform* parent = nullptr) {
    GameObject* o = CreateObject(name, parent);
    o->AddComponent<MeshRenderer>(type, color);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale(scale);
    return o;
}

// The shadow sits 0.01 above the parent's own origin, not above the ground. Under a unit root,
// which stands at y = 0, that lifts it just clear of the plane y = 0.
void BlobShadow(Transform* parent, float size) {
    GameObject* s = CreateObject("Shadow", parent);
    auto* sr = s->AddComponent<SpriteRenderer>(SpriteFactory::SoftCircle(), Color(0, 0, 0, 0.45f));
    sr->flat = true;
    sr->size = glm::vec2(size);
    s->transform().SetLocalPosition({0, 0.01f, 0});
}

// A unit built from primitives: capsule body, sphere head, cone hat.
GameObject* Unit(const std::string& name, Color body, glm::vec3 pos, bool facingUp) {
    GameObject* root = CreateObject(name);
    root->transform().SetPosition(pos);
    // The parts below are placed in the root's space, so this half turn carries them along: the
    // sword at x = 0.32 ends up on the opposite world side for a unit facing down.
    root->transform().SetEulerAngles({0, facingUp ? 0.f : 180.f, 0});
    BlobShadow(&root->transform(), 0.9f);
    Primitive("Body", PrimitiveType::Capsule, body, {0, 0.45f, 0}, {0.5f, 0.3f, 0.5f}, &root->transform());
    Primitive("Head", PrimitiveType::Sphere, Color(1.f, 0.86f, 0.72f, 1), {0, 0.98f, 0}, glm::vec3(0.36f), &root->transform());
    // Darkens the hat without making it see-through: the multiplication also scales alpha, and the
    // added 0.2 restores it (1 * 0.8 + 0.2 = 1).
    Primitive("Hat", PrimitiveType::Cone, body * 0.8f + glm::vec4(0, 0, 0, 0.2f), {0, 1.26f, 0}, {0.38f, 0.3f, 0.38f},
              &root->transform());
    Primitive("Sword", PrimitiveType::Box, Color(0.85f, 0.87f, 0.9f, 1), {0.32f, 0.55f, 0.18f}, {0.07f, 0.55f, 0.07f},
              &root->transform());
    return root;
}

// Returns a name with a builder function; no object exists until that function is called with a
// parent. The lambda captures nothing, so it can be kept and run after this call has returned.
Prefab SparkBurst() {
    return {"SparkBurst", [](Transform* parent) {
                GameObject* o = CreateObject("SparkBurst", parent);
                auto* ps = o->AddComponent<ParticleSystem>();
                ps->bursts = {{0.f, 24}};
                ps->startSpeed = {2.f, 4.5f};
                ps->startLifetime = {0.4f, 0.8f};
                ps->startSize = {0.12f, 0.25f};
                ps->gravityModifier = 0.6f;
                ps->shape = EmitShape::Hemisphere;
                ps->startColor = Color(1.f, 0.85f, 0.3f, 1);
                ps->useColorOverLifetime = true;
                // The last key has alpha 0 as well as a redder colour, so sparks fade out instead
                // of vanishing at full strength.
                ps->colorOverLifetime = Gradient{{{0.f, Colors::white}, {1.f, Color(1.f, 0.3f, 0.1f, 0.f)}}};
                ps->blend = BlendMode::Additive;
                return o;
            }};
}

// Holds plain pointers to widgets it doesn't own. They start null and are filled in while the
// canvas is being built, so they must stay valid for as long as this component runs.
class SandboxController : public Component {
public:
    Text* counter = nullptr;
    Image* radial = nullptr;
    Image* bar = nullptr;
    Slider* slider = nullptr;
    Transform* spinner = nullptr;
    int clicks = 0;
    // Needs `counter` to be set, which the builder does before it adds the click listener.
    void OnClick() {
        ++clicks;
        // The markup takes 31 characters and an int at most 11, so 64 bytes leave room to spare.
        char buf[64];
        std::snprintf(buf, sizeof buf, "Clicks: <color=#FFC629>%d</color>", clicks);
        counter->text = buf;
        SoundManager::PlayOneShot("click", 1.f, SoundChannel::Interface);
        // Without a pool the click still counts and sounds; only the sparks are left out.
        if (VFXPool* pool = VFXPool::I()) pool->Spawn(SparkBurst(), {0, 0.3f, 0});
    }
    void Update() override {
        float t = Time::time();
        // Adds up to 0.7 + 0.2 * sin(0.8t), so the fill swings between 0.5 and 0.9 and stays
        // inside 0 to 1, with a period of about 7.9 seconds.
        if (radial) radial->fillAmount = 0.5f + 0.5f * std::sin(t * 0.8f) * 0.4f + 0.2f;
        // The slider is polled here each update rather than through a callback, so the bar follows
        // it however the value was changed.
        if (bar && slider) bar->fillAmount = slider->value();
        if (spinner) spinner->SetLocalEulerAngles({0, t * 40.f, 0});
    }
};

}  // namespace

// Objects are made through CreateObject and the UI helpers, none of which is handed `scene`.
// Nothing is looked up or reused, so a second call would add a second set of objects.
void BuildSandboxScene(Scene& scene, const SandboxOptions& opt) {
    (void)scene;
    // Camera above the player's end of the board, looking up the board.
    GameObject* camObj = CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 50.f;
    cam->backgroundColor = HexColor(0x2B3550);
    camObj->transform().SetPosition({0, 12.5f, -10.f});
    // Comes after SetPosition because the direction depends on where the camera stands: 12.5 down
    // and 7.8 forward, a pitch of about 58 degrees.
    camObj->transform().LookAt(glm::vec3(0, 0, -2.2f));

    GameObject* lightObj = CreateObject("Directional Light");
    lightObj->AddComponent<Light>();
    lightObj->transform().SetEulerAngles({50.f, 30.f, 0.f});

    // Ground and a 5 x 6 board: the player's three rows warm, the opponent's cool, a gap between.
    Primitive("Ground", PrimitiveType::Plane, HexColor(0x3D4A3A), {0, -0.12f, 0}, {3.f, 1.f, 3.f});
    GameObject* board = CreateObject("Board");
    const float cell = 1.1f;
    for (int row = 0; row < 6; ++row) {
        for (int col = -2; col <= 2; ++col) {
            bool player = row < 3;
            // Compare with 0, not 1: row + col can be negative, and -1 % 2 is -1 in C++. Testing
            // for 1 would break the chequer pattern on the left columns.
            bool light = (row + col) % 2 == 0;
            Color c = player ? (light ? HexColor(0xF3E3C3) : HexColor(0xE2CDA5)) : (light ? HexColor(0xCFDDEB) : HexColor(0xB7C8DB));
            // Rows are centred on z = 0, then each side is pushed 0.35 away from it. Rows 0 to 2
            // lie at -3.1, -2.0 and -0.9, rows 3 to 5 at 0.9, 2.0 and 3.1, so the middle step is
            // 1.8 instead of 1.1.
            float z = (row - 2.5f) * cell + (player ? -0.35f : 0.35f);
            Primitive("Tile", PrimitiveType::Box, c, {col * cell, -0.05f, z}, {cell * 0.94f, 0.1f, cell * 0.94f},
                      &board->transform());
        }
    }

    // Units: warm player units facing up the board, cool enemies facing down; one outlined.
    GameObject* hero = Unit("Hero", HexColor(0xF07A3A), {-1.1f, 0, -1.6f}, true);
    hero->AddComponent<Outline>(Color(1.f, 0.9f, 0.25f, 1.f), 0.05f);
    Unit("Hero 2", HexColor(0xE8B13A), {1.1f, 0, -2.7f}, true);
    Unit("Enemy", HexColor(0x4A8FE0), {0, 0, 2.0f}, false);
    Unit("Enemy 2", HexColor(0x6A5FD0), {-2.2f, 0, 3.1f}, false);
    GameObject* crate = Primitive("Crate", PrimitiveType::Box, HexColor(0xB07A4A), {2.2f, 0.3f, 1.9f}, glm::vec3(0.6f));
    BlobShadow(&crate->transform(), 1.4f);
    GameObject* barrel = Primitive("Barrel", PrimitiveType::Cylinder, HexColor(0x8A9AA8), {2.2f, 0.3f, -1.6f}, {0.5f, 0.3f, 0.5f});
    (void)barrel;

    GameObject* label = CreateObject("Label");
    // Shares x and z with "Hero" but isn't its child, so moving that unit means changing this
    // position too.
    label->transform().SetPosition({-1.1f, 1.75f, -1.6f});
    auto* tm = label->AddComponent<TextMesh>();
    tm->text = "Lv 3";
    tm->fontSize = 64;
    tm->characterSize = 0.5f;
    tm->outline = 3;

    for (int i = 0; i < opt.extraModels; ++i) {
        PrimitiveType types[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Box, PrimitiveType::Cone};
        // Fills rows of five, from x = -2.2 to 2.2, with each new row 1.1 further up the board.
        // For i = 7 that gives x = 0, z = -1.9 and, by i % 4 = 3, a cone.
        float x = -2.2f + (i % 5) * 1.1f, z = -3.f + (i / 5) * 1.1f;
        Primitive("Extra", types[i % 4], HexColor(i % 2 ? 0xE86A5A : 0x5AB0E8), {x, 0.4f, z}, glm::vec3(0.45f));
    }

    // A fountain of sparks in the middle strip.
    GameObject* fx = CreateObject("Fountain");
    fx->transform().SetPosition({0, 0.1f, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->looping = true;
    ps->duration = 2.f;
    // 1.2 is the middle of the 1.0 to 1.4 second lifetime below, so about `opt.particles` sparks
    // are alive once the flow is steady: 600 gives 500 per second. Change the two together. Zero
    // or less falls back to 30 per second.
    ps->rateOverTime = opt.particles > 0 ? static_cast<float>(opt.particles) / 1.2f : 30.f;
    // Twice the expected live count, and at least 200, so the cap doesn't thin out the requested
    // flow.
    ps->maxParticles = std::max(200, opt.particles * 2);
    ps->startLifetime = {1.0f, 1.4f};
    ps->startSpeed = {2.5f, 3.5f};
    ps->startSize = {0.12f, 0.22f};
    ps->shape = EmitShape::Cone;
    ps->shapeAngle = 18.f;
    ps->gravityModifier = 0.35f;
    ps->startColor = Color(0.55f, 0.9f, 1.f, 1.f);
    ps->useColorOverLifetime = true;
    // Alpha eases from 1 to 0.8 over the first 70% of a spark's life and drops to 0 in the rest.
    ps->colorOverLifetime = Gradient{{{0.f, Colors::white}, {0.7f, Color(1, 1, 1, 0.8f)}, {1.f, Color(1, 1, 1, 0)}}};
    ps->sizeOverLifetimeEnd = 0.4f;
    ps->blend = BlendMode::Additive;
    ps->randomSeed = 7;  // the same fountain in every picture

    VFXPool::Ensure();

    // UI.
    Canvas* canvas = Canvas::Create("Canvas");
    Transform* root = &canvas->transform();
    auto* ctl = canvas->gameObject()->AddComponent<SandboxController>();

    // Top bar: coins and gems with icons, numbers in outlined white.
    Image* coinBar = UI::CreateImage("Coins", root, Color(0, 0, 0, 0.35f), SpriteFactory::RoundedRect(40), {0, 0}, {330, 96});
    // The gem bar below mirrors these values (1 for 0, -40 for 40), so adjust both to keep the top
    // row symmetrical.
    coinBar->rectTransform()->Place({0, 1}, {40, -150}, {330, 96}, {0, 1});
    UI::CreateImage("Icon", &coinBar->transform(), Colors::white, Sprites::Get("Icons/Coin"), {-115, 0}, {110, 110});
    Text* coins = UI::CreateText("Amount", &coinBar->transform(), "12,500", 56, Colors::white, {40, 0}, {220, 90});
    coins->outline = true;
    Image* gemBar = UI::CreateImage("Gems", root, Color(0, 0, 0, 0.35f), SpriteFactory::RoundedRect(40), {0, 0}, {280, 96});
    gemBar->rectTransform()->Place({1, 1}, {-40, -150}, {280, 96}, {1, 1});
    UI::CreateImage("Icon", &gemBar->transform(), Colors::white, Sprites::Get("Icons/Gem"), {-95, 0}, {100, 100});
    Text* gems = UI::CreateText("Amount", &gemBar->transform(), "340", 56, Colors::white, {35, 0}, {180, 90});
    gems->outline = true;

    // Bottom panel.
    Image* panel = UI::CreatePanel("Panel", root, UIStyle::panelLight, {0, 0}, {960, 640});
    panel->rectTransform()->Place({0.5f, 0}, {0, 40}, {1008, 688}, {0.5f, 0});
    Transform* p = &panel->transform();
    Text* title = UI::CreateText("Title", p, "Sandbox", 64, UIStyle::textDark, {0, 240}, {800, 90});
    (void)title;
    // Repeats the markup OnClick writes, with a count of 0; a change to one belongs in the other,
    // or the look jumps on the first click.
    ctl->counter = UI::CreateText("Counter", p, "Clicks: <color=#FFC629>0</color>", 44, UIStyle::textDark, {0, 160}, {800, 70});
    Button* fight = UI::CreateButton("Fight", p, "FIGHT", UIStyle::go, {-200, 30}, {420, 150});
    // Captures the controller as a raw pointer. It sits on the canvas object and the button hangs
    // below the same canvas, so keep them together.
    fight->onClick.AddListener([ctl] { ctl->OnClick(); });
    Button* lockButton = UI::CreateButton("Lock", p, "", UIStyle::warning, {140, 30}, {150, 150});
    // The icon covers part of the button, so it is taken out of pointer hits and leaves them to
    // the button.
    UI::CreateImage("LockIcon", &lockButton->transform(), Colors::white, Sprites::Get("Icons/Lock"), {0, 7}, {96, 96})
        ->raycastTarget = false;
    // Three stacked circles make the ring: a dim back, the gold fill, and a 96 wide centre in the
    // panel's colour that hides the middle and leaves a band 27 wide.
    Image* ring = UI::CreateImage("RadialBack", p, Color(0, 0, 0, 0.15f), SpriteFactory::Circle(), {340, 30}, {150, 150});
    ctl->radial = UI::CreateImage("Radial", &ring->transform(), UIStyle::gold, SpriteFactory::Circle(), {0, 0}, {150, 150});
    ctl->radial->type = Image::Type::Filled;
    ctl->radial->fillMethod = Image::FillMethod::Radial360;
    ctl->radial->fillOrigin = Image::RadialTop;
    // Equals what Update computes at time 0, so the fill starts without a jump.
    ctl->radial->fillAmount = 0.7f;
    UI::CreateImage("Centre", &ring->transform(), UIStyle::panelLight, SpriteFactory::Circle(), {0, 0}, {96, 96});

    ctl->slider = UI::CreateSlider("Volume", p, UIStyle::gem, {0, -110}, {760, 44});
    // The same 0.65 as the bar's starting fill and the 650 / 1000 in its label; Update then copies
    // the slider into the bar.
    ctl->slider->SetValueWithoutNotify(0.65f);
    Image* barBack = UI::CreateImage("BarBack", p, Color(0, 0, 0, 0.2f), SpriteFactory::RoundedRect(20), {0, -210}, {760, 56});
    // 12 smaller than its back in both directions, which leaves a border of 6 all round.
    ctl->bar = UI::CreateImage("Bar", &barBack->transform(), UIStyle::warning, SpriteFactory::VerticalGradient(Colors::white, Color(0.78f, 0.78f, 0.8f, 1)),
                               {0, 0}, {748, 44});
    ctl->bar->type = Image::Type::Filled;
    ctl->bar->fillMethod = Image::FillMethod::Horizontal;
    ctl->bar->fillAmount = 0.65f;
    Text* barText = UI::CreateText("BarText", &barBack->transform(), "HP 650 / 1000", 36, Colors::white, {0, 0}, {740, 56});
    barText->outline = true;

    // Six cells to a row, 180 apart, with rows going down by 90: i = 8 lands at (-90, 470). Images
    // and texts alternate in creation order, so the canvas batch can join neighbours only where
    // they share a texture.
    for (int i = 0; i < opt.extraUiElements; ++i) {
        int col = i % 6, row = i / 6;
        glm::vec2 pos(-450 + col * 180, 560 - row * 90);
        if (i % 2 == 0) UI::CreateImage("Cell", root, HexColor(0x5AB0E8, 0.8f), SpriteFactory::RoundedRect(20), pos, {160, 76});
        else UI::CreateText("Cell", root, std::to_string(i * 37), 40, Colors::white, pos, {160, 76})->outline = true;
    }
}

}  // namespace platform
