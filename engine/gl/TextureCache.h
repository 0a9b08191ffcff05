// TextureCache: GL textures of sprites by name. A sprite's picture comes from the image source
// (by default <assets>/sprites/<name>.png, where the content tool puts the made picture of
// every sprite and texture name of the resource lists), unless the UI's sprite catalogue names a
// file for it, which is then read instead; a name with no picture is logged once and drawn plain
// (the white texture, so the image shows its colour alone).
// Textures are stored bottom row first, so v = 0 is the bottom edge, as for render targets.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/gl/GlApi.h"
#include "engine/render/Image2D.h"

namespace engine {

struct GlTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool placeholder = false;
};

class TextureCache {
public:
    using ImageSource = std::function<std::optional<Image2D>(const std::string& name)>;

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The default source reads PNG files from `folder`/<name>.png.
    static ImageSource FolderSource(std::filesystem::path folder);
    void SetSource(ImageSource source) { source_ = std::move(source); }

    const GlTexture& Sprite(const std::string& name);
    // One opaque white pixel: what an image without a sprite draws with.
    const GlTexture& White() const { return white_; }
    // Names asked for that have no picture.
    int PlaceholderCount() const { return placeholders_; }

    // A new texture of the image (clamped, linear); the caller owns it.
    static GLuint Upload(const Image2D& image);

private:
    ImageSource source_;
    std::unordered_map<std::string, GlTexture> sprites_;
    GlTexture white_;
    int placeholders_ = 0;
};

}  // namespace engine
