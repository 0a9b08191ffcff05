#include "engine/render/Image2D.h"

#include <stb/stb_image_write.h>

#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Image2D::Image2D(int width, int height, Color fill) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * height * Channels);
    Fill(fill);
}

std::size_t Image2D::Offset(int x, int y) const {
    int row = height_ - 1 - y;
    return (static_cast<std::size_t>(row) * width_ + x) * Channels;
}

void Image2D::Fill(Color color) {
    const uint8_t px[Channels] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += Channels)
        for (int c = 0; c < Channels; ++c) pixels_[i + c] = px[c];
}

Color Image2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const uint8_t* p = &pixels_[Offset(x, y)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[Offset(x, y)];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

std::vector<uint8_t> Image2D::EncodePng() const {
    std::vector<uint8_t> out;
    if (Empty()) return out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        auto* begin = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(append, &out, width_, height_, Channels, pixels_.data(), width_ * Channels)) out.clear();
    return out;
}

bool Image2D::WritePng(const std::filesystem::path& path) const {
    if (Empty()) {
        Log::Error("Writing PNG '" + path.string() + "' failed: the image is empty");
        return false;
    }
    std::vector<uint8_t> png = EncodePng();
    if (png.empty()) {
        Log::Error("Writing PNG '" + path.string() + "' failed: encoding failed");
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    if (!file) {
        Log::Error("Writing PNG '" + path.string() + "' failed: cannot write the file");
        return false;
    }
    return true;
}

}  // namespace engine
