#pragma once
// The developer data server's address and token on screen: "Data host: " + address in bold
// red, 25 px, at (15, 50) from the top-left corner, the token on the line below. It sits on
// the server's object and keeps a small canvas of its own, made again after a scene reload.
#include <string>

#include "foundation/BaseDataStreamServer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Canvas;
class Text;
}  // namespace platform

class DataHostLabel : public platform::Component {
public:
    static constexpr float X = 15.f, Y = 50.f, WIDTH = 300.f, HEIGHT = 25.f, FONT_SIZE = 25.f;

    void Update() override;
    // The label's texts (empty until the server listens).
    std::string hostText() const;
    std::string tokenText() const;

private:
    platform::Text* MakeLine(const std::string& name, float y);
    platform::Ref<platform::Canvas> canvas_;
    platform::Ref<platform::Text> host_, token_;
};

// Adds the developer data server (with its label) to the scene; it survives scene reloads.
Tessera::BaseDataStreamServer* CreateDataStreamServer(const Tessera::DataServerOptions& options);
