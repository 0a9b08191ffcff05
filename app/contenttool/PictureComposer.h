// PictureComposer: the pictures of content/art/pictures.json that are more than one emoji: a shape
// (a round or rounded badge, a shield, a hexagon, a waving flag, a room's wall and floor) in two
// colours with a pattern, and emoji laid over it, each at its own place and size, whole, faded or
// greyed. Team badges and flags, coin heaps, crowns with their stars, the rooms before and after
// their renovation, the story's characters are all drawn this way.
//
//   {"name": "UI_ICON_TEAM_BADGE_1", "size": [128, 128],
//    "shape": {"kind": "shield", "fill": "#3A7BD5", "border": "#1D3F73", "accent": "#FFFFFF", "pattern": "band"},
//    "layers": [{"emoji": "🦁", "at": [0.5, 0.45], "size": 0.55}]}
//
// "at" is the centre of a layer as fractions of the picture (from its top left), "size" the part
// of the picture's smaller side its emoji's larger side takes; "grey" draws it without colour,
// "alpha" fades it. A picture with neither shape nor layers is refused, as is an unknown shape or
// pattern and an emoji the font lacks: every picture the game names is a real one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/contenttool/EmojiFont.h"
#include "engine/core/Math.h"
#include "engine/render/Image2D.h"

namespace contenttool {

enum class PictureShape { None, Round, Rounded, Shield, Hexagon, Flag, Room };
enum class PicturePattern { Plain, Band, Half, Diagonal, Chevron, Dots };

struct PictureLayer {
    std::string Emoji;
    float X = 0.5f, Y = 0.5f;  // centre, fractions of the picture from its top left
    float Size = 0.8f;         // of the picture's smaller side
    bool Grey = false;
    float Alpha = 1;
};

struct PictureSpec {
    std::string Name;
    int Width = 128;
    int Height = 128;
    PictureShape Shape = PictureShape::None;
    PicturePattern Pattern = PicturePattern::Plain;
    engine::Color Fill = engine::Color::White();
    engine::Color Border = engine::Color::Black();
    engine::Color Accent = engine::Color::White();
    std::vector<PictureLayer> Layers;
};

class PictureComposer {
public:
    explicit PictureComposer(const EmojiFont& font) : font_(font) {}

    // The spec of one entry of pictures.json; none, with `problem` set, for a bad entry.
    static std::optional<PictureSpec> Read(const nlohmann::json& entry, std::string& problem);
    // Whether a point (fractions of the picture, from its top left) lies inside the shape.
    static bool Inside(PictureShape shape, float x, float y, float aspect);

    // The picture; none, with `problem` set, when an emoji cannot be drawn.
    std::optional<engine::Image2D> Compose(const PictureSpec& spec, std::string& problem) const;

private:
    const EmojiFont& font_;
};

}  // namespace contenttool
