#pragma once
// A material: colour, lighting, blending, emission. Properties are also
// reachable by name: "_Color" (the colour), "_EmissionColor", "_Glossiness".
#include <map>
#include <memory>
#include <string>

#include "platform/media/Color.h"
#include "platform/media/Sprite.h"

namespace platform {

// Premultiplied: the colours are already multiplied by their alpha (a camera's picture over a
// clear background, RenderTexture::readBack false).
enum class BlendMode { Opaque, Transparent, Additive, Premultiplied };

class Material {
public:
    explicit Material(Color color = Colors::white, bool lit = true);
    static std::shared_ptr<Material> Create(Color color = Colors::white, bool lit = true);
    std::shared_ptr<Material> Clone() const;

    Color color;
    Color emission{0, 0, 0, 0};       // added to the lit colour (hit flashes, glows)
    bool lit = true;                  // false: flat colour, no lighting
    BlendMode blend = BlendMode::Opaque;
    float glossiness = 0.2f;          // a soft highlight
    SpritePtr texture;                // reserved: meshes draw their colour only for now
    int renderQueue = 0;              // transparent objects: higher draws later

    bool transparent() const { return blend != BlendMode::Opaque; }
    // Named properties. Unknown names are kept too (and read back), so game code may carry its own.
    bool HasProperty(const std::string& name) const;
    void SetColor(const std::string& name, Color c);
    Color GetColor(const std::string& name) const;  // white when unknown
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;  // 0 when unknown

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
