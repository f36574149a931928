/*
 * Runs a drag as a small state machine whose state is selectedMonster: a press fills it, the hold
 * step moves the unit it refers to, and a release empties it before the drop rules run. Update
 * tests press, release and hold in that order, so a unit is already moved in the frame that picks
 * it up and is left alone after its drop. A pointer ray that misses the board surfaces as an
 * exception, which Update catches and logs.
 */
#include "battle/Grabber.h"

#include <stdexcept>

#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/Monster.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/Cursor.h"
#include "platform/media/Geometry.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ui/EventSystem.h"

using namespace platform;

bool Grabber::IsNotPointerOverUIObject() { return EventSystem::RaycastAll(Input::mousePosition()).empty(); }

glm::vec3 Grabber::GetMousePos() const {
    Camera* cam = Camera::main();
    if (!cam) throw std::runtime_error("Ray is not hit plane");
    Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    Plane board(glm::vec3(0.f, 1.f, 0.f), glm::vec3(0.f, Cell::Y_OFFSET, 0.f));
    float enter = 0.f;
    if (!board.Raycast(ray, enter)) throw std::runtime_error("Ray is not hit plane");
    glm::vec3 p = ray.GetPoint(enter);
    // Picking up uses the shifted point too: a press at z 2.0 looks up the unit in the cell at z
    // 1.7.
    p.z -= POINTER_OFFSET_Z;
    return p;
}

void Grabber::MoveCursor(const glm::vec3& position) {
    GameObject* cursor = cellCursor.get();
    if (!cursor) return;
    glm::vec3 c = Cell::ClampPos(position);
    Transform& t = cursor->transform();
    t.SetPosition({c.x, t.position().y, c.z});
}

void Grabber::Update() {
    GameManager* gm = GameManager::I();
    // Nothing moves while the set-up is still placing the squad, one unit per frame.
    if (!gm || gm->Stage != GameStage::Prepare || lockMove || gm->IsSettingUp()) return;
    try {
        if (Input::GetMouseButtonDown(0) && IsNotPointerOverUIObject()) {
            CellPos cell = Cell::ToXZCellPos(GetMousePos());
            // An empty cell gives null, which clears the handle, so no drag starts.
            if (Cell::InMyRange(cell)) selectedMonster = Monster::GetMonster(cell);
            if (Monster* m = selectedMonster.get()) {
                monsterStartPos = m->transform().position();
                Cursor::SetVisible(false);
                if (GameObject* cursor = cellCursor.get()) cursor->SetActive(true);
            }
        }
        if (Input::GetMouseButtonUp(0)) {
            // Also when the held unit vanished mid-drag: pointer and cursor come back to rest.
            GameObject* cursor = cellCursor.get();
            if (selectedMonster || (cursor && cursor->activeSelf())) {
                Cursor::SetVisible(true);
                if (cursor) cursor->SetActive(false);
            }
            if (Monster* m = selectedMonster.get()) {
                // Emptied before Release so that the hold step below cannot drag the unit away
                // again in the frame of its drop.
                selectedMonster.reset();
                m->Release(monsterStartPos);
            }
        }
        if (Monster* m = selectedMonster.get()) {
            m->MoveByMouse(GetMousePos());
            // Read back from the unit, not from the pointer, so the highlight matches wherever
            // MoveByMouse left it.
            MoveCursor(m->transform().position());
        }
    } catch (const std::runtime_error& e) {
        // A missed ray costs only the rest of this frame's work; a held unit stays selected and
        // follows again once the ray hits.
        Log::Error(e.what());
    }
}

GameObject* Grabber::CreateCellCursor(Transform* parent) {
    GameObject* cursor = CreateObject("CellCursor", parent);
    cursor->transform().SetPosition({0.f, 0.02f, 0.f});
    // The plane primitive is 10 x 10; a cell is 1 x 1 with a small margin.
    cursor->transform().SetLocalScale({0.096f, 1.f, 0.096f});
    // The scaled plane measures 10 * 0.096 = 0.96 a side, which leaves 0.02 free at each edge of a
    // cell.
    auto* r = cursor->AddComponent<MeshRenderer>(PrimitiveType::Plane, Color(1.f, 0.78f, 0.15f, 0.8f), false);
    r->material().blend = BlendMode::Transparent;
    r->material().renderQueue = 10;  // over the board's cell marking
    cursor->SetActive(false);
    return cursor;
}
