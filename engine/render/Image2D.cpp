/*
 * Stores pixels in one byte buffer, in either format, and encodes them as PNG. Offset turns
 * bottom-left coordinates into the top-row-first layout, and pixel access goes through it after a
 * range check. RGB565 words are copied with memcpy, which needs no alignment and keeps the
 * machine's byte order. WritePng relies on EncodePng, which widens RGB565 to RGBA32 first.
 */
#include "engine/render/Image2D.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 gives 255.5, cut to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// Alpha is dropped. Pure red gives 31 << 11, or 0xF800.
uint16_t ToRgb565(Color color) {
    auto bits = [](float v, int max) { return static_cast<uint16_t>(Mathf::Clamp01(v) * static_cast<float>(max) + 0.5f); };
    return static_cast<uint16_t>(bits(color.r, 31) << 11 | bits(color.g, 63) << 5 | bits(color.b, 31));
}

Color FromRgb565(uint16_t word) {
    return {static_cast<float>(word >> 11) / 31.0f, static_cast<float>((word >> 5) & 63) / 63.0f,
            static_cast<float>(word & 31) / 31.0f, 1.0f};
}
}  // namespace

Image2D::Image2D(int width, int height, Color fill, PixelFormat format) : format_(format) {
    // Returning here leaves both sizes at zero, so Empty() holds and the buffer stays unallocated.
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    // The cast comes first so the product is computed in size_t and cannot overflow int.
    pixels_.resize(static_cast<std::size_t>(width) * height * BytesPerPixel());
    Fill(fill);
}

std::size_t Image2D::Offset(int x, int y) const {
    // With height 4, y 0 is stored row 3 and y 3 is row 0. Nothing is checked here, so callers
    // must reject bad coordinates first.
    int row = height_ - 1 - y;
    return (static_cast<std::size_t>(row) * width_ + x) * BytesPerPixel();
}

void Image2D::Fill(Color color) {
    if (format_ == PixelFormat::RGB565) {
        const uint16_t word = ToRgb565(color);
        for (std::size_t i = 0; i < pixels_.size(); i += 2) std::memcpy(&pixels_[i], &word, 2);
        return;
    }
    const uint8_t px[Channels] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += Channels)
        for (int c = 0; c < Channels; ++c) pixels_[i + c] = px[c];
}

Color Image2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const uint8_t* p = &pixels_[Offset(x, y)];
    if (format_ == PixelFormat::RGB565) {
        uint16_t word = 0;
        std::memcpy(&word, p, 2);
        return FromRgb565(word);
    }
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[Offset(x, y)];
    if (format_ == PixelFormat::RGB565) {
        const uint16_t word = ToRgb565(color);
        std::memcpy(p, &word, 2);
        return;
    }
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

Image2D Image2D::ToRgba32() const {
    if (format_ == PixelFormat::RGBA32) return *this;
    Image2D out(width_, height_);
    for (std::size_t i = 0, o = 0; i < pixels_.size(); i += 2, o += Channels) {
        uint16_t word = 0;
        std::memcpy(&word, &pixels_[i], 2);
        // Each channel widened with its top bits repeated below, so full intensity stays 255.
        const unsigned r = word >> 11, g = (word >> 5) & 63, b = word & 31;
        // Five bits 16 become 128 | 4 = 132, and 31 becomes 248 | 7 = 255.
        out.pixels_[o] = static_cast<uint8_t>(r << 3 | r >> 2);
        out.pixels_[o + 1] = static_cast<uint8_t>(g << 2 | g >> 4);
        out.pixels_[o + 2] = static_cast<uint8_t>(b << 3 | b >> 2);
        out.pixels_[o + 3] = 255;
    }
    return out;
}

std::vector<uint8_t> Image2D::EncodePng() const {
    std::vector<uint8_t> out;
    if (Empty()) return out;
    // Captures nothing, so it converts to the plain function pointer stb takes; the output vector
    // travels through context.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        auto* begin = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    // Recurses once at most, since the converted copy is RGBA32.
    if (format_ != PixelFormat::RGBA32) return ToRgba32().EncodePng();
    // Clearing on failure drops partial bytes, so an empty result for a non-empty image means
    // encoding failed.
    if (!stbi_write_png_to_func(append, &out, width_, height_, Channels, pixels_.data(), width_ * Channels)) out.clear();
    return out;
}

bool Image2D::WritePng(const std::filesystem::path& path) const {
    if (Empty()) {
        Log::Error("Writing PNG '" + path.string() + "' failed: the image is empty");
        return false;
    }
    // Encoding before the file is opened leaves an existing file untouched if it fails.
    std::vector<uint8_t> png = EncodePng();
    if (png.empty()) {
        Log::Error("Writing PNG '" + path.string() + "' failed: encoding failed");
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes buffered bytes, so the check below catches a failed open, write or flush
    // alike.
    file.close();
    if (!file) {
        Log::Error("Writing PNG '" + path.string() + "' failed: cannot write the file");
        return false;
    }
    return true;
}

}  // namespace engine
