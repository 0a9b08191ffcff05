/*
 * Resolves a shader name to a shared Shader and keeps the material's values in maps keyed by
 * property name. Colours and vectors share one map, so setting either replaces the other under the
 * same name. Getters leave the maps alone and return a default for a missing entry, while setters
 * create it. Changing the shader keeps every stored value.
 */
#include "engine/render/Material.h"

#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {

// Starting from the lit shader keeps shader_ non-null throughout. The name comes from the shader
// actually found, so an unknown shader name is not kept as the material's name.
Material::Material(std::string_view shaderName) : shader_(&Shader::Lit()) {
    SetShader(shaderName);
    name_ = shader_->name;
    // Stored explicitly because an unset colour reads as clear, not white.
    SetMainColor(Color::White());
}

void Material::SetShader(std::string_view shaderName) {
    if (const Shader* s = Shader::Find(shaderName)) {
        shader_ = s;
        return;
    }
    // Told once per name: a template that names a missing shader is drawn plain, not flooded in logs.
    static std::mutex lock;
    // Shared by all materials, hence the lock.
    static std::set<std::string, std::less<>> told;
    {
        std::lock_guard guard(lock);
        if (told.insert(std::string(shaderName)).second)
            Log::Warning("Material shader '" + std::string(shaderName) + "' is unknown; using '" + Shader::LitName +
                         "'");
    }
    shader_ = &Shader::Lit();
}

// A texture entry counts even with no name: setting just the tiling of "_MainTex" makes this true
// for it.
bool Material::HasProperty(std::string_view property) const {
    return floats_.count(property) || vectors_.count(property) || textures_.count(property);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) { floats_.insert_or_assign(std::string(property), value); }

void Material::SetFloat(int propertyId, float value) {
    const std::string& name = Shader::PropertyName(propertyId);
    // Without this check, an id with no name would store its value under the empty string.
    if (!name.empty()) SetFloat(name, value);
}

Vector4 Material::GetVector(std::string_view property) const {
    auto it = vectors_.find(property);
    return it != vectors_.end() ? it->second : Vector4();
}

void Material::SetVector(std::string_view property, Vector4 value) { vectors_.insert_or_assign(std::string(property), value); }

Color Material::GetColor(std::string_view property) const {
    auto it = vectors_.find(property);
    if (it == vectors_.end()) return Color::Clear();
    const Vector4& v = it->second;
    return {v.x, v.y, v.z, v.w};
}

void Material::SetColor(std::string_view property, Color color) {
    vectors_.insert_or_assign(std::string(property), Vector4{color.r, color.g, color.b, color.a});
}

// Null means no name, tiling or offset was ever set for the property; the getters turn that into
// their defaults.
const Material::TextureSlot* Material::FindTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it != textures_.end() ? &it->second : nullptr;
}

std::string Material::GetTexture(std::string_view property) const {
    const TextureSlot* slot = FindTexture(property);
    return slot ? slot->name : std::string();
}

void Material::SetTexture(std::string_view property, std::string textureName) {
    // Creates the slot if needed and changes just the name, so tiling and offset survive a texture
    // swap.
    textures_[std::string(property)].name = std::move(textureName);
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureSlot* slot = FindTexture(property);
    return slot ? slot->scale : Vector2::One();
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) { textures_[std::string(property)].scale = scale; }

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureSlot* slot = FindTexture(property);
    return slot ? slot->offset : Vector2();
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) { textures_[std::string(property)].offset = offset; }

}  // namespace engine
