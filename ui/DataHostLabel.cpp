#include "ui/DataHostLabel.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Input.h"
#include "platform/media/ui/Canvas.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Text.h"

using namespace platform;

namespace {
const Color kRed{1.f, 0.f, 0.f, 1.f};
}

Text* DataHostLabel::MakeLine(const std::string& name, float y) {
    GameObject* o = CreateObject(name, &canvas_->transform());
    auto* rect = o->AddComponent<RectTransform>();
    rect->Place({0.f, 1.f}, {X, -y}, {WIDTH, HEIGHT}, {0.f, 1.f});
    auto* text = o->AddComponent<Text>("", FONT_SIZE, kRed);
    text->alignment = TextAnchor::UpperLeft;
    text->wrap = false;
    text->richText = false;
    text->outline = true;  // readable over the coin counter and the sky alike
    text->outlineWidth = 2.f;
    return text;
}

void DataHostLabel::Update() {
    auto* server = GetComponent<Tessera::BaseDataStreamServer>();
    if (!server || !server->serverInfo()) {
        if (canvas_) Destroy(canvas_->gameObject());
        return;
    }
    if (!canvas_) {
        // A root of its own, drawn above the game's canvases; made after the game's scene is
        // built, so the game's own canvas stays the first one.
        canvas_ = Canvas::Create("DataHostLabel", 1000);
        host_ = MakeLine("DataHost", Y);
        token_ = MakeLine("DataToken", Y + HEIGHT);
    }
    // Canvas units equal screen pixels, so the label keeps its pixel size on any screen.
    canvas_->referenceResolution = {static_cast<float>(std::max(1, Screen::width())),
                                    static_cast<float>(std::max(1, Screen::height()))};
    const float width = std::max(WIDTH, static_cast<float>(Screen::width()) - X);
    for (Text* t : {host_.get(), token_.get()})
        if (t) t->rectTransform()->sizeDelta = {width, HEIGHT};
    if (host_) host_->text = *server->serverInfo();
    if (token_) token_->text = server->tokenInfo().value_or("");
}

std::string DataHostLabel::hostText() const { return host_ ? host_->text : std::string(); }
std::string DataHostLabel::tokenText() const { return token_ ? token_->text : std::string(); }

Tessera::BaseDataStreamServer* CreateDataStreamServer(const Tessera::DataServerOptions& options) {
    GameObject* o = CreateObject("BaseDataStreamServer");
    auto* server = o->AddComponent<Tessera::BaseDataStreamServer>();
    server->options = options;
    o->AddComponent<DataHostLabel>();
    return server;
}
