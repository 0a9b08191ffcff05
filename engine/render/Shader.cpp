#include "engine/render/Shader.h"

#include <array>

namespace engine {

namespace {
const std::array<Shader, 4>& Known() {
    static const std::array<Shader, 4> shaders = {{
        {Shader::LitName, RenderQueue::Geometry},
        {"outline", RenderQueue::Geometry},
        {"transparent", RenderQueue::Transparent},
        {"floor", RenderQueue::Geometry},
    }};
    return shaders;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : Known())
        if (s.name == name) return &s;
    return nullptr;
}

const Shader& Shader::Lit() { return Known().front(); }

}  // namespace engine
