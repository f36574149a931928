#pragma once
// Drag and drop of the player's units while a battle is prepared. Every frame:
// pointer down over a player's unit on the player's half (and not over the interface)
// picks it up; while held the unit follows the board point under the pointer, 0.3
// toward -z so it stays visible just below the finger, with the cell cursor on the
// cell beneath it; pointer up applies the drop rules (Monster::Release).
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Monster;

class Grabber : public platform::Component {
public:
    // How far the dragged unit sits below the pointer's board point (toward -z).
    static constexpr float POINTER_OFFSET_Z = 0.3f;

    // Dragging is disabled while true (the first-level tutorial sets it).
    static inline bool lockMove = false;

    platform::Ref<platform::GameObject> cellCursor;  // highlight of the cell under the dragged unit
    platform::Ref<Monster> selectedMonster;
    glm::vec3 monsterStartPos{0.f};

    // True when the pointer is over no element of the screen-space interface.
    static bool IsNotPointerOverUIObject();
    // The board point under the pointer, moved 0.3 toward -z. Throws std::runtime_error
    // "Ray is not hit plane" when the pointer's ray misses the board plane (or there is no camera).
    glm::vec3 GetMousePos() const;
    // Puts the cell cursor on the centre of the cell under a world position (its height kept).
    void MoveCursor(const glm::vec3& position);

    void Update() override;

    // Builds the cell cursor: a flat glowing square just above the board, hidden.
    static platform::GameObject* CreateCellCursor(platform::Transform* parent = nullptr);
};
