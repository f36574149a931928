#pragma once
// The system mouse pointer: shown or hidden (a dragged object can stand in for it).
// Headless runs keep only the flag.
namespace platform {

class Cursor {
public:
    static void SetVisible(bool visible);
    static bool visible();
};

}  // namespace platform
