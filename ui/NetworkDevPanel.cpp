/*
 * Shows a developer panel that reads network time and IP location on demand. A button in Draw just
 * raises a flag; Update turns it into a routine, and Draw shows the result from the statics in
 * Utils. The two handles keep reads of the same kind from overlapping.
 */
#include "ui/NetworkDevPanel.h"

#include <imgui.h>

#include "foundation/Utils.h"
#include "platform/core/Scene.h"
#include "platform/media/DevOverlay.h"

using Tessera::Utils;

void NetworkDevPanel::Awake() {
    // The callback holds a raw this, so OnDestroy must remove the panel by the id kept here.
    panel_ = platform::DevOverlay::AddPanel("Network", [this] { Draw(); });
}

void NetworkDevPanel::OnDestroy() { platform::DevOverlay::RemovePanel(panel_); }

// The overlay draws while the frame renders; the reads start from Update, outside it.
void NetworkDevPanel::Update() {
    if (wantTime_ && !time_.IsRunning()) time_ = StartRoutine(Utils::GetTimeFromInternet());
    if (wantLocation_ && !location_.IsRunning()) location_ = StartRoutine(Utils::GetIpAndLocation());
    // Cleared whether or not a routine was started, so a press is not held over for later.
    wantTime_ = wantLocation_ = false;
}

void NetworkDevPanel::Draw() {
    ImGui::SetNextWindowPos(ImVec2(8, 470), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("Network", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::Text("Network time from %s", Utils::TIME_HOST().c_str());
    if (time_.IsRunning()) ImGui::Text("  reading...");
    else if (ImGui::Button("Read network time")) wantTime_ = true;
    // MinValue stands for having no time to show.
    if (Utils::internetTimeResult == Tessera::DateTime::MinValue()) ImGui::Text("  none (see the log)");
    else ImGui::Text("  %s local", Utils::ToLocalTime(Utils::internetTimeResult).ToString().c_str());

    ImGui::Text("IP location from %s", Utils::Network().locationHost.c_str());
    if (location_.IsRunning()) ImGui::Text("  asking...");
    else if (ImGui::Button("Locate")) wantLocation_ = true;
    if (const auto& loc = Utils::ipAndLocationResult)
        ImGui::Text("  %s  %s, %s, %s  %s (UTC%+d s)  %s", loc->ip.c_str(), loc->city.c_str(), loc->regionName.c_str(),
                    loc->countryCode.c_str(), loc->timezone.c_str(), loc->offset, loc->currency.c_str());
    else ImGui::Text("  none yet");
    ImGui::End();
}

void AddNetworkDevPanel() {
    platform::GameObject* o = platform::CreateObject("NetworkDevPanel");
    o->AddComponent<NetworkDevPanel>();
    // Keeps the object, and with it the last results' panel, across scene loads.
    platform::DontDestroyOnLoad(o);
}
