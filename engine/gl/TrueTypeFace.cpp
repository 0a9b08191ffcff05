/*
 * Turns font files into glyph metrics and coverage bitmaps through stb_truetype. A lookup goes
 * from a font name to a file path by way of the UI's Font table, then to a process-wide cache that
 * holds one face per path. A face loads in its constructor; if that fails it stays without info_,
 * and its metrics fall back to fixed fractions of the size.
 */
#include "engine/gl/TrueTypeFace.h"

#include <fstream>
#include <iterator>
#include <map>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace engine {

// stb keeps a pointer into the font bytes rather than a copy, so data_ has to live as long as this
// does.
struct TrueTypeFace::Info {
    stbtt_fontinfo font;
};

namespace {
std::map<std::string, std::unique_ptr<TrueTypeFace>, std::less<>>& Faces() {
    static std::map<std::string, std::unique_ptr<TrueTypeFace>, std::less<>> faces;
    return faces;
}

// An unreadable file keeps its cache entry too, so it is read and logged once and later calls just
// get null.
const TrueTypeFace* ByPath(const std::string& path) {
    auto& faces = Faces();
    auto it = faces.find(path);
    if (it == faces.end()) it = faces.emplace(path, std::make_unique<TrueTypeFace>(path)).first;
    return it->second->Valid() ? it->second.get() : nullptr;
}
}  // namespace

const TrueTypeFace* TrueTypeFace::ForFont(std::string_view fontName, bool bold) {
    if (fontName.empty()) fontName = DefaultFontName;
    // The UI's font table names the files, so text is drawn with the font it was measured with.
    if (bold)
        if (const TrueTypeFace* face = ByPath(Font::GetBold(fontName).Path())) return face;
    if (const TrueTypeFace* face = ByPath(Font::Get(fontName).Path())) return face;
    return ByPath(Font::Get(DefaultFontName).Path());
}

const TrueTypeFace* TrueTypeFace::ForGlyph(std::string_view fontName, bool bold, char32_t codepoint) {
    const Font& font = bold ? Font::GetBold(fontName) : Font::Get(fontName);
    const Font& drawn = font.Resolve(codepoint);
    if (&drawn != &font)
        if (const TrueTypeFace* face = ByPath(drawn.Path())) return face;
    return ForFont(fontName, bold);
}

TrueTypeFace::TrueTypeFace(const std::string& path) : path_(path) {
    data_ = Font::FileBytes(path);
    const unsigned char* bytes = data_->data();
    auto info = std::make_unique<Info>();
    // The empty test comes first so that stb never parses an empty buffer. info_ is set after both
    // tests pass, and that is what Valid() checks.
    if (data_->empty() || !stbtt_InitFont(&info->font, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
        Log::Warning("Text drawing: cannot read the font file '" + path + "'");
        data_.reset();
        return;
    }
    info_ = std::move(info);
    // Font units times emScale_ times size gives pixels: with 2048 units per em, an advance of
    // 1024 at size 20 is 10 pixels.
    emScale_ = stbtt_ScaleForMappingEmToPixels(&info_->font, 1.0f);
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent_, &descent_, &lineGap);
}

TrueTypeFace::~TrueTypeFace() = default;

bool TrueTypeFace::HasGlyph(char32_t cp) const {
    return info_ && stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp)) != 0;
}

float TrueTypeFace::Advance(char32_t cp, float size) const {
    if (!info_) return 0.5f * size;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(cp), &advance, &bearing);
    return advance * emScale_ * size;
}

float TrueTypeFace::Ascent(float size) const { return info_ ? ascent_ * emScale_ * size : 0.8f * size; }
// stb gives the descent as a negative number below the baseline, hence the sign change.
float TrueTypeFace::Descent(float size) const { return info_ ? -descent_ * emScale_ * size : 0.2f * size; }

GlyphBitmap TrueTypeFace::Rasterize(char32_t cp, float size) const {
    GlyphBitmap out;
    if (!info_ || size <= 0) return out;
    int glyph = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp));
    // Index 0 is the font's missing-glyph shape, which must not be drawn as if it were the
    // character.
    if (glyph == 0) return out;
    float scale = emScale_ * size;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    // A letter standing 15 pixels tall on the baseline has y0 = -15 and y1 = 0, so height and
    // offsetY are both 15.
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.offsetX = x0;
    out.offsetY = -y0;  // stb counts y down from the baseline
    out.coverage.assign(static_cast<std::size_t>(out.width * out.height), 0);
    stbtt_MakeGlyphBitmap(&info_->font, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
    return out;
}

}  // namespace engine
