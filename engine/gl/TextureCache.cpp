/*
 * Sprite() answers from its map or, on a name's first request, reads the picture, uploads it and
 * keeps the result, failures included. A failed name gets a copy of the white texture's record, so
 * several entries may share that one GL id. The constructor uploads at once and the destructor
 * deletes textures, so both need a current GL context.
 */
#include "engine/gl/TextureCache.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_image.h>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// A PNG or JPEG file; nullopt (logged under the sprite's name) when it cannot be read.
std::optional<Image2D> ReadImageFile(const std::string& name, const std::filesystem::path& path) {
    // A file that cannot be opened leaves the buffer empty, which fails to decode and ends in the
    // same error branch.
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, Image2D::Channels);
    if (!pixels) {
        Log::Error("Sprite '" + name + "': cannot decode '" + path.string() + "': " + stbi_failure_reason());
        return std::nullopt;
    }
    Image2D image(w, h);
    std::copy_n(pixels, static_cast<std::size_t>(w) * h * Image2D::Channels, image.Pixels().begin());
    stbi_image_free(pixels);
    return image;
}

}  // namespace

TextureCache::TextureCache() {
    white_.id = Upload(Image2D(1, 1, Color::White()));
    white_.width = white_.height = 1;
    AssetManager* assets = AssetManager::Instance();
    source_ = FolderSource((assets ? assets->Root() : AssetManager::DefaultRoot()) / "sprites");
}

TextureCache::~TextureCache() {
    // Placeholder entries carry the white texture's id, which is skipped here and deleted once
    // afterwards.
    for (auto& [name, texture] : sprites_)
        if (texture.id != white_.id) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white_.id);
}

TextureCache::ImageSource TextureCache::FolderSource(std::filesystem::path folder) {
    return [folder = std::move(folder)](const std::string& name) -> std::optional<Image2D> {
        std::filesystem::path path = folder / (name + ".png");
        // With an error code the file test reports failure instead of throwing. The leading slash
        // is refused because joining an absolute path would replace the folder; "ui/coin" is
        // allowed and reads from a subfolder.
        std::error_code ec;
        // Names stay inside the folder, as asset addresses do.
        if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' ||
            !std::filesystem::is_regular_file(path, ec))
            return std::nullopt;
        return ReadImageFile(name, path);
    };
}

const GlTexture& TextureCache::Sprite(const std::string& name) {
    auto it = sprites_.find(name);
    // A kept answer is final: SetSource does not affect names already asked for. Returned
    // references survive later insertions, as unordered_map does not move its elements.
    if (it != sprites_.end()) return it->second;
    GlTexture texture;
    // A name the catalogue gives a file of its own is read from that file only.
    UISystem* ui = UISystem::Find();
    const std::filesystem::path* file = ui ? ui->Sprites().FindFile(name) : nullptr;
    // The source is tested first because calling an empty std::function throws.
    std::optional<Image2D> image = file ? ReadImageFile(name, *file) : source_ ? source_(name) : std::nullopt;
    if (!image || image->Empty()) {
        // A name nothing provides a picture for is told once (the cache keeps the answer) and
        // drawn plain: in its colour alone, like an image without a sprite.
        Log::Warning("Sprite '" + name + "' has no picture; drawn plain");
        texture = white_;
        texture.placeholder = true;
        // Counted once per name, since later requests end at the lookup above.
        ++placeholders_;
        return sprites_.emplace(name, texture).first->second;
    }
    texture.id = Upload(*image);
    texture.width = image->Width();
    texture.height = image->Height();
    return sprites_.emplace(name, texture).first->second;
}

GLuint TextureCache::Upload(const Image2D& image) {
    const int w = image.Width(), h = image.Height();
    const bool rgb565 = image.Format() == PixelFormat::RGB565;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * image.BytesPerPixel();
    // Rows are reversed for GL's bottom-first order: with three rows, row 0 lands in slot 2.
    std::vector<uint8_t> flipped(rowBytes * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row)
        std::copy_n(image.Pixels().begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    flipped.begin() + static_cast<std::ptrdiff_t>((h - 1 - row) * rowBytes));
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed, but GL assumes 4-byte alignment by default: a 3-pixel RGB565 row
    // has 6 bytes and would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (rgb565)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, w, h, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, flipped.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // Only level 0 exists, and the default minifying filter expects mipmaps, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace engine
