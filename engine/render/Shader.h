// Shader: the shading programs a material can name. The set is fixed: the default lit one and the
// game's outline, transparent and floor shaders; each brings its default render queue.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

struct Shader {
    std::string name;
    int renderQueue = RenderQueue::Geometry;

    static constexpr const char* LitName = "lit";
    // Null for an unknown name.
    static const Shader* Find(std::string_view name);
    static const Shader& Lit();
};

}  // namespace engine
