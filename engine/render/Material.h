// Material: a shader by name and the values it draws with: named floats ("_Cutoff",
// "_OutlineWidth"), named vectors and colours ("_Border", "_Color"; a colour is a vector), and
// named textures (by texture name) with tiling and offset. A property never set reads as zero
// (the main colour as white, tiling as one). Materials are shared between renderers through
// shared_ptr; MeshRenderer::Material() gives a renderer its own copy.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"

namespace engine {

class Material {
public:
    static constexpr const char* ColorProperty = "_Color";
    static constexpr const char* MainTextureProperty = "_MainTex";

    // An unknown shader name falls back to the lit shader (logged).
    explicit Material(std::string_view shaderName = Shader::LitName);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const Shader& GetShader() const { return *shader_; }
    const std::string& ShaderName() const { return shader_->name; }
    void SetShader(std::string_view shaderName);

    // The shader's queue unless one was set; setting a negative value goes back to the shader's.
    int RenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    Color MainColor() const { return GetColor(ColorProperty); }
    void SetMainColor(Color color) { SetColor(ColorProperty, color); }
    std::string MainTexture() const { return GetTexture(MainTextureProperty); }
    void SetMainTexture(std::string textureName) { SetTexture(MainTextureProperty, std::move(textureName)); }
    Vector2 MainTextureScale() const { return GetTextureScale(MainTextureProperty); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale(MainTextureProperty, scale); }
    Vector2 MainTextureOffset() const { return GetTextureOffset(MainTextureProperty); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(MainTextureProperty, offset); }

    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // The same by property id (Shader::PropertyToId); an id no name was given reads as zero and
    // sets nothing.
    float GetFloat(int propertyId) const { return GetFloat(Shader::PropertyName(propertyId)); }
    void SetFloat(int propertyId, float value);
    Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color color);
    // Texture names; empty when none is set.
    std::string GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::string textureName);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);

private:
    struct TextureSlot {
        std::string name;
        Vector2 scale = Vector2::One();
        Vector2 offset;
    };
    const TextureSlot* FindTexture(std::string_view property) const;

    std::string name_;
    const Shader* shader_;
    int renderQueue_ = -1;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace engine
