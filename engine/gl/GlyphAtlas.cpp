/*
 * Get looks a glyph up by face, character and clamped size; on a miss it rasterizes the glyph or a
 * hollow box, and Place packs it onto shelves, rows filled from left to right and as tall as their
 * tallest glyph. Each write widens the dirty row range until MarkClean resets it. Once full, the
 * atlas takes nothing more until BeginFrame clears it.
 */
#include "engine/gl/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int Padding = 1;  // keeps linear filtering from bleeding between neighbours

// Blank characters count as placed with no size, so they take no room and never show as boxes.
bool IsBlank(char32_t cp) { return cp < 0x20 || cp == U' ' || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200B); }
}  // namespace

GlyphAtlas::GlyphAtlas(int size) : size_(std::max(size, 16)), coverage_(static_cast<std::size_t>(size_ * size_), 0) {}

const AtlasGlyph& GlyphAtlas::Get(const TrueTypeFace* face, char32_t cp, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, size_ / 2);
    Key key{face, cp, pixelSize};
    // An entry that found no room is not a hit: it is reset and tried again.
    if (auto it = glyphs_.find(key); it != glyphs_.end() && it->second.placed) return it->second;

    AtlasGlyph& glyph = glyphs_[key];
    glyph = {};
    if (IsBlank(cp)) {
        glyph.placed = true;
        return glyph;
    }
    GlyphBitmap bitmap;
    if (face && face->HasGlyph(cp)) {
        bitmap = face->Rasterize(cp, static_cast<float>(pixelSize));
    } else {
        bitmap = BoxBitmap(face, cp, pixelSize);
        glyph.box = true;
    }
    glyph.offsetX = bitmap.offsetX;
    glyph.offsetY = bitmap.offsetY;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    if (bitmap.width == 0 || bitmap.height == 0) {
        glyph.placed = true;
        return glyph;
    }
    Place(bitmap, glyph);
    return glyph;
}

// Without a face, size 20 gives advance 10 and ascent 16, so a box 8 wide and 14 high, 1 from the
// pen, with a stroke of 1. An offsetY equal to the height stands it on the baseline.
GlyphBitmap GlyphAtlas::BoxBitmap(const TrueTypeFace* face, char32_t cp, int pixelSize) {
    float size = static_cast<float>(pixelSize);
    float advance = face ? face->Advance(cp, size) : 0.5f * size;
    float ascent = face ? face->Ascent(size) : 0.8f * size;
    GlyphBitmap box;
    box.width = std::max(3, static_cast<int>(std::lround(advance * 0.8f)));
    box.height = std::max(3, static_cast<int>(std::lround(ascent * 0.85f)));
    box.offsetX = std::max(0, static_cast<int>(std::lround((advance - static_cast<float>(box.width)) * 0.5f)));
    box.offsetY = box.height;
    int stroke = std::max(1, pixelSize / 14);
    box.coverage.assign(static_cast<std::size_t>(box.width * box.height), 0);
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            if (x < stroke || y < stroke || x >= box.width - stroke || y >= box.height - stroke)
                box.coverage[static_cast<std::size_t>(y * box.width + x)] = 255;
    return box;
}

bool GlyphAtlas::Place(const GlyphBitmap& bitmap, AtlasGlyph& glyph) {
    if (full_) return false;
    int w = bitmap.width + Padding, h = bitmap.height + Padding;
    // At shelfX_ 1010 in an atlas of 1024, a w of 21 would end at 1031, so a new shelf opens below
    // the tallest glyph of this one.
    if (shelfX_ + w > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (w > size_ || shelfY_ + h > size_) {
        full_ = true;
        Log::Warning("Text drawing: the glyph atlas is full; it starts over next frame");
        return false;
    }
    glyph.x = shelfX_;
    glyph.y = shelfY_;
    for (int row = 0; row < bitmap.height; ++row)
        std::copy_n(bitmap.coverage.begin() + row * bitmap.width, bitmap.width,
                    coverage_.begin() + (glyph.y + row) * size_ + glyph.x);
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    // An empty range is replaced, not merged: its zeros would stretch the range up to the top row.
    if (!Dirty()) {
        dirtyTop_ = glyph.y;
        dirtyBottom_ = glyph.y + bitmap.height;
    } else {
        dirtyTop_ = std::min(dirtyTop_, glyph.y);
        dirtyBottom_ = std::max(dirtyBottom_, glyph.y + bitmap.height);
    }
    glyph.placed = true;
    return true;
}

void GlyphAtlas::MarkClean() { dirtyTop_ = dirtyBottom_ = 0; }

void GlyphAtlas::BeginFrame() {
    if (full_) Clear();
}

void GlyphAtlas::Clear() {
    std::fill(coverage_.begin(), coverage_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    // All rows are dirty now, so the next upload also wipes the old glyphs.
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
    ++generation_;
}

}  // namespace engine
