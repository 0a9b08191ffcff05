// RenderTexture: an off-screen target a camera renders into. Its colour buffer is a CPU image of
// the texture's size and format (RGBA32, or 16-bit RGB565 for a picture that needs no alpha and
// half the memory); a windowed backend draws into a GPU texture of the same format and reads the
// result back into it after drawing.
#pragma once

#include <string>

#include "engine/render/Image2D.h"

namespace engine {

class RenderTexture {
public:
    // Sizes below 1 are raised to 1 (logged). depthBits is kept for the backend: 0 (no depth
    // buffer), 16 or 24.
    RenderTexture(int width, int height, int depthBits = 24, PixelFormat format = PixelFormat::RGBA32);

    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }
    int DepthBits() const { return depthBits_; }
    PixelFormat Format() const { return image_.Format(); }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const Image2D& Image() const { return image_; }
    Image2D& Image() { return image_; }

private:
    Image2D image_;
    int depthBits_;
    std::string name_;
};

}  // namespace engine
