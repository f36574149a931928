/*
 * Turns queued input events into a per-frame snapshot that the getters read. Inject and its
 * helpers append to a queue under a mutex; BeginFrame takes the queue, clears the one-frame values
 * and applies the events in order. Events it cannot show in this frame without losing a click go
 * back to the front of the queue. Screen keeps its size and safe area separately, outside the
 * queue, so a change there is visible at once.
 */
#include "platform/core/Input.h"

#include <array>
#include <mutex>

namespace platform {
namespace {

// queueMutex guards only the queue. The getters read the other fields without a lock, so they
// belong on the thread that runs BeginFrame.
struct InputState {
    std::mutex queueMutex;
    std::vector<InputEvent> queue;
    bool held = false, down = false, up = false;
    glm::vec2 position{0.f};
    float wheel = 0.f;
    // One slot per KeyCode below Count; K turns the code into the index unchecked, so Count itself
    // must not be passed to the key getters.
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{}, keysDown{}, keysUp{};
    std::string text;
};

InputState& S() {
    static InputState s;
    return s;
}

struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 160.f;
    SafeArea safe{};
};

ScreenState& Sc() {
    static ScreenState s;
    return s;
}

size_t K(KeyCode k) { return static_cast<size_t>(k); }

}  // namespace

// There is one pointer, so buttons other than 0 always read as not pressed.
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().down; }
bool Input::GetMouseButton(int b) { return b == 0 && S().held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().up; }
glm::vec2 Input::mousePosition() { return S().position; }
float Input::mouseScrollDelta() { return S().wheel; }
// A held mouse button counts as one touch; the result is never above 1.
int Input::touchCount() { return S().held ? 1 : 0; }
bool Input::GetKeyDown(KeyCode k) { return S().keysDown[K(k)]; }
bool Input::GetKey(KeyCode k) { return S().keys[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keysUp[K(k)]; }
const std::string& Input::inputString() { return S().text; }

void Input::Inject(const InputEvent& e) {
    std::lock_guard<std::mutex> lock(S().queueMutex);
    S().queue.push_back(e);
}

void Input::InjectPointerDown(glm::vec2 p) { Inject({InputEvent::PointerDown, p}); }
void Input::InjectPointerMove(glm::vec2 p) { Inject({InputEvent::PointerMove, p}); }
void Input::InjectPointerUp(glm::vec2 p) { Inject({InputEvent::PointerUp, p}); }
void Input::InjectWheel(float d) {
    InputEvent e{InputEvent::Wheel};
    e.wheel = d;
    Inject(e);
}
void Input::InjectKeyDown(KeyCode k) {
    InputEvent e{InputEvent::KeyDown};
    e.key = k;
    Inject(e);
}
void Input::InjectKeyUp(KeyCode k) {
    InputEvent e{InputEvent::KeyUp};
    e.key = k;
    Inject(e);
}
void Input::InjectText(const std::string& t) {
    InputEvent e{InputEvent::Text};
    e.text = t;
    Inject(e);
}

void Input::BeginFrame() {
    InputState& s = S();
    std::vector<InputEvent> events;
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        // Swapping empties the queue in one short step, so injecting threads do not wait while the
        // events are applied.
        events.swap(s.queue);
    }
    // Only the one-frame values are cleared; held, keys and position carry over from frame to
    // frame.
    s.down = s.up = false;
    s.wheel = 0.f;
    s.text.clear();
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    // A press and a release in one frame both count; a second press waits for the next frame
    // so no click is lost.
    std::vector<InputEvent> later;
    for (auto& e : events) {
        // Once one event is put off, all that follow are too, so their order holds and a release
        // cannot overtake its press.
        if (!later.empty()) {
            later.push_back(e);
            continue;
        }
        switch (e.type) {
            case InputEvent::PointerDown:
                // Press, release, press, release in one batch: the first pair shows in this frame,
                // the second pair in the next. A press after a mere release waits as well, so the
                // frame never shows the two in the wrong order.
                if (s.down || s.up) {
                    later.push_back(e);
                    break;
                }
                s.position = e.position;
                s.down = true;
                s.held = true;
                break;
            case InputEvent::PointerUp:
                s.position = e.position;
                // A release with no press before it moves the pointer but does not count as a
                // button up.
                if (s.held) s.up = true;
                s.held = false;
                break;
            case InputEvent::PointerMove: s.position = e.position; break;
            case InputEvent::Wheel: s.wheel += e.wheel; break;
            case InputEvent::KeyDown:
                // Repeated KeyDown events for a key already held do not raise keysDown again.
                if (!s.keys[K(e.key)]) s.keysDown[K(e.key)] = true;
                s.keys[K(e.key)] = true;
                break;
            case InputEvent::KeyUp:
                // Likewise, only a key that was held reports a release. Unlike the pointer, keys
                // are never put off: two taps in one batch show as one.
                if (s.keys[K(e.key)]) s.keysUp[K(e.key)] = true;
                s.keys[K(e.key)] = false;
                break;
            case InputEvent::Text: s.text += e.text; break;
        }
    }
    if (!later.empty()) {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        // Put in front because other threads may have queued newer events since the swap.
        s.queue.insert(s.queue.begin(), later.begin(), later.end());
    }
}

void Input::Reset() {
    InputState& s = S();
    // Held throughout, so no event can be queued halfway through the reset.
    std::lock_guard<std::mutex> lock(s.queueMutex);
    s.queue.clear();
    s.held = s.down = s.up = false;
    s.wheel = 0;
    s.keys.fill(false);
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.text.clear();
}

int Screen::width() { return Sc().width; }
int Screen::height() { return Sc().height; }
float Screen::dpi() { return Sc().dpi; }
SafeArea Screen::safeArea() {
    SafeArea a = Sc().safe;
    // An area without width or height, which is the default, means the whole screen. It is worked
    // out at each call, so it follows later size changes.
    if (a.width <= 0 || a.height <= 0) return {0, 0, static_cast<float>(Sc().width), static_cast<float>(Sc().height)};
    return a;
}
void Screen::Set(int w, int h, float dpi) {
    Sc().width = w;
    Sc().height = h;
    Sc().dpi = dpi;
}
void Screen::SetSafeArea(SafeArea a) { Sc().safe = a; }

}  // namespace platform
