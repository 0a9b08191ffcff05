// Image2D: a CPU image of RGBA8 pixels. Rows are stored top row first, as image files hold them;
// pixel coordinates count from the bottom-left corner, like screen coordinates.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Image2D {
public:
    static constexpr int Channels = 4;

    Image2D() = default;
    // Sizes below 1 make an empty image.
    Image2D(int width, int height, Color fill = Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& Pixels() { return pixels_; }

    void Fill(Color color);
    // Out-of-range coordinates read as clear and are ignored on write.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // PNG bytes; empty for an empty image.
    std::vector<uint8_t> EncodePng() const;
    // False (and logged) when the image is empty or the file cannot be written.
    bool WritePng(const std::filesystem::path& path) const;

private:
    std::size_t Offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
