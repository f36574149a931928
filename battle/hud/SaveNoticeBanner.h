#pragma once
// The on-screen notice about the player's saved data: when a stored record could not be
// used (it was kept aside and a fresh one started) and when a save failed (it is retried
// with the next save). Each notice the store queues (Tessera::LocalData::TakeNotices) is
// shown once, in words a player understands, for SHOW_SECONDS of real time or until tapped;
// the log keeps the details (where the copy is, why the save failed).
#include <deque>
#include <string>

#include "foundation/LocalData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Canvas;
class Text;
}  // namespace platform

class SaveNoticeBanner : public platform::Component {
public:
    static constexpr float SHOW_SECONDS = 8.f;

    // The player's words for one notice of the store.
    static std::string PlayerText(const Tessera::StoreNotice& notice);

    platform::Ref<platform::GameObject> panel;  // hidden while nothing is shown
    platform::Ref<platform::Text> text;

    // The text on screen now; empty when nothing is shown.
    std::string Showing() const;
    void Dismiss();

    void Update() override;

    // The panel across the top of the canvas, hidden; the component polls the store.
    static SaveNoticeBanner* Build(platform::Canvas* canvas);

private:
    void ShowNext();
    std::deque<std::string> waiting_;
    float shownFor_ = 0.f;
};
