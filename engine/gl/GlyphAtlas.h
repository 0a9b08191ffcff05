// GlyphAtlas: rasterized glyphs packed into one coverage image (one byte a pixel), by face,
// character and whole pixel size. A character the face lacks gets a hollow box of the advance's
// width, so missing text shows as boxes and never breaks drawing.
//
// When the atlas has no room, Get answers "not placed" for the rest of the frame and the next
// BeginFrame empties it, so glyphs handed out earlier in a frame stay valid until it is drawn.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/gl/TrueTypeFace.h"

namespace engine {

struct AtlasGlyph {
    bool placed = false;  // false when the atlas was full
    bool box = false;     // the missing-character box
    int x = 0, y = 0;     // top-left in the atlas
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // as GlyphBitmap: top-left relative to the pen, y up
};

class GlyphAtlas {
public:
    static constexpr int DefaultSize = 1024;

    explicit GlyphAtlas(int size = DefaultSize);

    // `face` may be null: every character is then a box.
    const AtlasGlyph& Get(const TrueTypeFace* face, char32_t codepoint, int pixelSize);

    int Size() const { return size_; }
    // Size x Size bytes, top row first.
    const std::vector<uint8_t>& Coverage() const { return coverage_; }
    // Rows [DirtyTop, DirtyBottom) changed since MarkClean.
    bool Dirty() const { return dirtyTop_ < dirtyBottom_; }
    int DirtyTop() const { return dirtyTop_; }
    int DirtyBottom() const { return dirtyBottom_; }
    void MarkClean();

    void BeginFrame();
    // Counts the times the atlas was emptied.
    int Generation() const { return generation_; }
    std::size_t GlyphCount() const { return glyphs_.size(); }

private:
    using Key = std::tuple<const TrueTypeFace*, char32_t, int>;
    static GlyphBitmap BoxBitmap(const TrueTypeFace* face, char32_t codepoint, int pixelSize);
    bool Place(const GlyphBitmap& bitmap, AtlasGlyph& glyph);
    void Clear();

    int size_;
    std::vector<uint8_t> coverage_;
    std::map<Key, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    bool full_ = false;
    int generation_ = 0;
};

}  // namespace engine
