/*
 * Checks screenshots, the CPU image behind them and the screen's settable facts. The screenshot
 * test writes a PNG into the app's data directory, then reads it twice: by hand at fixed header
 * offsets, and through stb_image for the pixels, so the file is judged by a decoder other than the
 * engine's own code. The image test covers the row order and the refusal of bad writes. The last
 * test follows the safe area through a series of resizes, where each step depends on the state
 * left by the one before.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Image2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

// Binary mode keeps bytes that look like line ends as they are. A file that can't be opened gives
// an empty vector, which the caller's size check then catches.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its integers with the highest byte first: 00 00 01 40 reads as 256 + 64 = 320. The
// caller must make sure that four bytes exist from `at` on.
uint32_t BigEndian(const std::vector<uint8_t>& b, std::size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}

Camera* MakeCamera(float depth, Color background) {
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    cam->SetDepth(depth);
    cam->SetBackgroundColor(background);
    return cam;
}

class CaptureTest : public ::testing::Test {
protected:
    testkit::TestApp app;
};

TEST_F(CaptureTest, ScreenshotIsAValidPngOfTheScreenInTheFirstCamerasBackground) {
    Screen::SetSize(320, 200);
    // The blue camera has the lower depth of the two on screen, so its background wins although
    // the red one was made first. The green one is lower still but draws into a texture, so it
    // must not count.
    MakeCamera(1, Color::Red());
    MakeCamera(0, Color::Blue());
    MakeCamera(-5, Color::Green())->SetTargetTexture(std::make_shared<RenderTexture>(8, 8));  // not on screen

    auto path = app.DataDir() / "shot.png";
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path));
    std::vector<uint8_t> png = ReadFile(path);
    // 33 bytes are the 8 byte signature plus the 25 byte IHDR chunk. The check is fatal because
    // the lines below index into that range.
    ASSERT_GT(png.size(), 33u);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
    // After the signature come 4 bytes of chunk length, so the type sits at 12, the width at 16,
    // the height at 20, the bit depth at 24 and the colour type at 25.
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(BigEndian(png, 16), 320u);
    EXPECT_EQ(BigEndian(png, 20), 200u);
    EXPECT_EQ(png[24], 8) << "8 bits per channel";
    EXPECT_EQ(png[25], 6) << "RGBA";

    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds. The buffer belongs to stb_image and must
    // go back through stbi_image_free.
    uint8_t* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    const uint8_t blue[] = {0, 0, 255, 255};
    EXPECT_TRUE(std::equal(blue, blue + 4, pixels));
    // The last pixel starts at byte (64000 - 1) * 4 = 255996, so the first and last corners are
    // both compared.
    EXPECT_TRUE(std::equal(blue, blue + 4, pixels + (320 * 200 - 1) * 4));
    stbi_image_free(pixels);
}

TEST_F(CaptureTest, ImagesKeepPixelsBottomUpAndRefuseBadWrites) {
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsImage().GetPixel(0, 0), Color::Black()) << "no camera: black";

    Image2D image(3, 2, Color::White());
    image.SetPixel(0, 0, Color::Red());  // bottom-left
    image.SetPixel(9, 9, Color::Red());  // outside: ignored
    EXPECT_EQ(image.GetPixel(0, 0), Color::Red());
    // Reading outside the image gives transparent black instead of failing.
    EXPECT_EQ(image.GetPixel(-1, 0), Color::Clear());
    const std::vector<uint8_t>& px = image.Pixels();
    EXPECT_EQ(px[(1 * 3 + 0) * 4 + 0], 255) << "the bottom row is stored last";
    // White also has red at 255, so it is the zero green that proves the pixel is red.
    EXPECT_EQ(px[(1 * 3 + 0) * 4 + 1], 0);
    EXPECT_EQ(px[1], 255) << "the top-left pixel stays white";

    LogCapture log;
    // The folder does not exist and the write does not create it. The next line fails for another
    // reason, an image without pixels, and each failure logs one error.
    EXPECT_FALSE(image.WritePng(app.DataDir() / "missing" / "x.png"));
    EXPECT_FALSE(Image2D().WritePng(app.DataDir() / "empty.png"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Writing PNG"), 2);
    EXPECT_FALSE(std::filesystem::exists(app.DataDir() / "empty.png"));
}

TEST_F(CaptureTest, ScreenFactsAreSettable) {
    // The starting size is expected here even though the screenshot test has set the screen to 320
    // by 200.
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 160.0f);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
    Screen::SetSize(640, 480);
    Screen::SetDpi(326);
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 326.0f);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 640, 480)) << "an unset safe area follows the screen";
    Screen::SetSafeArea({0, 40, 640, 400});
    Screen::SetSize(800, 600);
    // A safe area that was set explicitly stays as it is when the screen is resized. Only the
    // reset makes it follow the size again.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 40, 640, 400));
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 800, 600));
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsImage().Width(), 800);
}

}  // namespace
