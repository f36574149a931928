#pragma once
// Pointer, keys and text for this frame. The mouse and the first touch are one
// pointer. Positions are screen pixels with the origin at the bottom-left.
// Events come from the window backend or from injection (tests, tools, bots)
// and are applied at the start of the next frame.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace platform {

enum class KeyCode {
    None, Escape, Space, Return, Backspace, Tab, Delete, Left, Right, Up, Down, Backquote,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

struct InputEvent {
    enum Type { PointerDown, PointerUp, PointerMove, Wheel, KeyDown, KeyUp, Text } type;
    glm::vec2 position{0.f};
    float wheel = 0.f;
    KeyCode key = KeyCode::None;
    std::string text;
};

class Input {
public:
    // Pointer (button 0 is the mouse's left button or the first touch).
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static glm::vec2 mousePosition();
    static float mouseScrollDelta();
    static int touchCount();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static const std::string& inputString();  // text typed this frame

    // Injection: queued now, seen from the next frame on.
    static void Inject(const InputEvent& e);
    static void InjectPointerDown(glm::vec2 screen);
    static void InjectPointerMove(glm::vec2 screen);
    static void InjectPointerUp(glm::vec2 screen);
    static void InjectWheel(float delta);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectText(const std::string& text);

    // Engine: apply the queued events to this frame's state.
    static void BeginFrame();
    static void Reset();
};

// Screen size and safe area in pixels. The window backend sets them; headless
// runs keep the portrait default.
struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left origin
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static SafeArea safeArea();
    static void Set(int width, int height, float dpi = 160.f);
    static void SetSafeArea(SafeArea area);  // width 0 means the whole screen
};

}  // namespace platform
