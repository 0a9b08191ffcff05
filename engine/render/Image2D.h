// Image2D: a CPU image of RGBA8 pixels, or of 16-bit RGB565 ones (no alpha: it reads as opaque)
// where a picture needs no transparency and half the memory. Rows are stored top row first, as
// image files hold them; pixel coordinates count from the bottom-left corner, like screen
// coordinates.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PixelFormat {
    RGBA32,  // four bytes a pixel: red, green, blue, alpha
    RGB565,  // one 16-bit word a pixel in the machine's byte order: red in the top 5 bits, green 6, blue 5
};

class Image2D {
public:
    // The channels of an RGBA32 pixel.
    static constexpr int Channels = 4;
    static constexpr int BytesPerPixel(PixelFormat format) { return format == PixelFormat::RGB565 ? 2 : 4; }

    Image2D() = default;
    // Sizes below 1 make an empty image.
    Image2D(int width, int height, Color fill = Color::Clear(), PixelFormat format = PixelFormat::RGBA32);

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }
    int BytesPerPixel() const { return BytesPerPixel(format_); }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& Pixels() { return pixels_; }

    void Fill(Color color);
    // Out-of-range coordinates read as clear and are ignored on write.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // The image as RGBA32 (itself when it already is).
    Image2D ToRgba32() const;

    // PNG bytes; empty for an empty image.
    std::vector<uint8_t> EncodePng() const;
    // False (and logged) when the image is empty or the file cannot be written.
    bool WritePng(const std::filesystem::path& path) const;

private:
    std::size_t Offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA32;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
