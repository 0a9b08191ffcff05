/*
 * Checks that 16-bit images lose only the precision their format lacks, and that a render texture
 * passes its chosen format on to its image. Colours are written, read back and also widened to
 * RGBA32, so both ways out of the packed form are compared with known values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Image2D.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

TEST(Image2DTest, SixteenBitPixelsKeepTheirColourToTheFormatsPrecisionAndReadOpaque) {
    struct Case {
        Color written;
        uint8_t bytes[3];  // red, green, blue of the RGBA32 copy
    };
    // 0.5 in five bits is 15.5, stored as 16, and widens to 132. 0.25 in six bits is 15.75, also
    // stored as 16, and widens to 65. 0.1 is stored as 3, binary 00011, and widens to 24 by
    // repeating its top bits, where scaling by 255 / 31 would round to 25.
    const Case cases[] = {
        {Color::White(), {255, 255, 255}},
        {Color(1, 0, 0, 0.2f), {255, 0, 0}},  // alpha is not kept
        {Color(0, 1, 0, 1), {0, 255, 0}},
        {Color(0, 0, 1, 1), {0, 0, 255}},
        {Color(0.5f, 0.25f, 0.75f, 1), {132, 65, 189}},
        {Color(2, -1, 0.1f, 1), {255, 0, 24}},  // out of range clamps
    };
    Image2D image(3, 2, Color::Black(), PixelFormat::RGB565);
    ASSERT_EQ(image.Format(), PixelFormat::RGB565);
    // Two bytes for each pixel, 12 in all.
    EXPECT_EQ(image.Pixels().size(), 3u * 2u * 2u);
    EXPECT_EQ(image.GetPixel(2, 1), Color::Black());
    for (const Case& c : cases) {
        image.SetPixel(1, 1, c.written);
        const Color read = image.GetPixel(1, 1);
        // Rounding to the nearest of 31 steps is off by at most half a step. The extra 0.01 leaves
        // room for float error.
        EXPECT_NEAR(read.r, Mathf::Clamp01(c.written.r), 0.51f / 31) << c.written.r;
        EXPECT_NEAR(read.g, Mathf::Clamp01(c.written.g), 0.51f / 63) << c.written.g;
        EXPECT_NEAR(read.b, Mathf::Clamp01(c.written.b), 0.51f / 31) << c.written.b;
        EXPECT_EQ(read.a, 1.0f);
        const Image2D wide = image.ToRgba32();
        ASSERT_EQ(wide.Format(), PixelFormat::RGBA32);
        const uint8_t* px = &wide.Pixels()[(0 * 3 + 1) * Image2D::Channels];  // (1, 1) is on the top row
        EXPECT_EQ(px[0], c.bytes[0]);
        EXPECT_EQ(px[1], c.bytes[1]);
        EXPECT_EQ(px[2], c.bytes[2]);
        EXPECT_EQ(px[3], 255);
        EXPECT_EQ(wide.GetPixel(0, 0), Color::Black()) << "the neighbours are untouched";
    }
    // The alpha of 0 is lost, so the pixels read back opaque. Only a read outside the image gives
    // alpha 0.
    image.Fill(Color(0, 0, 1, 0));
    EXPECT_EQ(image.GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(image.GetPixel(2, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(image.GetPixel(3, 0), Color::Clear()) << "outside";
    EXPECT_FALSE(image.EncodePng().empty());
}

TEST(Image2DTest, ARenderTextureHoldsItsImageInTheFormatAskedFor) {
    const RenderTexture wide(16, 8);
    EXPECT_EQ(wide.Format(), PixelFormat::RGBA32);
    EXPECT_EQ(wide.Image().Pixels().size(), 16u * 8u * 4u);
    // The third argument is the number of depth bits, and the format comes after it.
    const RenderTexture narrow(16, 8, 0, PixelFormat::RGB565);
    EXPECT_EQ(narrow.Format(), PixelFormat::RGB565);
    EXPECT_EQ(narrow.DepthBits(), 0);
    EXPECT_EQ(narrow.Image().Pixels().size(), 16u * 8u * 2u);
}

}  // namespace
