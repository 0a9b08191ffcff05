// TrueTypeFace: a TrueType font file read with stb_truetype, for drawing glyphs. The UI's Font
// measures text with the same file and the same em scale, so drawn glyphs sit where the layout
// put them. Faces are shared per font and live for the process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A glyph's coverage (one byte a pixel, top row first), placed relative to the pen on the
// baseline: the bitmap's top-left corner is at (offsetX, offsetY) with y counted up.
struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    std::vector<uint8_t> coverage;
};

class TrueTypeFace {
public:
    static constexpr const char* DefaultFontName = "DejaVuSans";

    // The face of a font as the UI names it: a registered name ("DejaVuSans"; "-Bold" appended for
    // bold when that face exists) or a path to a .ttf/.otf file. Unknown names and unreadable files
    // give the default face; null only when even that cannot be read (logged once).
    static const TrueTypeFace* ForFont(std::string_view fontName, bool bold = false);
    // The face that draws `codepoint` in that font: the font's own, or the face of the fallback
    // font the layout measured the character with (Font::Resolve).
    static const TrueTypeFace* ForGlyph(std::string_view fontName, bool bold, char32_t codepoint);

    // Check Valid(): false (logged) when the file cannot be read as a font.
    explicit TrueTypeFace(const std::string& path);
    ~TrueTypeFace();
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    bool Valid() const { return info_ != nullptr; }
    const std::string& Path() const { return path_; }
    bool HasGlyph(char32_t codepoint) const;
    // Metrics at a size in pixels per em, as the UI's Font gives them.
    float Advance(char32_t codepoint, float size) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // positive, below the baseline
    // Empty bitmap for blanks and for characters the face lacks.
    GlyphBitmap Rasterize(char32_t codepoint, float size) const;

private:
    struct Info;
    std::string path_;
    std::shared_ptr<const std::vector<unsigned char>> data_;  // the file's bytes, shared with the UI's Font
    std::unique_ptr<Info> info_;
    float emScale_ = 0;
    int ascent_ = 0, descent_ = 0;
};

}  // namespace engine
