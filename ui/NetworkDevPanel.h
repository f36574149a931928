#pragma once
// A "Network" panel in the developer overlay: reads the network clock and the IP location on
// request (Utils::GetTimeFromInternet / GetIpAndLocation) and shows the last results. Nothing
// is sent until a developer presses a button.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class NetworkDevPanel : public platform::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Draw();
    int panel_ = 0;
    bool wantTime_ = false, wantLocation_ = false;
    platform::RoutineHandle time_, location_;
};

// Adds the panel's object to the scene (once; it survives scene reloads).
void AddNetworkDevPanel();
