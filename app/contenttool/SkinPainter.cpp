/*
 * Paints the interface skin's pictures pixel by pixel from signed distances to a rounded
 * rectangle. The kind of a piece selects a row of style numbers, from which the shape's box,
 * shadow, border and shading are worked out; for each pixel the shadow is laid over the background
 * colour and the face over the shadow. The floor takes its own path and gets a plain check pattern
 * without slices. Nothing is kept between calls, so the result depends on the piece alone.
 */
#include "app/contenttool/SkinPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace contenttool {

namespace {

using engine::Color;

// A new kind needs a row here, or its name is unknown to SkinKindFromName. The size must match the
// number of rows: a spare element would hold a null name, which the string comparison there cannot
// take.
constexpr std::array<std::pair<const char*, SkinKind>, 12> kKindNames = {{
    {"panel", SkinKind::Panel},
    {"button", SkinKind::Button},
    {"button_pressed", SkinKind::ButtonPressed},
    {"track", SkinKind::Track},
    {"fill", SkinKind::Fill},
    {"badge", SkinKind::Badge},
    {"tab", SkinKind::Tab},
    {"tab_on", SkinKind::TabOn},
    {"strip", SkinKind::Strip},
    {"slot", SkinKind::Slot},
    {"slot_light", SkinKind::SlotLight},
    {"floor", SkinKind::Floor},
}};

// Linear from a at t = 0 to b at t = 1, alpha included; t is not clamped here.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Scaled(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

// `top` over `under`, straight alpha.
Color Over(Color top, Color under) {
    // Half-transparent white over opaque black gives a = 0.5 + 1 * 0.5 = 1 and a channel of 0.5.
    // Over an opaque background the result stays opaque.
    const float a = top.a + under.a * (1 - top.a);
    // Two fully clear colours would divide by zero below.
    if (a <= 0) return Color::Clear();
    auto channel = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b), a};
}

// Signed distance from the pixel centre (x, y) to a rounded rectangle; negative inside.
float RoundedBox(float x, float y, float left, float top, float right, float bottom, float radius) {
    // Shrinks the box by the radius, measures to that inner box, then takes the radius off again,
    // which rounds the corners. For a box from 0 to 10 with radius 2, the point (5, 0) has qx = -3
    // and qy = 2, so the distance is 2 - 2 = 0, on the edge; the corner (0, 0) gives about 2.83 -
    // 2 = 0.83, outside.
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

struct Look {
    float shadow = 0;     // how far the shadow falls below the shape, pixels
    float border = 3;     // border width
    float sheen = 0.18f;  // how much lighter the top half is
    float press = 0;      // how far the face is pushed down (a pressed button)
    float darken = 1;     // fill brightness factor
};

// The rows fill Look by position (shadow, border, sheen, press, darken), so reordering its fields
// would silently change the styles.
Look LookOf(SkinKind kind) {
    switch (kind) {
        case SkinKind::Panel: return {6, 4, 0.06f, 0, 1};
        case SkinKind::Button: return {6, 3, 0.22f, 0, 1};
        case SkinKind::ButtonPressed: return {2, 3, 0.05f, 4, 0.85f};
        case SkinKind::Track: return {0, 2, -0.12f, 0, 1};
        case SkinKind::Fill: return {0, 2, 0.3f, 0, 1};
        case SkinKind::Badge: return {3, 3, 0.2f, 0, 1};
        case SkinKind::Tab: return {0, 2, 0.05f, 0, 0.92f};
        case SkinKind::TabOn: return {4, 3, 0.2f, 0, 1};
        case SkinKind::Strip: return {4, 3, 0.04f, 0, 1};
        case SkinKind::Slot: return {0, 2, -0.06f, 0, 1};
        case SkinKind::SlotLight: return {0, 5, 0.1f, 0, 1};
        case SkinKind::Floor: return {0, 0, 0, 0, 1};
    }
    return {};
}

// The floor: the fill with a soft, large check that reads as a surface without drawing the eye.
engine::Image2D PaintFloor(const SkinPiece& piece) {
    engine::Image2D image(piece.Width, piece.Height);
    // A width of 96 gives cells of 12 pixels; below 72 the cell stays at 8.
    const int cell = std::max(8, piece.Width / 8);
    for (int y = 0; y < piece.Height; ++y)
        for (int x = 0; x < piece.Width; ++x) {
            const bool odd = ((x / cell) + (y / cell)) % 2 == 1;
            image.SetPixel(x, y, odd ? Mix(piece.Fill, piece.Border, 0.18f) : piece.Fill);
        }
    return image;
}

}  // namespace

std::optional<SkinKind> SkinKindFromName(const std::string& name) {
    for (const auto& [text, kind] : kKindNames)
        if (name == text) return kind;
    return std::nullopt;
}

SkinPicture SkinPainter::Paint(const SkinPiece& piece) {
    SkinPicture picture;
    // A piece without area yields an empty picture.
    if (piece.Width < 1 || piece.Height < 1) return picture;
    if (piece.Kind == SkinKind::Floor) {
        picture.Image = PaintFloor(piece);
        return picture;
    }
    const Look look = LookOf(piece.Kind);
    const float w = static_cast<float>(piece.Width), h = static_cast<float>(piece.Height);
    // Leaves room for the shadow. A panel's shadow of 6 gives a margin of 8, a top of 8 - 3 = 5
    // and a bottom of h - 11; the shadow then ends at h - 5, so face and shadow together sit
    // centred.
    const float margin = look.shadow > 0 ? look.shadow + 2 : 1;
    const float left = margin, right = w - margin, top = margin - look.shadow * 0.5f + look.press;
    const float bottom = h - margin + look.press - look.shadow * 0.5f;
    // The cap at half the shorter side keeps opposite corners from overlapping.
    const float radius = std::clamp(static_cast<float>(piece.Radius), 1.0f, std::min(right - left, bottom - top) / 2);
    const Color fill = Scaled(piece.Fill, look.darken);
    const Color lighter = Mix(fill, Color::White(), std::max(0.0f, look.sheen));
    const Color darker = Mix(fill, Color::Black(), std::max(0.0f, -look.sheen));
    const Color shadowColour{0, 0, 0, 0.28f};

    picture.Image = engine::Image2D(piece.Width, piece.Height);
    for (int py = 0; py < piece.Height; ++py)
        for (int px = 0; px < piece.Width; ++px) {
            // Image2D counts y from the bottom; the painting counts from the top.
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(piece.Height - 1 - py) + 0.5f;
            Color out = piece.Back;
            if (look.shadow > 0) {
                const float d = RoundedBox(x, y, left, top + look.shadow, right, bottom + look.shadow, radius);
                // Full from one pixel inside the shadow's edge, fading to nothing at look.shadow
                // pixels outside. With a shadow of 6 and d = 2.5, soft is 0.5 and the alpha 0.28 *
                // 0.25 = 0.07.
                const float soft = std::clamp(1.0f - (d + 1.0f) / (look.shadow + 1.0f), 0.0f, 1.0f);
                out = Over({shadowColour.r, shadowColour.g, shadowColour.b, shadowColour.a * soft * soft}, out);
            }
            const float d = RoundedBox(x, y, left, top, right, bottom, radius);
            const float body = Coverage(d);
            if (body > 0) {
                // Lighter along the top, darker at the bottom for a recess (negative sheen).
                const float t = std::clamp((y - top) / std::max(1.0f, bottom - top), 0.0f, 1.0f);
                // With a sheen of zero or more the lighter colour fades into the fill at t =
                // 0.625; with a negative one the darker colour at the top reaches the fill at the
                // bottom.
                Color face = look.sheen >= 0 ? Mix(lighter, fill, std::min(1.0f, t * 1.6f)) : Mix(darker, fill, t);
                // -d is the depth below the edge, so the border colour is full to half a pixel
                // short of the border's width and gone half a pixel past it.
                if (look.border > 0) face = Mix(face, piece.Border, Coverage(-d - look.border));
                face.a *= body;
                out = Over(face, out);
            }
            picture.Image.SetPixel(px, py, out);
        }
    // The slices keep the corners, the border and the shadow whole.
    const float inset = std::ceil(radius + margin + look.press);
    // Leaves at least two pixels of middle to stretch: a panel 96 wide with radius 24 gets 32 a
    // side, one 40 wide gets 19 instead.
    const float sides = std::min(inset, std::floor((w - 2) / 2)), ends = std::min(inset, std::floor((h - 2) / 2));
    picture.Slice = {sides, ends, sides, ends};
    return picture;
}

}  // namespace contenttool
