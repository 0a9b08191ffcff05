/*
 * Opens one colour bitmap font and turns single emoji into straight-alpha RGBA images. The
 * constructor either leaves a face with its bitmap size selected or stores an error text, which
 * Render hands back as its problem. Render checks the text, looks up the glyph, loads it into the
 * face's glyph slot and copies the pixels out. Since that slot is shared state, calls on one
 * object must not overlap, even though Render is const.
 */
#include "app/contenttool/EmojiFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

#include "engine/ui/Utf8.h"

namespace contenttool {

// Owns the FreeType handle. The destructor of EmojiFont releases the face in its body, before this
// member goes, because FT_Done_FreeType also destroys faces still open.
struct EmojiFont::Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

namespace {
constexpr char32_t kPresentationSelector = 0xFE0F;

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }
}  // namespace

EmojiFont::EmojiFont(const std::filesystem::path& path) : library_(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&library_->handle) != 0) {
        library_->handle = nullptr;
        error_ = "FreeType cannot be started";
        return;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_->handle, path.c_str(), 0, &face) != 0) {
        error_ = path.string() + ": cannot be read as a font (install fonts-noto-color-emoji)";
        return;
    }
    // Strike 0 is selected here once, and Render relies on it. A rejected face is released on the
    // spot, as the destructor frees only what reached face_.
    if (!FT_HAS_COLOR(face) || face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
        FT_Done_Face(face);
        error_ = path.string() + ": not a colour bitmap font";
        return;
    }
    face_ = face;
}

EmojiFont::~EmojiFont() {
    if (face_) FT_Done_Face(Face(face_));
}

std::optional<engine::Image2D> EmojiFont::Render(std::string_view emoji, std::string& problem) const {
    if (!face_) {
        problem = error_;
        return std::nullopt;
    }
    std::vector<char32_t> codepoints = engine::Utf8::Decode(emoji);
    // U+2764 U+FE0F becomes U+2764, while a flag made of two regional indicators stays at two code
    // points and is refused below.
    if (codepoints.size() == 2 && codepoints[1] == kPresentationSelector) codepoints.pop_back();
    if (codepoints.size() != 1) {
        problem = "\"" + std::string(emoji) + "\" is not one emoji code point";
        return std::nullopt;
    }
    FT_Face face = Face(face_);
    const FT_UInt glyph = FT_Get_Char_Index(face, codepoints[0]);
    // FreeType returns index 0 for a character missing from the font's map.
    if (glyph == 0) {
        problem = "the emoji font has no \"" + std::string(emoji) + "\"";
        return std::nullopt;
    }
    // The order matters: the slot's bitmap may be read only after loading and rendering have
    // succeeded.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        problem = "the emoji font has no colour picture of \"" + std::string(emoji) + "\"";
        return std::nullopt;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (w < 1 || h < 1) {
        problem = "the picture of \"" + std::string(emoji) + "\" is empty";
        return std::nullopt;
    }
    engine::Image2D image(w, h);
    std::vector<uint8_t>& out = image.Pixels();
    for (int row = 0; row < h; ++row) {
        // Rows are stepped by pitch, not w * 4, since FreeType rows may be padded and pitch may be
        // negative.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int col = 0; col < w; ++col) {
            // FreeType gives premultiplied BGRA.
            const unsigned b = src[col * 4], g = src[col * 4 + 1], r = src[col * 4 + 2], a = src[col * 4 + 3];
            uint8_t* px = &out[(static_cast<std::size_t>(row) * w + col) * 4];
            // Divides alpha out with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 = 128.
            // Alpha 0 gives 0 instead of dividing by zero, and the cap keeps a colour above its
            // alpha from wrapping.
            auto straight = [a](unsigned c) { return static_cast<uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0); };
            px[0] = straight(r);
            px[1] = straight(g);
            px[2] = straight(b);
            px[3] = static_cast<uint8_t>(a);
        }
    }
    return image;
}

}  // namespace contenttool
