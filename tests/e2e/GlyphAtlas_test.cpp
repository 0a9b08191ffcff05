/*
 * Checks the path from a font name to pixels: a face is looked up by name, and the atlas
 * rasterizes its glyphs into one square coverage buffer that the tests read back. Face metrics are
 * compared with the UI font's, since layout and drawing must agree. The atlas tests then follow
 * its frame cycle, in which a full atlas refuses new glyphs until BeginFrame empties it.
 */
#include <gtest/gtest.h>

#include "engine/gl/GlyphAtlas.h"
#include "engine/gl/TrueTypeFace.h"
#include "engine/ui/Font.h"

namespace {

using engine::AtlasGlyph;
using engine::GlyphAtlas;
using engine::TrueTypeFace;

// Counts pixels above 128 in a half-open rectangle relative to the glyph's corner. Coverage is
// row-major with Size() as the stride, and the rectangle is not clipped, so it must stay inside
// the atlas.
int Ink(const GlyphAtlas& atlas, const AtlasGlyph& g, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = g.y + y0; y < g.y + y1; ++y)
        for (int x = g.x + x0; x < g.x + x1; ++x)
            n += atlas.Coverage()[static_cast<std::size_t>(y) * atlas.Size() + x] > 128;
    return n;
}

TEST(TrueTypeFaceTest, FacesFollowTheUiFontsNamesAndMetrics) {
    const TrueTypeFace* regular = TrueTypeFace::ForFont("DejaVuSans");
    ASSERT_NE(regular, nullptr);
    EXPECT_EQ(TrueTypeFace::ForFont("no such font"), regular);
    EXPECT_EQ(TrueTypeFace::ForFont(""), regular);
    const TrueTypeFace* bold = TrueTypeFace::ForFont("DejaVuSans", true);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, regular);
    // Glyphs are drawn where the UI's layout measured them.
    const engine::Font& font = engine::Font::Get("DejaVuSans");
    // U+4E00 has no glyph in this face, so the advances must agree for missing characters too.
    for (char32_t c : {U'W', U'i', U' ', U'\u00E9', U'\u4E00'})
        EXPECT_FLOAT_EQ(regular->Advance(c, 37), font.Advance(c, 37)) << static_cast<int>(c);
    EXPECT_FLOAT_EQ(regular->Ascent(37), font.Ascent(37));
    // The file is held once, by the font and the face together.
    ASSERT_EQ(regular->Path(), font.Path());
    const auto bytes = engine::Font::FileBytes(font.Path());
    ASSERT_FALSE(bytes->empty());
    EXPECT_EQ(engine::Font::FileBytes(font.Path()), bytes);
    EXPECT_GE(bytes.use_count(), 3) << "the font, the face and the one here";
    // An unreadable path still yields a non-null pointer, to empty bytes.
    EXPECT_TRUE(engine::Font::FileBytes("/no/such/font.ttf")->empty());
}

TEST(GlyphAtlasTest, GlyphsAreRasterizedOnceAndMissingOnesAreHollowBoxes) {
    GlyphAtlas atlas(256);
    const TrueTypeFace* face = TrueTypeFace::ForFont("DejaVuSans");
    const AtlasGlyph& a = atlas.Get(face, U'A', 40);
    ASSERT_TRUE(a.placed);
    EXPECT_FALSE(a.box);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.offsetY, 20) << "a capital stands on the baseline";
    EXPECT_GT(Ink(atlas, a, 0, 0, a.width, a.height), 50);
    EXPECT_TRUE(atlas.Dirty());
    const AtlasGlyph& again = atlas.Get(face, U'A', 40);
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(atlas.GlyphCount(), 1u);

    const AtlasGlyph& space = atlas.Get(face, U' ', 40);
    EXPECT_TRUE(space.placed);
    EXPECT_EQ(space.width * space.height, 0);

    // A null face must give the same box as a face lacking the character.
    for (const TrueTypeFace* f : {face, static_cast<const TrueTypeFace*>(nullptr)}) {
        const AtlasGlyph& box = atlas.Get(f, U'\u4E00', 40);
        ASSERT_TRUE(box.placed);
        EXPECT_TRUE(box.box);
        // The inset of 3 per side needs more than 6 pixels: a width of 7 leaves one column to
        // test, while 6 would pass with nothing examined.
        ASSERT_GT(box.width, 6);
        ASSERT_GT(box.height, 6);
        EXPECT_EQ(Ink(atlas, box, 0, 0, box.width, 1), box.width) << "top edge";
        EXPECT_EQ(Ink(atlas, box, 0, 0, 1, box.height), box.height) << "left edge";
        EXPECT_EQ(Ink(atlas, box, 3, 3, box.width - 3, box.height - 3), 0) << "hollow";
    }
}

TEST(GlyphAtlasTest, AFullAtlasRefusesForTheFrameAndStartsOverOnTheNext) {
    GlyphAtlas atlas(64);
    const TrueTypeFace* face = TrueTypeFace::ForFont("DejaVuSans");
    const AtlasGlyph& first = atlas.Get(face, U'M', 30);
    ASSERT_TRUE(first.placed);
    // Copied as values, because comparing through the reference could compare an entry with
    // itself.
    const int firstX = first.x, firstY = first.y;
    bool refused = false;
    for (char32_t c = U'a'; c <= U'z' && !refused; ++c) refused = !atlas.Get(face, c, 30).placed;
    ASSERT_TRUE(refused);
    // Glyphs handed out this frame keep their place until the frame is drawn.
    const AtlasGlyph& kept = atlas.Get(face, U'M', 30);
    EXPECT_TRUE(kept.placed);
    EXPECT_EQ(kept.x, firstX);
    EXPECT_EQ(kept.y, firstY);
    EXPECT_EQ(atlas.Generation(), 0);

    // Cleared first, so that the dirty flag seen below can only come from BeginFrame emptying the
    // atlas.
    atlas.MarkClean();
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Generation(), 1);
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    EXPECT_TRUE(atlas.Dirty()) << "the emptied atlas must be uploaded again";
    EXPECT_TRUE(atlas.Get(face, U'z', 30).placed);
}

}  // namespace
