/*
 * Routes named properties either to the material's own fields or to two maps, one for colours and
 * one for floats. Setters and getters test the same reserved names first, so a value set by name
 * shows in the public field, and the reverse.
 */
#include "platform/media/Material.h"

namespace platform {

Material::Material(Color c, bool isLit) : color(c), lit(isLit) {}

std::shared_ptr<Material> Material::Create(Color c, bool isLit) { return std::make_shared<Material>(c, isLit); }

// The maps are copied by value, so later named changes to the clone leave the original alone.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

bool Material::HasProperty(const std::string& name) const {
    return name == "_Color" || name == "_EmissionColor" || name == "_Glossiness" || colors_.count(name) ||
           floats_.count(name);
}

void Material::SetColor(const std::string& name, Color c) {
    if (name == "_Color") color = c;
    else if (name == "_EmissionColor") emission = c;
    else colors_[name] = c;
}

Color Material::GetColor(const std::string& name) const {
    if (name == "_Color") return color;
    if (name == "_EmissionColor") return emission;
    auto it = colors_.find(name);
    return it == colors_.end() ? Colors::white : it->second;
}

void Material::SetFloat(const std::string& name, float v) {
    if (name == "_Glossiness") glossiness = v;
    else floats_[name] = v;
}

float Material::GetFloat(const std::string& name) const {
    if (name == "_Glossiness") return glossiness;
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

}  // namespace platform
