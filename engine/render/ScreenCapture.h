// ScreenCapture: the screen as an image, at the screen's size, and written to a PNG file.
#pragma once

#include <filesystem>

#include "engine/render/Image2D.h"

namespace engine {

class ScreenCapture {
public:
    static Image2D CaptureScreenshotAsImage();
    // False (and logged) when the file cannot be written.
    static bool CaptureScreenshot(const std::filesystem::path& path);
};

}  // namespace engine
