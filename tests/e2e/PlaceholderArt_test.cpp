/*
 * Checks the generated placeholder pictures by their pixels: the short label and the colour are
 * both derived from a name, and the image combines them. The image test asks ColorFor for the
 * expected fill and measures samples against it with Distance, so no colour value is written down
 * here. The tests call only static functions and need no window or running app.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gl/PlaceholderArt.h"

namespace {

using engine::Color;
using engine::PlaceholderArt;

// The largest difference in one channel: (0.2, 0.5, 0.5) and (0.3, 0.5, 0.1) are 0.4 apart. Alpha
// is left out, so tests that care about it check it separately.
float Distance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

TEST(PlaceholderArtTest, LabelIsTheNamesLastShortWord) {
    // A trailing separator gives the word before it, a hyphen splits like an underscore, and a
    // long word is cut to six letters.
    const std::pair<const char*, const char*> cases[] = {
        {"icon_coin", "coin"}, {"ui/btn_play", "play"}, {"bg_panel.png", "panel"},
        {"superlongword", "superl"}, {"lives_", "lives"}, {"item-12", "12"}, {"", ""},
    };
    for (auto [name, label] : cases) EXPECT_EQ(PlaceholderArt::LabelFor(name), label) << name;
}

TEST(PlaceholderArtTest, ColourIsStablePerNameAndTellsNamesApart) {
    const std::vector<std::string> names = {"btn_play", "btn_close", "icon_coin", "icon_star", "bg_panel", "gem"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        Color c = PlaceholderArt::ColorFor(names[i]);
        EXPECT_EQ(c, PlaceholderArt::ColorFor(names[i]));
        EXPECT_EQ(c.a, 1.0f);
        // Starting below i compares each pair once: 15 pairs for the six names.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Distance(c, PlaceholderArt::ColorFor(names[j])), 0.02f) << names[i] << " vs " << names[j];
    }
}

TEST(PlaceholderArtTest, ImageIsARoundedShapeInTheNamesColourWithALabel) {
    const int w = 200, h = 100;
    engine::Image2D image = PlaceholderArt::Make("icon_coin", w, h);
    ASSERT_EQ(image.Width(), w);
    ASSERT_EQ(image.Height(), h);
    Color fill = PlaceholderArt::ColorFor("icon_coin");
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(image.GetPixel(x, y).a, 0.0f) << "corner " << x << "," << y << " is rounded off";
    // Between the label and the border, the plain colour.
    EXPECT_LE(Distance(image.GetPixel(w / 2, h * 9 / 10), fill), 0.01f);
    EXPECT_LE(Distance(image.GetPixel(w / 2, h / 10), fill), 0.01f);
    // The edge is a darker line.
    Color edge = image.GetPixel(w / 2, 1);
    EXPECT_LT(edge.r + edge.g + edge.b, fill.r + fill.g + fill.b - 0.2f);
    int ink = 0;
    // Scans columns 50 to 149 of rows 33 to 65, 3300 pixels, of which more than 100 must differ
    // clearly from the fill.
    for (int y = h / 3; y < h * 2 / 3; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x) ink += Distance(image.GetPixel(x, y), fill) > 0.3f ? 1 : 0;
    EXPECT_GT(ink, 100) << "no label";

    engine::Image2D plain = PlaceholderArt::Make("icon_coin", w, h, false);
    EXPECT_LE(Distance(plain.GetPixel(w / 2, h / 2), fill), 0.01f) << "an unlabelled one is plain in the middle";

    engine::Image2D again = PlaceholderArt::Make("icon_coin", w, h);
    EXPECT_EQ(again.Pixels(), image.Pixels());
    // A zero or negative size falls back to the default one.
    EXPECT_EQ(PlaceholderArt::Make("x", 0, -3).Width(), PlaceholderArt::DefaultSize);
}

}  // namespace
