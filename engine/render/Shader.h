// Shader: the shading programs a material can name. The set is fixed: the default lit one, the
// game's outline, transparent and floor shaders, and the UI's "ui-outline" (labels with an outline,
// a drop shadow and a face gradient) and "ui-glow" (labels with a soft halo); each brings its
// default render queue.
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

    // The number of a material property name: the same name always gets the same number, and
    // every name has one (ids count up from 1 in the order names are first asked for).
    static int PropertyToId(std::string_view name);
    // The name behind an id; empty for a number no name was given.
    static const std::string& PropertyName(int id);
};

}  // namespace engine
