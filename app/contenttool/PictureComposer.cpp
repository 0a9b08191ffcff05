/*
 * Turns a JSON entry into a checked spec and a spec into pixels. Read fills the spec and refuses a
 * bad entry with a problem text; Compose then paints the shape and blends the emoji layers over it
 * in list order, so later layers cover earlier ones. Painting asks one function, Region, which
 * part of the shape a point falls in; the border, the antialiasing and the public Inside test all
 * rest on its answer. Pixels hold straight alpha in 8 bits, and sums over several samples are
 * weighted by alpha before they are divided back.
 */
#include "app/contenttool/PictureComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/contenttool/ArtBuilder.h"

namespace contenttool {

namespace {

using engine::Color;
using engine::Image2D;

constexpr float kPi = 3.14159265f;

// Read looks the JSON names up here by exact, case-sensitive match. "none" is a valid kind and
// leaves the picture without a shape, so it then needs an emoji.
constexpr std::array<std::pair<const char*, PictureShape>, 7> kShapes = {{
    {"none", PictureShape::None},
    {"round", PictureShape::Round},
    {"rounded", PictureShape::Rounded},
    {"shield", PictureShape::Shield},
    {"hexagon", PictureShape::Hexagon},
    {"flag", PictureShape::Flag},
    {"room", PictureShape::Room},
}};
constexpr std::array<std::pair<const char*, PicturePattern>, 6> kPatterns = {{
    {"plain", PicturePattern::Plain},
    {"band", PicturePattern::Band},
    {"half", PicturePattern::Half},
    {"diagonal", PicturePattern::Diagonal},
    {"chevron", PicturePattern::Chevron},
    {"dots", PicturePattern::Dots},
}};

// Raw rows, top row first, as the font renders them.
uint8_t* Px(Image2D& image, int x, int y) {
    // The row is widened to size_t before the multiplication so that the offset is not computed in
    // int. There is no bounds check: callers clip first.
    return &image.Pixels()[(static_cast<std::size_t>(y) * image.Width() + x) * Image2D::Channels];
}
const uint8_t* Px(const Image2D& image, int x, int y) {
    return &image.Pixels()[(static_cast<std::size_t>(y) * image.Width() + x) * Image2D::Channels];
}

// Accepts #RRGGBB, or #RRGGBBAA with an alpha; without one the alpha stays 255. "#3A7BD5" gives
// 58, 123, 213, 255 before the division by 255. Anything else, a short #RGB included, yields no
// colour.
std::optional<Color> ParseHex(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    unsigned channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < text.size(); i += 2) {
        unsigned v = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char c = text[k];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return std::nullopt;
            v = v * 16 + static_cast<unsigned>(digit);
        }
        // i runs over 1, 3, 5 and 7, the start of each digit pair, which maps to channels 0 to 3.
        channels[(i - 1) / 2] = v;
    }
    return Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Straight-alpha `top` over the pixel.
void BlendOver(uint8_t* p, Color top) {
    const float ua = p[3] / 255.0f;
    const float a = top.a + ua * (1 - top.a);
    // Both layers are fully transparent here; going on would divide by zero.
    if (a <= 0) return;
    // Weights each colour by its share of the resulting alpha. Half-opaque white over opaque black
    // gives a = 1 and a channel of 0.5, stored as 128.
    auto channel = [&](float t, uint8_t u) { return (t * top.a + u / 255.0f * ua * (1 - top.a)) / a; };
    const float out[4] = {channel(top.r, p[0]), channel(top.g, p[1]), channel(top.b, p[2]), a};
    for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(std::clamp(std::lround(out[c] * 255), 0L, 255L));
}

// The region of the shape at a point in pixels: 0 outside, 1 the face, 2 a part drawn in the
// border colour whole (the flag's pole, the room's skirting).
int Region(PictureShape shape, float px, float py, float w, float h) {
    const float u = px / w, v = py / h, side = std::min(w, h);
    const float cx = px - w / 2, cy = py - h / 2;
    switch (shape) {
        case PictureShape::None: return 0;
        case PictureShape::Round: {
            // Half axes of 0.46 leave a margin of 4% of the width and height on each side; the
            // ellipse follows the picture's proportions.
            const float rx = w * 0.46f, ry = h * 0.46f;
            return (cx * cx) / (rx * rx) + (cy * cy) / (ry * ry) <= 1 ? 1 : 0;
        }
        case PictureShape::Rounded:
        case PictureShape::Room: {
            const float margin = side * 0.04f, radius = side * (shape == PictureShape::Room ? 0.08f : 0.2f);
            // Signed distance to a rounded rectangle: qx and qy are measured from the centre of
            // the corner's circle, and d is negative inside. At the centre of a 128 x 128 Rounded
            // picture both are -33.28 and d is -58.88, the distance to the nearest side.
            const float qx = std::fabs(cx) - (w / 2 - margin - radius), qy = std::fabs(cy) - (h / 2 - margin - radius);
            const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
            if (d > 0) return 0;
            // Tested after the outline, so the skirting is cut off where the room ends.
            if (shape == PictureShape::Room && v > 0.6f && v < 0.64f) return 2;
            return 1;
        }
        case PictureShape::Shield: {
            const float top = 0.12f - 0.05f * std::fabs(u - 0.5f) / 0.42f;  // the top corners stand up
            if (v < top || v > 0.95f) return 0;
            float half = 0.42f;
            // Below the middle the half width follows a cosine from 0.42 down to 0 at v = 0.95,
            // which makes the point; halfway, at v = 0.725, it is about 0.297.
            if (v > 0.5f) half *= std::cos((v - 0.5f) / 0.45f * kPi / 2);
            return std::fabs(u - 0.5f) <= half ? 1 : 0;
        }
        case PictureShape::Hexagon: {
            // A regular hexagon standing on a point: corners at y = r above and below the centre,
            // upright sides at x = 0.866 r that reach y = r / 2. Using the smaller side keeps it
            // regular in a picture that is not square.
            const float r = side * 0.47f, x = std::fabs(cx), y = std::fabs(cy);
            return x <= r * 0.8660254f && y + x / 1.7320508f <= r ? 1 : 0;
        }
        case PictureShape::Flag: {
            // The pole must be tested before the cloth's limits, which would reject its whole
            // width but the last edge.
            if (u >= 0.08f && u <= 0.15f && v >= 0.04f && v <= 0.97f) return 2;
            if (u < 0.15f || u > 0.94f) return 0;
            // One full sine period across the cloth. Top and bottom move together, so the cloth
            // stays 0.52 high: a quarter of the way along it spans 0.15 to 0.67.
            const float wave = 0.05f * std::sin((u - 0.15f) / 0.79f * 2 * kPi);
            const float top = 0.1f + wave, bottom = 0.62f + wave;
            return v >= top && v <= bottom ? 1 : 0;
        }
    }
    return 0;
}

bool InPattern(PicturePattern pattern, PictureShape shape, float u, float v, float aspect) {
    if (shape == PictureShape::Room && v > 0.62f) return false;  // the floor is drawn on its own
    switch (pattern) {
        case PicturePattern::Plain: return false;
        case PicturePattern::Band: return v > 0.4f && v < 0.58f;
        case PicturePattern::Half: return u < 0.5f;
        // Multiplying u by the aspect measures both axes in picture heights, so the stripes run at
        // 45 degrees in any format. Each is 0.2 wide in that sum, and the even ones are taken.
        case PicturePattern::Diagonal: return static_cast<int>(std::floor((u * aspect + v) * 5)) % 2 == 0;
        case PicturePattern::Chevron: {
            // A V with its tip at the bottom: the centre line lies at v = 0.62 in the middle and
            // rises to 0.27 at the left and right edges.
            const float centre = 0.62f - std::fabs(u - 0.5f) * 0.7f;
            return std::fabs(v - centre) < 0.08f;
        }
        case PicturePattern::Dots: {
            // Six square cells per picture height, with a dot in the middle of each; the squared
            // radius 0.06 is a radius of about 0.245 of a cell.
            const float gx = u * aspect * 6, gy = v * 6;
            const float dx = gx - std::floor(gx) - 0.5f, dy = gy - std::floor(gy) - 0.5f;
            return dx * dx + dy * dy < 0.06f;
        }
    }
    return false;
}

Image2D PaintShape(const PictureSpec& spec) {
    Image2D image(spec.Width, spec.Height);
    if (spec.Shape == PictureShape::None) return image;
    const float w = static_cast<float>(spec.Width), h = static_cast<float>(spec.Height);
    const float border = std::max(2.5f, std::min(w, h) * 0.045f);
    constexpr int kSamples = 3;
    // Probes at one border width around a sample: if one of them falls outside the shape, the
    // sample belongs to the border. This needs no distance formula for each shape. The flag's pole
    // counts as inside, so no border is drawn between it and the cloth.
    static constexpr std::array<std::pair<float, float>, 8> kAround = {
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}}};
    for (int y = 0; y < spec.Height; ++y)
        for (int x = 0; x < spec.Width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Nine samples a pixel, at 1/6, 1/2 and 5/6 along each axis.
                    const float px = x + (sx + 0.5f) / kSamples, py = y + (sy + 0.5f) / kSamples;
                    const int region = Region(spec.Shape, px, py, w, h);
                    if (!region) continue;
                    ++covered;
                    Color c;
                    if (region == 2) {
                        c = spec.Border;
                    } else {
                        bool edge = false;
                        for (auto [dx, dy] : kAround)
                            if (!Region(spec.Shape, px + dx * border, py + dy * border, w, h)) {
                                edge = true;
                                break;
                            }
                        const float u = px / w, v = py / h;
                        // The floor takes the accent, darkened or tinted toward the border colour
                        // by up to 12% at the bottom edge.
                        if (edge) c = spec.Border;
                        else if (spec.Shape == PictureShape::Room && v > 0.62f) c = Mix(spec.Accent, spec.Border, 0.12f * (v - 0.62f) / 0.38f);
                        else c = InPattern(spec.Pattern, spec.Shape, u, v, w / h) ? spec.Accent : spec.Fill;
                        // A soft light from above: 8% white at the very top, fading to none at
                        // half height. It follows the pattern choice so that accent and fill are
                        // both lit.
                        if (!edge && spec.Shape != PictureShape::Room) c = Mix(c, Color::White(), 0.16f * std::max(0.0f, 0.5f - v));
                    }
                    // Summed with alpha as weight, so that a faint sample does not tint the pixel
                    // as strongly as an opaque one.
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            if (!covered) continue;
            uint8_t* p = Px(image, x, y);
            // Divided by all nine samples, not just the covered ones, which is what smooths the
            // outline: three opaque samples give an alpha of 85, while the colour, divided by the
            // alpha sum, keeps its full strength.
            const float alpha = sum[3] / (kSamples * kSamples);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(std::clamp(std::lround(sum[3] > 0 ? sum[c] / sum[3] * 255 : 0), 0L, 255L));
            p[3] = static_cast<uint8_t>(std::clamp(std::lround(alpha * 255), 0L, 255L));
        }
    return image;
}

}  // namespace

bool PictureComposer::Inside(PictureShape shape, float x, float y, float aspect) {
    // The shapes are defined by proportions alone, so a height of 100 stands for any size. With an
    // aspect of 1.5, x = 0.5 becomes 75 of 150. The flag's pole and the room's skirting count as
    // inside.
    return Region(shape, x * aspect * 100, y * 100, aspect * 100, 100) != 0;
}

std::optional<PictureSpec> PictureComposer::Read(const nlohmann::json& entry, std::string& problem) {
    PictureSpec spec;
    // value() gives null for a missing name, so the type test covers absence too. It has to
    // precede entry["name"], because operator[] on a const object requires the key to exist.
    if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string() || entry["name"].get<std::string>().empty()) {
        problem = "a picture needs a name";
        return std::nullopt;
    }
    spec.Name = entry["name"].get<std::string>();
    if (entry.contains("size")) {
        const nlohmann::json& size = entry["size"];
        if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer()) {
            problem = "size must be [width, height]";
            return std::nullopt;
        }
        // Out-of-range sizes are pulled into 8 to 1024 instead of being refused: [4, 5000] becomes
        // 8 x 1024.
        spec.Width = std::clamp(size[0].get<int>(), 8, 1024);
        spec.Height = std::clamp(size[1].get<int>(), 8, 1024);
    }
    if (entry.contains("shape")) {
        const nlohmann::json& shape = entry["shape"];
        // A shape that is not an object gets an empty kind, which matches no table entry and is
        // refused; the code after the lookup can therefore rely on an object.
        const std::string kind = shape.is_object() ? shape.value("kind", std::string()) : std::string();
        const auto found = std::find_if(kShapes.begin(), kShapes.end(), [&](const auto& s) { return kind == s.first; });
        if (found == kShapes.end()) {
            problem = "unknown shape \"" + kind + "\"";
            return std::nullopt;
        }
        spec.Shape = found->second;
        const std::string pattern = shape.value("pattern", std::string("plain"));
        const auto named = std::find_if(kPatterns.begin(), kPatterns.end(), [&](const auto& s) { return pattern == s.first; });
        if (named == kPatterns.end()) {
            problem = "unknown pattern \"" + pattern + "\"";
            return std::nullopt;
        }
        spec.Pattern = named->second;
        // Pairs each key with the spec member it sets. A colour left out keeps the default of the
        // spec.
        for (auto [key, colour] : {std::pair{"fill", &spec.Fill}, {"border", &spec.Border}, {"accent", &spec.Accent}}) {
            if (!shape.contains(key)) continue;
            const std::optional<Color> c = ParseHex(shape[key]);
            if (!c) {
                problem = std::string(key) + " must be a colour #RRGGBB";
                return std::nullopt;
            }
            *colour = *c;
        }
    }
    if (entry.contains("emoji")) {
        if (!entry["emoji"].is_string()) {
            problem = "emoji must be a text";
            return std::nullopt;
        }
        // Placed first, so it lies beneath the entry's "layers". It relies on the shape having
        // been read already: alone it fills 0.94 of the smaller side, on a shape 0.6.
        spec.Layers.push_back({entry["emoji"].get<std::string>(), 0.5f, 0.5f, spec.Shape == PictureShape::None ? 0.94f : 0.6f});
    }
    for (const nlohmann::json& item : entry.value("layers", nlohmann::json::array())) {
        PictureLayer layer;
        if (!item.is_object() || !item.value("emoji", nlohmann::json()).is_string()) {
            problem = "a layer needs an emoji";
            return std::nullopt;
        }
        layer.Emoji = item["emoji"].get<std::string>();
        const nlohmann::json at = item.value("at", nlohmann::json::array({0.5, 0.5}));
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) {
            problem = "a layer's at must be [x, y]";
            return std::nullopt;
        }
        // The position is not clamped: a layer may hang over the picture's edge, and Compose clips
        // it.
        layer.X = at[0].get<float>();
        layer.Y = at[1].get<float>();
        layer.Size = std::clamp(item.value("size", 0.8f), 0.02f, 2.0f);
        layer.Grey = item.value("grey", false);
        layer.Alpha = std::clamp(item.value("alpha", 1.0f), 0.0f, 1.0f);
        spec.Layers.push_back(std::move(layer));
    }
    if (spec.Shape == PictureShape::None && spec.Layers.empty()) {
        problem = "a picture needs a shape or an emoji";
        return std::nullopt;
    }
    return spec;
}

std::optional<Image2D> PictureComposer::Compose(const PictureSpec& spec, std::string& problem) const {
    Image2D image = PaintShape(spec);
    const float side = static_cast<float>(std::min(spec.Width, spec.Height));
    for (const PictureLayer& layer : spec.Layers) {
        // The font fills in the problem itself, so a failure is passed straight on.
        const std::optional<Image2D> rendered = font_.Render(layer.Emoji, problem);
        if (!rendered) return std::nullopt;
        const Image2D cropped = ArtBuilder::Crop(*rendered);
        if (cropped.Empty()) {
            problem = "the picture of \"" + layer.Emoji + "\" is empty";
            return std::nullopt;
        }
        // At least one pixel, so that a tiny layer still has a box to fit. A size of 0.55 on a
        // smaller side of 128 gives 70.
        const int room = std::max(1, static_cast<int>(std::lround(layer.Size * side)));
        const Image2D fitted = ArtBuilder::Fit(cropped, room, room);
        // From the centre to the top left corner: a layer 70 wide at X = 0.5 in a picture 128 wide
        // starts at column 29.
        const int left = static_cast<int>(std::lround(layer.X * spec.Width - fitted.Width() / 2.0));
        const int top = static_cast<int>(std::lround(layer.Y * spec.Height - fitted.Height() / 2.0));
        for (int y = 0; y < fitted.Height(); ++y)
            for (int x = 0; x < fitted.Width(); ++x) {
                const int tx = left + x, ty = top + y;
                if (tx < 0 || ty < 0 || tx >= spec.Width || ty >= spec.Height) continue;
                const uint8_t* s = Px(fitted, x, y);
                Color c{s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f * layer.Alpha};
                if (layer.Grey) {
                    const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
                    // Lifts black to about 0.05 and brings white down to about 0.95, with blue in
                    // a slightly narrower range; alpha is kept.
                    c = {luma * 0.9f + 0.05f, luma * 0.9f + 0.05f, luma * 0.88f + 0.06f, c.a};
                }
                if (c.a > 0) BlendOver(Px(image, tx, ty), c);
            }
    }
    // Layers alone do not guarantee pixels: they may have an alpha of 0 or lie wholly outside the
    // picture, so the finished image is tested.
    if (ArtBuilder::Crop(image).Empty()) {
        problem = "the picture is empty";
        return std::nullopt;
    }
    return image;
}

}  // namespace contenttool
