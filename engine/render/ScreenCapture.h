// ScreenCapture: the screen as an image, at the screen's size, and the window as a player sees it
// (the screen with any bars beside it) written to a PNG file.
#pragma once

#include <filesystem>

#include "engine/render/Image2D.h"

namespace engine {

class ScreenCapture {
public:
    static Image2D CaptureScreenshotAsImage();
    static Image2D CaptureWindowAsImage();
    // False (and logged) when the file cannot be written.
    static bool CaptureScreenshot(const std::filesystem::path& path);
};

}  // namespace engine
