// PlaceholderArt: the stand-in image of a sprite that has no picture yet: a rounded shape in a
// colour derived from the sprite's name, with a short label from the name. The same name always
// gives the same image, so a screenshot or a test can tell sprites apart by colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Image2D.h"

namespace engine {

class PlaceholderArt {
public:
    static constexpr int DefaultSize = 128;

    // The FNV-1a hash of the name: what every placeholder (image, sound, effect) derives from.
    static uint32_t NameHash(std::string_view name);
    // Opaque; stable across runs and machines.
    static Color ColorFor(std::string_view name);
    // The last word of the name ("icon_coin" -> "coin"), at most six characters.
    static std::string LabelFor(std::string_view name);
    // Sizes below 1 use DefaultSize. The shape fills the image up to its rounded corners, which
    // are clear; the label is drawn in black or white, whichever reads better on the colour.
    // Nine-sliced sprites go without: their middle is stretched.
    static Image2D Make(std::string_view name, int width = DefaultSize, int height = DefaultSize,
                        bool labelled = true);
    // The same with a label of the caller's choice; an empty one draws none.
    static Image2D MakeLabelled(std::string_view name, int width, int height, const std::string& label);
};

}  // namespace engine
