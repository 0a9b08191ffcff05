/*
 * An image is built from a name alone: the name's hash picks the fill colour, a signed distance to
 * a rounded box shapes the fill, darker border and soft edge, and the name's last word is written
 * on top. The shape must be painted before the label, since the label only inks pixels that
 * already have some alpha. Nothing here is random or stored between calls.
 */
#include "engine/gl/PlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/gl/TrueTypeFace.h"

namespace engine {

namespace {
// Takes a hue of 0 or more in degrees, saturation and value from 0 to 1. Hue 90, saturation 0.5,
// value 0.8 gives c = 0.4, h = 1.5, x = 0.2 and m = 0.4, so the colour is (0.6, 0.8, 0.4).
Color FromHsv(float hue, float saturation, float value) {
    float c = value * saturation;
    float h = std::fmod(hue, 360.0f) / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    float m = value - c;
    return {r + m, g + m, b + m, 1};
}

// Signed distance from a point to a rounded box centred on the origin (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    // Both coordinates are measured from the centre of the corner circle, which is why the radius
    // is added here and taken off at the end. For half sizes of 64 and radius 19.2, the point (64,
    // 0) gives 0 and the origin gives -64.
    float qx = std::fabs(px) - halfW + radius, qy = std::fabs(py) - halfH + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Alpha stays that of the lower colour, so ink on the soft edge does not harden it.
Color Blend(Color under, Color over, float amount) {
    return {under.r + (over.r - under.r) * amount, under.g + (over.g - under.g) * amount,
            under.b + (over.b - under.b) * amount, under.a};
}

// Draws `label` centred in the image, as large as fits a share of it.
void DrawLabel(Image2D& image, const std::string& label, Color ink) {
    const TrueTypeFace* face = TrueTypeFace::ForFont(TrueTypeFace::DefaultFontName);
    if (!face || label.empty()) return;
    float widthAtOne = 0;
    for (char c : label) widthAtOne += face->Advance(static_cast<unsigned char>(c), 1.0f);
    if (widthAtOne <= 0) return;
    // The tighter of the height and width limits wins: in a 128 by 128 image a label 2.5 wide at
    // size 1 gets min(43.52, 40.96) = 40.96.
    float size = std::min(image.Height() * 0.34f, image.Width() * 0.8f / widthAtOne);
    if (size < 6) return;
    float textWidth = widthAtOne * size;
    float textHeight = face->Ascent(size) - face->Descent(size) * 0.3f;
    float penX = (image.Width() - textWidth) * 0.5f;
    // Pixel rows count from the bottom: the baseline sits so the caps look centred.
    float baseline = (image.Height() - textHeight) * 0.5f;
    for (char c : label) {
        auto cp = static_cast<unsigned char>(c);
        GlyphBitmap g = face->Rasterize(cp, size);
        int left = static_cast<int>(std::lround(penX)) + g.offsetX;
        int top = static_cast<int>(std::lround(baseline)) + g.offsetY;
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                float a = g.coverage[static_cast<std::size_t>(row * g.width + col)] / 255.0f;
                if (a <= 0) continue;
                // Glyph rows run downwards while image rows count up from the bottom, hence the
                // subtraction.
                int x = left + col, y = top - row;
                Color under = image.GetPixel(x, y);
                if (under.a <= 0) continue;
                image.SetPixel(x, y, Blend(under, ink, a));
            }
        penX += face->Advance(cp, size);
    }
}
}  // namespace

// Hue, saturation and value use different shifts of the hash so that they vary separately.
// Saturation stays within 0.45 to 0.74 and value within 0.70 to 0.94, which keeps out greys and
// very dark fills.
Color PlaceholderArt::ColorFor(std::string_view name) {
    uint32_t h = PlaceholderArt::NameHash(name);
    float hue = static_cast<float>(h % 360u);
    float saturation = 0.45f + static_cast<float>((h >> 9) % 30u) / 100.0f;
    float value = 0.70f + static_cast<float>((h >> 17) % 25u) / 100.0f;
    return FromHsv(hue, saturation, value);
}

// The order of cuts matters: "ui/btn_play_.png" becomes "btn_play_.png", "btn_play_", "btn_play",
// then "play". Trailing separators go before the last word is cut, or that word would be empty.
std::string PlaceholderArt::LabelFor(std::string_view name) {
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    while (!name.empty() && (name.back() == '_' || name.back() == '-' || name.back() == ' ')) name.remove_suffix(1);
    if (auto cut = name.find_last_of("_- "); cut != std::string_view::npos) name = name.substr(cut + 1);
    std::string label;
    for (char c : name) {
        if (label.size() == 6) break;
        if (static_cast<unsigned char>(c) < 0x80) label += c;  // the label is drawn glyph by byte
    }
    return label;
}

Image2D PlaceholderArt::Make(std::string_view name, int width, int height, bool labelled) {
    return MakeLabelled(name, width, height, labelled ? LabelFor(name) : std::string());
}

Image2D PlaceholderArt::MakeLabelled(std::string_view name, int width, int height, const std::string& label) {
    if (width < 1) width = DefaultSize;
    if (height < 1) height = DefaultSize;
    Image2D image(width, height, Color::Clear());
    Color fill = ColorFor(name);
    Color edge{fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, 1};
    float halfW = width * 0.5f, halfH = height * 0.5f;
    float radius = std::min(halfW, halfH) * 0.3f;
    float border = std::max(1.0f, std::min(halfW, halfH) * 0.06f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = RoundedBoxDistance(x + 0.5f - halfW, y + 0.5f - halfH, halfW, halfH, radius);
            // Coverage is 0.5 exactly on the outline and reaches 1 half a pixel inside, which
            // smooths the edge.
            float coverage = Mathf::Clamp01(0.5f - d);
            if (coverage <= 0) continue;
            // Border turns into fill across one pixel, centred `border` deep: for a 128 by 128
            // image that is 3.84 pixels in.
            Color c = Blend(edge, fill, Mathf::Clamp01(-d - border + 0.5f));
            c.a = coverage;
            image.SetPixel(x, y, c);
        }
    float luminance = 0.2126f * fill.r + 0.7152f * fill.g + 0.0722f * fill.b;
    DrawLabel(image, label, luminance > 0.55f ? Color::Black() : Color::White());
    return image;
}

// The byte is read as unsigned, so names beyond ASCII hash alike whether or not char is signed,
// and the multiplication wraps at 32 bits. A change here recolours the placeholders.
uint32_t PlaceholderArt::NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace engine
