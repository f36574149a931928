// The look of the board: light tiles in two alternating shades on a darker ground, the
// player's half warm, the opponent's half cool, and the empty strip between them.
#include "battle/view/UnitView.h"
#include "platform/media/MeshRenderer.h"

using namespace platform;

namespace {

MeshRenderer* Slab(GameObject* parent, const std::string& name, glm::vec3 pos, glm::vec3 size, Color c) {
    GameObject* g = Scene::Current()->Create(name, &parent->transform());
    g->transform().SetLocalPosition(pos);
    g->transform().SetLocalScale(size);
    auto* r = g->AddComponent<MeshRenderer>(PrimitiveType::Box, c, true);
    r->material().glossiness = 0.05f;
    return r;
}

}  // namespace

void BuildBoardView(GameObject* root) {
    if (!root || !Scene::Current()) return;
    GameObject* board = Scene::Current()->Create("BoardView", &root->transform());
    // Ground well beyond the board, then a frame under each half, then the tiles.
    Slab(board, "Ground", {0.f, -0.35f, 3.f}, {24.f, 0.4f, 40.f}, HexColor(0x3E6B4B));
    // The gap strip sits clearly above the ground's top face (a shared face flickers in stripes).
    Slab(board, "Gap", {0.f, -0.13f, 3.f}, {5.3f, 0.02f, 0.9f}, HexColor(0x2F5540));
    const Color tiles[2][2] = {{HexColor(0xF3E2BC), HexColor(0xE3CB98)}, {HexColor(0xD8E4F0), HexColor(0xBCCDE2)}};
    const Color frames[2] = {HexColor(0x9A6A3E), HexColor(0x4D6890)};
    for (int side = 0; side < 2; ++side) {
        const float zc = side == 0 ? 1.f : 5.f;
        Slab(board, side == 0 ? "PlayerFrame" : "EnemyFrame", {0.f, -0.12f, zc}, {5.3f, 0.2f, 3.3f}, frames[side]);
        for (int row = 0; row < 3; ++row) {
            for (int col = -2; col <= 2; ++col) {
                const int z = side == 0 ? row : row + 4;
                const int shade = ((col + 2) + row) % 2;
                Slab(board, "Tile_" + std::to_string(col) + "_" + std::to_string(side * 3 + row),
                     {static_cast<float>(col), -0.05f, static_cast<float>(z)}, {0.95f, 0.1f, 0.95f}, tiles[side][shade]);
            }
        }
    }
}
