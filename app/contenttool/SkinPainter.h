// SkinPainter: the interface skin's pictures, drawn from a few shapes in the palette of
// content/art/skin.json: panels, buttons (with a pressed twin), bars, badges and tabs, all with
// rounded corners, a border and a soft shadow and nine-sliced so one picture fits every size; the
// tray's strip and slots; the board's floor. Same piece, same pixels.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image2D.h"

namespace contenttool {

enum class SkinKind { Panel, Button, ButtonPressed, Track, Fill, Badge, Tab, TabOn, Strip, Slot, SlotLight, Floor };

// The kind of a name in skin.json; none for an unknown name.
std::optional<SkinKind> SkinKindFromName(const std::string& name);

struct SkinPiece {
    std::string Name;
    SkinKind Kind = SkinKind::Panel;
    engine::Color Fill = engine::Color::White();
    engine::Color Border = engine::Color::Black();
    // What lies around the shape: clear for the interface; the tray's strip, slots and the floor
    // are drawn opaque (their shader does not blend), so their corners take this colour.
    engine::Color Back = engine::Color::Clear();
    int Width = 96;
    int Height = 96;
    int Radius = 24;
};

struct SkinPicture {
    engine::Image2D Image;
    engine::Vector4 Slice;  // nine-slice insets (left, bottom, right, top); zero for a picture drawn whole
};

class SkinPainter {
public:
    static SkinPicture Paint(const SkinPiece& piece);
};

}  // namespace contenttool
